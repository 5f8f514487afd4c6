#include "fonts/realize.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>

#include "platform/text.h"

namespace ppdui::fonts {

struct Realized {
    LOGFONTW log{};
    FT_Face face = nullptr;
    std::u16string family;
    double emX = 0, emY = 0;  // pixels per em, horizontally and vertically
    int ascent = 0, descent = 0, internalLeading = 0, avgWidth = 0, maxWidth = 0;
    bool embolden = false, oblique = false, japanese = false, fixedPitch = false;
    bool antialias = true;
    std::unordered_map<char32_t, int> advances;
    std::shared_ptr<Realized> fallback;  // Japanese characters missing from the face
    bool fallbackTried = false;
    ~Realized() {
        if (face) FT_Done_Face(face);
    }
};

namespace {

// fontconfig, started once; its configuration is released when the process ends.
bool StartFontconfig() {
    static const bool started = [] {
        if (!FcInit()) return false;
        std::atexit([] { FcFini(); });
        return true;
    }();
    return started;
}

FT_Library Library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) return static_cast<FT_Library>(nullptr);
        return l;
    }();
    return lib;
}

// The platform's face names and the installed fonts that share their metrics. The
// dialog faces map to a face that gives the classic dialog base units (6 × 13 pixels
// at 8 points).
struct Alias {
    const char* name;
    const char* family;
};
constexpr Alias kAliases[] = {
    {"arial", "Liberation Sans"},
    {"helvetica", "Liberation Sans"},
    {"ms sans serif", "DejaVu Sans Condensed"},
    {"microsoft sans serif", "DejaVu Sans Condensed"},
    {"ms shell dlg", "DejaVu Sans Condensed"},
    {"ms shell dlg 2", "DejaVu Sans Condensed"},
    {"tahoma", "DejaVu Sans Condensed"},
    {"system", "DejaVu Sans Condensed"},
    {"times new roman", "Liberation Serif"},
    {"times", "Liberation Serif"},
    {"ms serif", "Liberation Serif"},
    {"courier new", "Liberation Mono"},
    {"courier", "Liberation Mono"},
    {"fixedsys", "Liberation Mono"},
    {"terminal", "Liberation Mono"},
    {"ms gothic", "VL Gothic"},
    {"ms ui gothic", "VL PGothic"},
    {"ms pgothic", "VL PGothic"},
    {"ms mincho", "VL Gothic"},
    {"ms pmincho", "VL PGothic"},
    {"\xef\xbc\xad\xef\xbc\xb3 \xe3\x82\xb4\xe3\x82\xb7\xe3\x83\x83\xe3\x82\xaf",
     "VL Gothic"},  // ＭＳ ゴシック
    {"\xef\xbc\xad\xef\xbc\xb3 \xef\xbc\xb0\xe3\x82\xb4\xe3\x82\xb7\xe3\x83\x83\xe3\x82\xaf",
     "VL PGothic"},  // ＭＳ Ｐゴシック
};

std::string Lower(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

// The family to ask fontconfig for.
std::string RequestedFamily(const LOGFONTW& log) {
    std::u16string_view face(
        log.lfFaceName,
        std::find(log.lfFaceName, log.lfFaceName + LF_FACESIZE, u'\0') - log.lfFaceName);
    std::string name = ToUtf8(face);
    if (!name.empty() && name[0] == '@') name.erase(0, 1);  // vertical variants
    std::string lower = Lower(name);
    for (const Alias& a : kAliases) {
        if (lower == a.name) return a.family;
    }
    if (!name.empty()) return name;
    if (log.lfCharSet == SHIFTJIS_CHARSET) return "VL Gothic";
    BYTE family = log.lfPitchAndFamily & 0xF0;
    if ((log.lfPitchAndFamily & 3) == FIXED_PITCH || family == FF_MODERN) return "Liberation Mono";
    if (family == FF_ROMAN) return "Liberation Serif";
    return "Liberation Sans";
}

struct Match {
    std::string file;
    int index = 0;
    std::string family;
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    bool japanese = false;
    bool fixedPitch = false;
};

bool FindFace(const std::string& family, const LOGFONTW& log, Match& m) {
    if (!StartFontconfig()) return false;
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    int weight = log.lfWeight == 0 ? FW_NORMAL : static_cast<int>(log.lfWeight);
    FcPatternAddInteger(pat, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pat, FC_SLANT, log.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
    if (log.lfCharSet == SHIFTJIS_CHARSET)
        FcPatternAddString(pat, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    FcPattern* found = FcFontMatch(nullptr, pat, &result);
    FcPatternDestroy(pat);
    if (!found) return false;
    FcChar8* file = nullptr;
    FcChar8* fam = nullptr;
    bool ok = FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch;
    if (ok) {
        m.file = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(found, FC_INDEX, 0, &m.index);
        // The family name asked for when the face carries it among its names.
        for (int j = 0; FcPatternGetString(found, FC_FAMILY, j, &fam) == FcResultMatch; ++j) {
            std::string name = reinterpret_cast<const char*>(fam);
            if (j == 0 || Lower(name) == Lower(family)) m.family = name;
        }
        FcPatternGetInteger(found, FC_WEIGHT, 0, &m.weight);
        FcPatternGetInteger(found, FC_SLANT, 0, &m.slant);
        int spacing = FC_PROPORTIONAL;
        if (FcPatternGetInteger(found, FC_SPACING, 0, &spacing) == FcResultMatch)
            m.fixedPitch = spacing >= FC_MONO;
        FcLangSet* langs = nullptr;
        if (FcPatternGetLangSet(found, FC_LANG, 0, &langs) == FcResultMatch && langs) {
            m.japanese =
                FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual;
        }
    }
    FcPatternDestroy(found);
    return ok;
}

std::shared_ptr<Realized> Open(const LOGFONTW& log) {
    auto r = std::make_shared<Realized>();
    r->log = log;
    Match m;
    if (!Library() || !FindFace(RequestedFamily(log), log, m) ||
        FT_New_Face(Library(), m.file.c_str(), m.index, &r->face) != 0) {
        r->face = nullptr;
        r->family = ToUtf16(RequestedFamily(log));
        return r;
    }
    r->family = ToUtf16(m.family);
    r->japanese = m.japanese;
    r->fixedPitch = m.fixedPitch;
    FT_Face f = r->face;
    FT_Select_Charmap(f, FT_ENCODING_UNICODE);
    double upem = f->units_per_EM ? f->units_per_EM : 2048;
    double winAscent = f->ascender, winDescent = -f->descender, xAvg = upem / 2;
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2))) {
        if (os2->usWinAscent + os2->usWinDescent > 0) {
            winAscent = os2->usWinAscent;
            winDescent = os2->usWinDescent;
        }
        if (os2->xAvgCharWidth > 0) xAvg = os2->xAvgCharWidth;
    }
    // Positive heights are cell heights, negative ones character (em) heights; zero
    // is the default size.
    LONG h = log.lfHeight == 0 ? -12 : log.lfHeight;
    double emY = h > 0 ? h * upem / (winAscent + winDescent) : -static_cast<double>(h);
    emY = std::clamp(emY, 1.0, 2000.0);
    double emX = log.lfWidth > 0 ? std::clamp(log.lfWidth * upem / xAvg, 1.0, 2000.0) : emY;
    r->emX = emX;
    r->emY = emY;
    FT_Set_Char_Size(f, static_cast<FT_F26Dot6>(std::lround(emX * 64)),
                     static_cast<FT_F26Dot6>(std::lround(emY * 64)), 72, 72);
    double scale = emY / upem;
    r->ascent = static_cast<int>(std::lround(winAscent * scale));
    r->descent = static_cast<int>(std::lround(winDescent * scale));
    r->internalLeading = std::max(0, r->ascent + r->descent - static_cast<int>(std::lround(emY)));
    r->avgWidth = static_cast<int>(std::lround(xAvg * emX / upem));
    r->maxWidth = static_cast<int>(std::lround(f->max_advance_width * emX / upem));
    bool faceBold = m.weight >= FC_WEIGHT_DEMIBOLD;
    bool faceItalic = m.slant != FC_SLANT_ROMAN;
    r->embolden = log.lfWeight >= FW_SEMIBOLD && !faceBold;
    r->oblique = log.lfItalic && !faceItalic;
    r->antialias = log.lfQuality != NONANTIALIASED_QUALITY;
    return r;
}

struct LogKey {
    LOGFONTW log;
    bool operator<(const LogKey& o) const { return std::memcmp(&log, &o.log, sizeof log) < 0; }
};

// The face that carries a character: the font, or its Japanese fallback.
Realized& ForChar(Realized& font, char32_t c) {
    if (!font.face || FT_Get_Char_Index(font.face, c) != 0 || c < 0x2E80) return font;
    if (!font.fallbackTried) {
        font.fallbackTried = true;
        LOGFONTW log = font.log;
        std::fill(std::begin(log.lfFaceName), std::end(log.lfFaceName), u'\0');
        log.lfHeight = -static_cast<LONG>(std::lround(font.emY));
        log.lfWidth = 0;
        log.lfCharSet = SHIFTJIS_CHARSET;
        font.fallback = Realize(log);
    }
    if (font.fallback && font.fallback->face && FT_Get_Char_Index(font.fallback->face, c) != 0)
        return *font.fallback;
    return font;
}

}  // namespace

std::shared_ptr<Realized> Realize(const LOGFONTW& log) {
    static auto* cache = new std::map<LogKey, std::shared_ptr<Realized>>();
    LogKey key{log};
    // Names are compared up to their terminator.
    auto* end = std::find(key.log.lfFaceName, key.log.lfFaceName + LF_FACESIZE, u'\0');
    std::fill(end, key.log.lfFaceName + LF_FACESIZE, u'\0');
    auto it = cache->find(key);
    if (it != cache->end()) return it->second;
    if (cache->size() >= 128) cache->clear();
    auto r = Open(key.log);
    (*cache)[key] = r;
    return r;
}

std::u16string FaceName(const Realized& font) {
    return font.family;
}

LONG Escapement(const Realized& font) {
    return font.log.lfEscapement;
}

bool Underlined(const Realized& font) {
    return font.log.lfUnderline != 0;
}

bool StruckOut(const Realized& font) {
    return font.log.lfStrikeOut != 0;
}

void Metrics(const Realized& font, TEXTMETRICW& tm) {
    tm = TEXTMETRICW{};
    tm.tmAscent = font.ascent;
    tm.tmDescent = font.descent;
    tm.tmHeight = font.ascent + font.descent;
    tm.tmInternalLeading = font.internalLeading;
    tm.tmExternalLeading = 0;
    tm.tmAveCharWidth = font.avgWidth;
    tm.tmMaxCharWidth = font.maxWidth;
    tm.tmWeight = font.log.lfWeight == 0 ? FW_NORMAL : font.log.lfWeight;
    tm.tmOverhang = 0;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFFFC;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    tm.tmItalic = font.log.lfItalic ? 0xFF : 0;
    tm.tmUnderlined = font.log.lfUnderline ? 0xFF : 0;
    tm.tmStruckOut = font.log.lfStrikeOut ? 0xFF : 0;
    // The low bit set means a variable pitch font, as the platform defines it.
    tm.tmPitchAndFamily =
        static_cast<BYTE>((font.fixedPitch ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR | TMPF_TRUETYPE |
                          (font.fixedPitch ? FF_MODERN : FF_SWISS));
    tm.tmCharSet = font.log.lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : font.log.lfCharSet;
}

void DecorationLines(const Realized& font, int& underlinePos, int& underlineThickness,
                     int& strikePos, int& strikeThickness) {
    double scale = font.face ? font.emY / font.face->units_per_EM : 0.0;
    underlineThickness = std::max(
        1, font.face ? static_cast<int>(std::lround(font.face->underline_thickness * scale)) : 1);
    underlinePos =
        font.face
            ? std::max(1, static_cast<int>(std::lround(-font.face->underline_position * scale)))
            : 1;
    strikeThickness = underlineThickness;
    strikePos = -static_cast<int>(std::lround(font.emY * 0.3));
}

int Advance(Realized& font0, char32_t c) {
    auto it = font0.advances.find(c);
    if (it != font0.advances.end()) return it->second;
    Realized& font = ForChar(font0, c);
    int advance = 0;
    if (font.face) {
        FT_Set_Transform(font.face, nullptr, nullptr);
        if (FT_Load_Char(font.face, c, FT_LOAD_DEFAULT) == 0) {
            advance = static_cast<int>((font.face->glyph->advance.x + 32) >> 6);
            if (font.embolden) advance += 1;
        }
    }
    font0.advances[c] = advance;
    return advance;
}

void Render(Realized& font0, char32_t c, double x, double y,
            const std::function<void(int, int, unsigned)>& plot) {
    Realized& font = ForChar(font0, c);
    if (!font.face) return;
    double angle = font0.log.lfEscapement / 10.0 * M_PI / 180.0;
    double cs = std::cos(angle), sn = std::sin(angle);
    double shear = font.oblique ? 0.2 : 0.0;
    // Rotation (counter-clockwise) after an optional slant, in FreeType's y-up space.
    FT_Matrix m;
    m.xx = static_cast<FT_Fixed>(std::lround(cs * 65536));
    m.xy = static_cast<FT_Fixed>(std::lround((cs * shear - sn) * 65536));
    m.yx = static_cast<FT_Fixed>(std::lround(sn * 65536));
    m.yy = static_cast<FT_Fixed>(std::lround((sn * shear + cs) * 65536));
    double fx = std::floor(x), fy = std::floor(y);
    FT_Vector delta{static_cast<FT_Pos>(std::lround((x - fx) * 64)),
                    static_cast<FT_Pos>(-std::lround((y - fy) * 64))};
    FT_Set_Transform(font.face, &m, &delta);
    bool rotated = font0.log.lfEscapement % 3600 != 0 || font.oblique;
    FT_Int32 flags = rotated ? FT_LOAD_NO_HINTING : FT_LOAD_DEFAULT;
    if (!font.antialias) flags |= FT_LOAD_TARGET_MONO;
    if (FT_Load_Char(font.face, c, flags) != 0) return;
    FT_GlyphSlot g = font.face->glyph;
    if (font.embolden && g->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_Outline_Embolden(&g->outline, static_cast<FT_Pos>(std::max(64.0, font.emY * 64 / 24)));
    }
    if (FT_Render_Glyph(g, font.antialias ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0)
        return;
    const FT_Bitmap& b = g->bitmap;
    int left = static_cast<int>(fx) + g->bitmap_left;
    int top = static_cast<int>(fy) - g->bitmap_top;
    for (unsigned row = 0; row < b.rows; ++row) {
        const unsigned char* line = b.buffer + static_cast<std::ptrdiff_t>(row) * b.pitch;
        for (unsigned col = 0; col < b.width; ++col) {
            unsigned a = b.pixel_mode == FT_PIXEL_MODE_MONO
                             ? ((line[col / 8] >> (7 - col % 8)) & 1) * 255
                             : line[col];
            if (a) plot(left + static_cast<int>(col), top + static_cast<int>(row), a);
        }
    }
    FT_Set_Transform(font.face, nullptr, nullptr);
}

std::vector<FamilyInfo> InstalledFamilies() {
    std::vector<FamilyInfo> out;
    if (!StartFontconfig()) return out;
    FcPattern* pat = FcPatternCreate();
    FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
    FcObjectSet* os = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_LANG, FC_SPACING, nullptr);
    FcFontSet* set = FcFontList(nullptr, pat, os);
    std::map<std::string, FamilyInfo> byName;
    for (int i = 0; set && i < set->nfont; ++i) {
        FcChar8* fam = nullptr;
        for (int j = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, j, &fam) == FcResultMatch;
             ++j) {
            std::string name = reinterpret_cast<const char*>(fam);
            if (name.size() >= LF_FACESIZE) continue;  // would not fit a LOGFONTW
            FamilyInfo& info = byName[name];
            info.name = ToUtf16(name);
            FcChar8* style = nullptr;
            if (FcPatternGetString(set->fonts[i], FC_STYLE, 0, &style) == FcResultMatch) {
                std::u16string s = ToUtf16(reinterpret_cast<const char*>(style));
                if (std::find(info.styles.begin(), info.styles.end(), s) == info.styles.end())
                    info.styles.push_back(s);
            }
            FcLangSet* langs = nullptr;
            if (FcPatternGetLangSet(set->fonts[i], FC_LANG, 0, &langs) == FcResultMatch && langs &&
                FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual) {
                info.japanese = true;
            }
            int spacing = FC_PROPORTIONAL;
            if (FcPatternGetInteger(set->fonts[i], FC_SPACING, 0, &spacing) == FcResultMatch &&
                spacing >= FC_MONO)
                info.fixedPitch = true;
        }
    }
    if (set) FcFontSetDestroy(set);
    FcObjectSetDestroy(os);
    FcPatternDestroy(pat);
    for (auto& [name, info] : byName)
        out.push_back(std::move(info));
    return out;
}

}  // namespace ppdui::fonts
