// Fonts and text: face mapping, sizes in both signs, extents, rotated text, DrawTextW.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory_canvas.h"

namespace {

using gdi_test::MemoryCanvas;

// These tests check how fonts are chosen, measured and drawn, using a MemoryCanvas as the context
// and as the drawing surface. Fonts come mostly from MakeFont, are selected for measuring or
// drawing, and are replaced by a stock font or the previous one before deletion, since a selected
// font cannot be deleted. Expected positions are derived from the extents and metrics the same
// context reports, so few glyph widths are fixed in the code. They do rely on particular font
// families being installed. The enumeration test at the end works through callbacks, which receive
// their result object through the LPARAM.
HFONT MakeFont(LONG height, const char16_t* face, LONG escapement = 0, LONG weight = FW_NORMAL,
               BYTE charset = ANSI_CHARSET) {
    return CreateFontW(height, 0, escapement, escapement, weight, 0, 0, 0, charset, 0, 0, 0, 0,
                       face);
}

// The count GetTextFaceW returns for a real buffer leaves out the terminator, so it is used
// directly as the string length.
std::u16string FaceOf(HDC dc) {
    WCHAR name[LF_FACESIZE] = {};
    int n = GetTextFaceW(dc, LF_FACESIZE, name);
    return std::u16string(name, static_cast<std::size_t>(n));
}

TEST(Fonts, PlatformFaceNamesMapToInstalledFonts) {
    // Each row pairs a requested face and character set with the family that must really be used.
    // The last row asks in full-width and katakana characters and must reach the same family as
    // the Latin spelling before it.
    struct Case {
        const char16_t* asked;
        BYTE charset;
        const char16_t* used;
    } cases[] = {
        {u"Arial", ANSI_CHARSET, u"Liberation Sans"},
        {u"MS Sans Serif", ANSI_CHARSET, u"DejaVu Sans Condensed"},
        {u"MS Shell Dlg", ANSI_CHARSET, u"DejaVu Sans Condensed"},
        {u"Times New Roman", ANSI_CHARSET, u"Liberation Serif"},
        {u"Courier New", ANSI_CHARSET, u"Liberation Mono"},
        {u"DejaVu Sans", ANSI_CHARSET, u"DejaVu Sans"},
        {u"MS Gothic", SHIFTJIS_CHARSET, u"VL Gothic"},
        {u"\xFF2D\xFF33 \x30B4\x30B7\x30C3\x30AF", SHIFTJIS_CHARSET, u"VL Gothic"},
    };
    MemoryCanvas c(4, 4);
    for (const Case& k : cases) {
        HFONT f = MakeFont(-12, k.asked, 0, FW_NORMAL, k.charset);
        HGDIOBJ old = SelectObject(c.dc(), f);
        EXPECT_EQ(FaceOf(c.dc()), k.used);
        SelectObject(c.dc(), old);
        DeleteObject(f);
    }
    // The dialog face at 8 points gives the classic dialog cell of 13 pixels.
    HFONT dialog = MakeFont(-11, u"MS Shell Dlg");
    SelectObject(c.dc(), dialog);
    TEXTMETRICW tm{};
    GetTextMetricsW(c.dc(), &tm);
    EXPECT_EQ(tm.tmHeight, 13);
    SelectObject(c.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(dialog);
    // The default GUI font is a real font too; the buffer-size form counts the terminator.
    SelectObject(c.dc(), GetStockObject(DEFAULT_GUI_FONT));
    // Without a buffer the result is the room needed, one more than the length FaceOf reports.
    EXPECT_EQ(GetTextFaceW(c.dc(), 0, nullptr), static_cast<int>(FaceOf(c.dc()).size()) + 1);
    WCHAR small[4];
    // Four units hold three characters and the terminator, and the name is cut to fit.
    EXPECT_EQ(GetTextFaceW(c.dc(), 4, small), 3);
    EXPECT_EQ(small[3], u'\0');
}

TEST(Fonts, HeightsInBothSignsAndGrowingExtents) {
    MemoryCanvas c(4, 4);
    SIZE previous{0, 0};
    // The sizes must rise, because each extent is compared with the one before it.
    for (LONG em : {8, 11, 16, 24, 48}) {
        SCOPED_TRACE(em);
        HFONT f = MakeFont(-em, u"Arial");
        SelectObject(c.dc(), f);
        TEXTMETRICW tm{};
        ASSERT_TRUE(GetTextMetricsW(c.dc(), &tm));
        // A negative height is the character height: the cell less its internal leading.
        EXPECT_NEAR(tm.tmHeight - tm.tmInternalLeading, em, 1);
        EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
        SIZE size{};
        ASSERT_TRUE(GetTextExtentPoint32W(c.dc(), u"Watermark", 9, &size));
        EXPECT_EQ(size.cy, tm.tmHeight);
        EXPECT_GT(size.cx, previous.cx);
        EXPECT_GT(size.cy, previous.cy);
        previous = size;
        // A positive height is the cell height.
        HFONT cell = MakeFont(em * 2, u"Arial");
        SelectObject(c.dc(), cell);
        GetTextMetricsW(c.dc(), &tm);
        EXPECT_NEAR(tm.tmHeight, em * 2, 1);
        // One selection is enough to free both fonts: f was already replaced when cell was
        // selected.
        SelectObject(c.dc(), GetStockObject(SYSTEM_FONT));
        DeleteObject(f);
        DeleteObject(cell);
    }
    // Bold text is wider than regular text.
    HFONT regular = MakeFont(-16, u"Arial");
    HFONT bold = MakeFont(-16, u"Arial", 0, FW_BOLD);
    SIZE a{}, b{};
    SelectObject(c.dc(), regular);
    GetTextExtentPoint32W(c.dc(), u"Bold text", 9, &a);
    SelectObject(c.dc(), bold);
    GetTextExtentPoint32W(c.dc(), u"Bold text", 9, &b);
    EXPECT_GT(b.cx, a.cx);
    SelectObject(c.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(regular);
    DeleteObject(bold);
}

// Escapement is in tenths of a degree, counted counter-clockwise, so 900 points up and 2700 down.
// The extent is measured along the text and does not turn with it; it is compared with the ink's
// width at 0 and 180 degrees and with its height at 90 and 270.
TEST(Text, RotatedTextTurnsItsBounds) {
    struct Case {
        LONG escapement;
        bool wide;
    } cases[] = {{0, true}, {900, false}, {1800, true}, {2700, false}};
    // Declared outside the loop because the 45-degree check below still needs the last measured
    // length.
    SIZE extent{};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.escapement);
        MemoryCanvas c(160, 160);
        HFONT f = MakeFont(-20, u"Arial", k.escapement);
        SelectObject(c.dc(), f);
        SetBkMode(c.dc(), TRANSPARENT);
        GetTextExtentPoint32W(c.dc(), u"HHHHHH", 6, &extent);
        ASSERT_TRUE(TextOutW(c.dc(), 80, 80, u"HHHHHH", 6));
        RECT ink = c.InkBounds();
        int w = ink.right - ink.left, h = ink.bottom - ink.top;
        if (k.wide) {
            EXPECT_GT(w, 2 * h);
            EXPECT_LE(w, extent.cx);
            EXPECT_GE(w, extent.cx - 8);  // less the side bearings
        } else {
            EXPECT_GT(h, 2 * w);
            EXPECT_LE(h, extent.cx);
            EXPECT_GE(h, extent.cx - 8);
        }
        // The text runs from the reference point in the escapement's direction.
        switch (k.escapement) {
            case 0:
                EXPECT_GE(ink.left, 79);
                break;
            case 900:
                EXPECT_LE(ink.bottom, 81);
                break;
            case 1800:
                EXPECT_LE(ink.right, 81);
                break;
            default:
                EXPECT_GE(ink.top, 79);
                break;
        }
        SelectObject(c.dc(), GetStockObject(SYSTEM_FONT));
        DeleteObject(f);
    }
    // At 45 degrees the bounds are about as high as wide.
    MemoryCanvas c(200, 200);
    // The text climbs to the right from (40, 160), so it starts near the lower left to stay on the
    // canvas.
    HFONT f = MakeFont(-20, u"Arial", 450);
    SelectObject(c.dc(), f);
    TextOutW(c.dc(), 40, 160, u"HHHHHH", 6);
    RECT ink = c.InkBounds();
    // At 45 degrees the length and the height of the text add about equally to both sides of the
    // bounds; the 12 pixels allow for the glyph shapes.
    EXPECT_NEAR(ink.right - ink.left, ink.bottom - ink.top, 12);
    EXPECT_GT(ink.right - ink.left, extent.cx / 2);
    SelectObject(c.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(f);
}

TEST(Text, OpaqueAndTransparentBackgrounds) {
    MemoryCanvas c(80, 30);
    HFONT f = MakeFont(-14, u"Arial");
    SelectObject(c.dc(), f);
    SetBkColor(c.dc(), RGB(0, 0, 255));
    SetTextColor(c.dc(), RGB(255, 0, 0));
    // No background mode has been set yet, so this uses the context's initial one, which is
    // opaque.
    TextOutW(c.dc(), 2, 2, u"Hi", 2);
    SIZE s{};
    GetTextExtentPoint32W(c.dc(), u"Hi", 2, &s);
    // The opaque cell is exactly the extent from the reference point.
    EXPECT_EQ(c.InkBounds().left, 2);
    EXPECT_EQ(c.InkBounds().top, 2);
    EXPECT_EQ(c.InkBounds().right, 2 + s.cx);
    EXPECT_EQ(c.InkBounds().bottom, 2 + s.cy);
    c.Clear();
    SetBkMode(c.dc(), TRANSPARENT);
    TextOutW(c.dc(), 2, 2, u"Hi", 2);
    // Now only the letter strokes leave ink, which must cover less than half of the cell that was
    // filled completely before.
    EXPECT_LT(c.InkCount(), s.cx * s.cy / 2);
    SelectObject(c.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(f);
}

TEST(Text, DrawTextFormats) {
    MemoryCanvas c(200, 100);
    HFONT f = MakeFont(-12, u"Arial");
    SelectObject(c.dc(), f);
    SetBkMode(c.dc(), TRANSPARENT);
    TEXTMETRICW tm{};
    GetTextMetricsW(c.dc(), &tm);
    SIZE file{}, amp{};
    GetTextExtentPoint32W(c.dc(), u"File", 4, &file);
    // GetTextExtentPoint32W gives '&' no special meaning, so this is the width with the ampersand
    // shown, as DT_NOPREFIX must report it.
    GetTextExtentPoint32W(c.dc(), u"&File", 5, &amp);

    // Measuring: the prefix character takes no room unless prefixes are off.
    RECT r{10, 10, 10, 10};
    EXPECT_EQ(DrawTextW(c.dc(), u"&File", -1, &r, DT_SINGLELINE | DT_CALCRECT), tm.tmHeight);
    EXPECT_EQ(r.right - r.left, file.cx);
    EXPECT_EQ(r.bottom - r.top, tm.tmHeight);
    // DT_CALCRECT writes its result into the rectangle and draws nothing, so the rectangle is set
    // anew for the next measurement.
    r = RECT{10, 10, 10, 10};
    DrawTextW(c.dc(), u"&File", -1, &r, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
    EXPECT_EQ(r.right - r.left, amp.cx);
    r = RECT{0, 0, 10, 0};
    // A doubled prefix stands for one literal ampersand, so the width must be that of a single
    // '&'.
    DrawTextW(c.dc(), u"&&", -1, &r, DT_SINGLELINE | DT_CALCRECT);
    SIZE one{};
    GetTextExtentPoint32W(c.dc(), u"&", 1, &one);
    EXPECT_EQ(r.right, one.cx);

    // Word wrap breaks at blanks inside the width; line ends always break.
    r = RECT{0, 0, file.cx * 3, 0};
    // The width equals three words without blanks. Two words and a blank fit, but three words also
    // need two blanks and do not, so four words take two lines.
    int h = DrawTextW(c.dc(), u"File File File File", -1, &r, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_EQ(h, 2 * tm.tmHeight);
    EXPECT_LE(r.right, file.cx * 3);
    r = RECT{0, 0, 500, 0};
    // "\r\n" counts as one line end and the lone "\n" as another, which gives the lines a, b and
    // c. As a single line the same text is one cell high.
    EXPECT_EQ(DrawTextW(c.dc(), u"a\r\nb\nc", -1, &r, DT_CALCRECT), 3 * tm.tmHeight);
    EXPECT_EQ(DrawTextW(c.dc(), u"a\r\nb\nc", -1, &r, DT_CALCRECT | DT_SINGLELINE), tm.tmHeight);

    // The access key is underlined: the same word with a prefix has more ink below.
    RECT box{0, 0, 200, 40};
    DrawTextW(c.dc(), u"File", -1, &box, DT_SINGLELINE);
    int plain = c.InkCount();
    c.Clear();
    DrawTextW(c.dc(), u"&File", -1, &box, DT_SINGLELINE);
    int withKey = c.InkCount();
    EXPECT_GT(withKey, plain);
    c.Clear();
    DrawTextW(c.dc(), u"&File", -1, &box, DT_SINGLELINE | DT_HIDEPREFIX);
    // DT_HIDEPREFIX still swallows the '&' but draws no underline, so the ink must match the plain
    // word exactly.
    EXPECT_EQ(c.InkCount(), plain);

    // Alignment: centred and right-aligned, vertically centred and at the bottom.
    struct Align {
        UINT format;
        LONG left, top;
    } aligns[] = {
        {DT_SINGLELINE, 0, 0},
        {DT_SINGLELINE | DT_CENTER, (200 - file.cx) / 2, 0},
        {DT_SINGLELINE | DT_RIGHT, 200 - file.cx, 0},
        {DT_SINGLELINE | DT_VCENTER, 0, (100 - tm.tmHeight) / 2},
        {DT_SINGLELINE | DT_BOTTOM, 0, 100 - tm.tmHeight},
    };
    // An opaque black background turns the whole text cell into ink, so the bounds start at the
    // cell's corner and not at the first stroke. The expected offsets in the table depend on this.
    SetBkMode(c.dc(), OPAQUE);
    SetBkColor(c.dc(), RGB(0, 0, 0));
    for (const Align& a : aligns) {
        c.Clear();
        RECT all{0, 0, 200, 100};
        DrawTextW(c.dc(), u"File", 4, &all, a.format);
        RECT ink = c.InkBounds();
        EXPECT_EQ(ink.left, a.left) << a.format;
        EXPECT_EQ(ink.top, a.top) << a.format;
    }
    // Text is clipped to the rectangle unless told otherwise.
    c.Clear();
    RECT narrow{0, 0, 5, 30};
    DrawTextW(c.dc(), u"File", 4, &narrow, DT_SINGLELINE);
    // The bound is exclusive: columns 0 to 4 are painted and the rest of the cell is cut off.
    EXPECT_EQ(c.InkBounds().right, 5);
    c.Clear();
    DrawTextW(c.dc(), u"File", 4, &narrow, DT_SINGLELINE | DT_NOCLIP);
    // With the opaque cell starting at 0, its ink ends exactly at the measured width.
    EXPECT_EQ(c.InkBounds().right, file.cx);
    SelectObject(c.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(f);
}

// Returning a value other than zero asks for the next entry. The last value returned becomes the
// result of the enumeration, so a full run gives 1.
int CALLBACK Collect(const LOGFONTW* lf, const TEXTMETRICW*, DWORD type, LPARAM param) {
    auto* out = reinterpret_cast<std::vector<std::pair<std::u16string, BYTE>>*>(param);
    EXPECT_EQ(type, TRUETYPE_FONTTYPE);
    out->push_back({lf->lfFaceName, lf->lfCharSet});
    return 1;
}

// Counts its calls through the pointer in param; the zero it returns ends the enumeration and
// becomes its result.
int CALLBACK StopAtFirst(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM param) {
    ++*reinterpret_cast<int*>(param);
    return 0;
}

TEST(Fonts, EnumerationListsInstalledFamilies) {
    MemoryCanvas c(2, 2);
    LOGFONTW lf{};
    // DEFAULT_CHARSET with an empty face name asks for all families in their character sets, so
    // one family may be reported several times. Entries are therefore kept as pairs of name and
    // set.
    lf.lfCharSet = DEFAULT_CHARSET;
    std::vector<std::pair<std::u16string, BYTE>> found;
    EXPECT_EQ(EnumFontFamiliesExW(c.dc(), &lf, Collect, reinterpret_cast<LPARAM>(&found), 0), 1);
    auto has = [&](const std::u16string& name, BYTE set) {
        return std::find(found.begin(), found.end(), std::pair{name, set}) != found.end();
    };
    EXPECT_TRUE(has(u"Liberation Sans", ANSI_CHARSET));
    EXPECT_TRUE(has(u"VL Gothic", SHIFTJIS_CHARSET));
    EXPECT_FALSE(has(u"Liberation Sans", SHIFTJIS_CHARSET));
    // A face name limits the list to that family; a zero answer stops it.
    found.clear();
    std::u16string name = u"liberation sans";
    // Copies no terminator; the zeroed structure supplies it. The lower-case spelling shows that
    // the match ignores case, while the callback gets the family's own spelling.
    std::copy(name.begin(), name.end(), lf.lfFaceName);
    EnumFontFamiliesExW(c.dc(), &lf, Collect, reinterpret_cast<LPARAM>(&found), 0);
    // Without this an empty list would pass the loop below unnoticed.
    ASSERT_FALSE(found.empty());
    for (auto& [face, set] : found)
        EXPECT_EQ(face, u"Liberation Sans");
    int calls = 0;
    // The full list is needed again, so that a single call proves the early stop and not just a
    // short list.
    lf.lfFaceName[0] = 0;
    EXPECT_EQ(EnumFontFamiliesExW(c.dc(), &lf, StopAtFirst, reinterpret_cast<LPARAM>(&calls), 0),
              0);
    EXPECT_EQ(calls, 1);
}

}  // namespace
