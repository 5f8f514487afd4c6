// Fonts as objects, text metrics and extents, and one-line text output.
#include "gdi/text.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "gdi/draw.h"
#include "internal/last_error.h"
#include "platform/error.h"
#include "platform/text.h"

namespace ppdui::gdi {

namespace {

// Decodes one character (surrogate pairs joined).
char32_t Next(std::u16string_view s, std::size_t& i) {
    char32_t c = s[i++];
    if (c >= 0xD800 && c < 0xDC00 && i < s.size() && s[i] >= 0xDC00 && s[i] < 0xE000) {
        c = 0x10000 + ((c - 0xD800) << 10) + (s[i++] - 0xDC00);
    }
    return c;
}

}  // namespace

fonts::Realized& FontOf(Dc& dc) {
    Font& f = *dc.state.fontObject;
    if (!f.realized) f.realized = fonts::Realize(f.log);
    return *f.realized;
}

int TextWidth(fonts::Realized& font, std::u16string_view text) {
    int w = 0;
    for (std::size_t i = 0; i < text.size();)
        w += fonts::Advance(font, Next(text, i));
    return w;
}

int DrawRun(Dc& dc, Canvas& canvas, fonts::Realized& font, std::u16string_view text,
            const TextRun& run) {
    TEXTMETRICW tm;
    fonts::Metrics(font, tm);
    int width = TextWidth(font, text);
    double angle = fonts::Escapement(font) / 10.0 * M_PI / 180.0;
    double cs = std::cos(angle), sn = std::sin(angle);
    // Text space: u along the text, v downwards; device = reference + u·(cos, −sin) + v·(sin, cos).
    auto at = [&](double u, double v) {
        return std::pair<double, double>{run.x + u * cs + v * sn, run.y - u * sn + v * cs};
    };
    double u0 = 0;
    switch (run.align & TA_CENTER) {
        case TA_CENTER:
            u0 = -width / 2;
            break;
        case TA_RIGHT:
            u0 = -width;
            break;
        default:
            break;
    }
    double v0 = 0;  // top of the cell
    if ((run.align & TA_BASELINE) == TA_BASELINE) {
        v0 = -tm.tmAscent;
    } else if (run.align & TA_BOTTOM) {
        v0 = -tm.tmHeight;
    }
    Canvas c = canvas;
    if (run.clipTo) {
        Region r;
        for (const RECT& x : c.clip)
            r.Add(x);
        r.IntersectRect(*run.clipTo);
        c.clip = r.Rects();
    }
    auto fillQuad = [&](double ua, double va, double ub, double vb, std::uint32_t color) {
        std::vector<POINT> pts;
        for (auto [u, v] : {std::pair{ua, va}, {ub, va}, {ub, vb}, {ua, vb}}) {
            auto [x, y] = at(u, v);
            pts.push_back(
                POINT{static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))});
        }
        BrushPaint brush;
        brush.visible = true;
        brush.color = color;
        FillPolygon(c, pts, ALTERNATE, brush, R2_COPYPEN);
    };
    if (run.opaque) fillQuad(u0, v0, u0 + width, v0 + tm.tmHeight, ToPixel(dc.state.bkColor));
    std::uint32_t ink = ToPixel(run.color ? *run.color : dc.state.textColor);
    auto plot = [&](int x, int y, unsigned a) {
        c.Span(y, x, x + 1, [&](std::uint32_t* px, int) {
            if (c.raster->monochrome || a >= 255) {
                if (a >= 128) c.Store(px, ink);
                return;
            }
            std::uint32_t d = *px, out = 0;
            for (int shift = 0; shift <= 16; shift += 8) {
                unsigned s = (ink >> shift) & 0xFF, t = (d >> shift) & 0xFF;
                out |= ((s * a + t * (255 - a) + 127) / 255) << shift;
            }
            *px = out;
        });
    };
    double baseline = v0 + tm.tmAscent;
    double u = u0;
    std::size_t index = 0;
    int underlineStart = -1, underlineEnd = -1;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t at0 = i;
        char32_t ch = Next(text, i);
        if (static_cast<int>(at0) == run.underlineFrom) underlineStart = static_cast<int>(u);
        auto [x, y] = at(u, baseline);
        fonts::Render(font, ch, x, y, plot);
        u += fonts::Advance(font, ch);
        if (static_cast<int>(i) == run.underlineTo) underlineEnd = static_cast<int>(u);
        ++index;
    }
    int upos, uthick, spos, sthick;
    fonts::DecorationLines(font, upos, uthick, spos, sthick);
    if (fonts::Underlined(font))
        fillQuad(u0, baseline + upos, u0 + width, baseline + upos + uthick, ink);
    if (fonts::StruckOut(font))
        fillQuad(u0, baseline + spos, u0 + width, baseline + spos + sthick, ink);
    if (underlineStart >= 0 && underlineEnd > underlineStart) {
        fillQuad(underlineStart, baseline + upos, underlineEnd, baseline + upos + uthick, ink);
    }
    return width;
}

}  // namespace ppdui::gdi

using namespace ppdui::gdi;

extern "C" {

HFONT CreateFontIndirectW(const LOGFONTW* log) {
    if (!log) {
        return platform::FailWith(ERROR_INVALID_PARAMETER, nullptr);
    }
    std::lock_guard lock(Lock());
    auto f = std::make_shared<Font>();
    f->log = *log;
    f->log.lfFaceName[LF_FACESIZE - 1] = u'\0';
    return Register(f);
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCWSTR faceName) {
    LOGFONTW log{};
    log.lfHeight = height;
    log.lfWidth = width;
    log.lfEscapement = escapement;
    log.lfOrientation = orientation;
    log.lfWeight = weight;
    log.lfItalic = static_cast<BYTE>(italic != 0);
    log.lfUnderline = static_cast<BYTE>(underline != 0);
    log.lfStrikeOut = static_cast<BYTE>(strikeOut != 0);
    log.lfCharSet = static_cast<BYTE>(charSet);
    log.lfOutPrecision = static_cast<BYTE>(outPrecision);
    log.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    log.lfQuality = static_cast<BYTE>(quality);
    log.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    if (faceName) {
        std::u16string_view name = ppdui::WideView(faceName);
        std::size_t n = std::min<std::size_t>(name.size(), LF_FACESIZE - 1);
        std::copy_n(name.begin(), n, log.lfFaceName);
    }
    return CreateFontIndirectW(&log);
}

int GetTextFaceW(HDC hdc, int count, LPWSTR faceName) {
    std::lock_guard lock(Lock());
    Dc* dc = LookupDc(hdc);
    if (!dc) {
        SetErrorInvalidHandle();
        return 0;
    }
    std::u16string name = ppdui::fonts::FaceName(FontOf(*dc));
    if (!faceName) return static_cast<int>(name.size()) + 1;
    if (count <= 0) return 0;
    std::size_t n = std::min<std::size_t>(name.size(), static_cast<std::size_t>(count) - 1);
    std::copy_n(name.begin(), n, faceName);
    faceName[n] = u'\0';
    return static_cast<int>(n);
}

BOOL GetTextMetricsW(HDC hdc, LPTEXTMETRICW metrics) {
    std::lock_guard lock(Lock());
    Dc* dc = LookupDc(hdc);
    if (!dc || !metrics) return FALSE;
    ppdui::fonts::Metrics(FontOf(*dc), *metrics);
    return TRUE;
}

BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int length, SIZE* size) {
    std::lock_guard lock(Lock());
    Dc* dc = LookupDc(hdc);
    if (!dc || !size || length < 0 || (length > 0 && !text)) {
        return platform::FailWith(ERROR_INVALID_PARAMETER);
    }
    auto& font = FontOf(*dc);
    TEXTMETRICW tm;
    ppdui::fonts::Metrics(font, tm);
    size->cx =
        TextWidth(font, std::u16string_view(text ? text : u"", static_cast<std::size_t>(length)));
    size->cy = tm.tmHeight;
    return TRUE;
}

BOOL GetCharWidth32W(HDC hdc, UINT first, UINT last, INT* widths) {
    std::lock_guard lock(Lock());
    Dc* dc = LookupDc(hdc);
    if (!dc || !widths || last < first) return FALSE;
    auto& font = FontOf(*dc);
    for (UINT c = first; c <= last; ++c)
        widths[c - first] = ppdui::fonts::Advance(font, c);
    return TRUE;
}

BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT length,
                 const INT* dx) {
    std::lock_guard lock(Lock());
    Dc* dc = LookupDc(hdc);
    if (!dc || (length > 0 && !text)) return FALSE;
    Canvas canvas;
    if (!MakeCanvas(*dc, canvas)) return TRUE;
    std::optional<RECT> box;
    if (rect) {
        RECT d = ToDevice(*dc, *rect);
        box = RECT{d.left + canvas.origin.x, d.top + canvas.origin.y, d.right + canvas.origin.x,
                   d.bottom + canvas.origin.y};
        if (options & ETO_OPAQUE) {
            BrushPaint bk;
            bk.visible = true;
            bk.color = ToPixel(dc->state.bkColor);
            FillRectRop3(canvas, *box, bk, 0xF0);
        }
    }
    auto& font = FontOf(*dc);
    POINT ref = dc->state.textAlign & TA_UPDATECP ? dc->state.position : POINT{x, y};
    POINT p = canvas.Surface(ToDevice(*dc, ref.x, ref.y));
    TextRun run;
    run.x = p.x;
    run.y = p.y;
    run.align = dc->state.textAlign;
    run.opaque = dc->state.bkMode == OPAQUE && !(options & ETO_OPAQUE);
    if (rect && (options & ETO_CLIPPED)) run.clipTo = box;
    std::u16string_view s(text ? text : u"", length);
    int width = 0;
    if (dx) {
        // Explicit advances: one run per character.
        double cs = std::cos(ppdui::fonts::Escapement(font) * M_PI / 1800.0),
               sn = std::sin(ppdui::fonts::Escapement(font) * M_PI / 1800.0);
        TextRun one = run;
        for (std::size_t i = 0; i < s.size(); ++i) {
            one.x = run.x + width * cs;
            one.y = run.y - width * sn;
            DrawRun(*dc, canvas, font, s.substr(i, 1), one);
            width += dx[i];
        }
    } else {
        width = DrawRun(*dc, canvas, font, s, run);
    }
    if (dc->state.textAlign & TA_UPDATECP) dc->state.position.x += width;
    return TRUE;
}

BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR text, int length) {
    if (length < 0) return FALSE;
    return ExtTextOutW(hdc, x, y, 0, nullptr, text, static_cast<UINT>(length), nullptr);
}

int EnumFontFamiliesExW(HDC hdc, LPLOGFONTW font, FONTENUMPROCW proc, LPARAM param, DWORD) {
    std::vector<ppdui::fonts::FamilyInfo> families;
    {
        std::lock_guard lock(Lock());
        if (!LookupDc(hdc) || !font || !proc) return 0;
        families = ppdui::fonts::InstalledFamilies();
    }
    std::u16string_view wanted = ppdui::WideView(font->lfFaceName);
    BYTE charset = font->lfCharSet;
    int result = 1;
    for (const auto& fam : families) {
        if (!wanted.empty() && !ppdui::EqualsNoCase(wanted, fam.name)) continue;
        std::vector<BYTE> sets;
        if (charset == DEFAULT_CHARSET || charset == ANSI_CHARSET) sets.push_back(ANSI_CHARSET);
        if (fam.japanese && (charset == DEFAULT_CHARSET || charset == SHIFTJIS_CHARSET))
            sets.push_back(SHIFTJIS_CHARSET);
        // With a face name, each style is reported; without one, each family once per set.
        std::vector<std::u16string> styles =
            wanted.empty() ? std::vector<std::u16string>{u"Regular"} : fam.styles;
        for (BYTE set : sets) {
            for (const auto& style : styles) {
                ENUMLOGFONTEXW elf{};
                NEWTEXTMETRICEXW ntm{};
                std::copy_n(fam.name.begin(),
                            std::min<std::size_t>(fam.name.size(), LF_FACESIZE - 1),
                            elf.elfLogFont.lfFaceName);
                std::copy_n(fam.name.begin(),
                            std::min<std::size_t>(fam.name.size(), LF_FULLFACESIZE - 1),
                            elf.elfFullName);
                std::copy_n(style.begin(), std::min<std::size_t>(style.size(), LF_FACESIZE - 1),
                            elf.elfStyle);
                std::u16string script = set == SHIFTJIS_CHARSET ? u"Japanese" : u"Western";
                std::copy(script.begin(), script.end(), elf.elfScript);
                elf.elfLogFont.lfCharSet = set;
                elf.elfLogFont.lfHeight = 16;
                elf.elfLogFont.lfWeight = FW_NORMAL;
                elf.elfLogFont.lfOutPrecision = OUT_TT_PRECIS;
                elf.elfLogFont.lfQuality = PROOF_QUALITY;
                elf.elfLogFont.lfPitchAndFamily = static_cast<BYTE>(
                    fam.fixedPitch ? (FIXED_PITCH | FF_MODERN) : (VARIABLE_PITCH | FF_SWISS));
                {
                    std::lock_guard lock(Lock());
                    auto r = ppdui::fonts::Realize(elf.elfLogFont);
                    TEXTMETRICW tm;
                    ppdui::fonts::Metrics(*r, tm);
                    std::memcpy(&ntm.ntmTm, &tm, sizeof tm);
                }
                ntm.ntmTm.tmCharSet = set;
                ntm.ntmTm.ntmFlags = NTM_REGULAR;
                ntm.ntmTm.ntmSizeEM = 2048;
                ntm.ntmTm.ntmCellHeight = static_cast<UINT>(ntm.ntmTm.tmHeight);
                ntm.ntmTm.ntmAvgWidth = static_cast<UINT>(ntm.ntmTm.tmAveCharWidth);
                result = proc(&elf.elfLogFont, reinterpret_cast<const TEXTMETRICW*>(&ntm),
                              TRUETYPE_FONTTYPE, param);
                if (result == 0) return 0;
            }
        }
    }
    return result;
}

}  // extern "C"
