// Frames, icons, the Support buttons, the border-line items and the page-setting
// preview.
#include "drawing_fixture.h"
#include "platform/syscolors.h"
#include "sheets/drawing/frames.h"
#include "sheets/drawing/item_pictures.h"
#include "sheets/drawing/page_preview.h"

using namespace drawing_test;
using namespace sheets;

namespace {

using Items = DrawingTest;

std::vector<int> Styles(const DrawTrace& trace) {
    std::vector<int> styles;
    for (const DrawnFrame& f : trace.frames)
        styles.push_back(f.style);
    return styles;
}

TEST_F(Items, FramesByControlAndSubPage) {
    struct Case {
        UINT id;
        int showing;
        std::vector<int> styles;
    } cases[] = {
        {184, kNoSubPage, {2}},       {430, kNoSubPage, {2}},      {190, kNoSubPage, {3}},
        {200, kPageSettingKind, {4}}, {200, kDuplexKind, {}},      {229, kPrintQualityKind, {4}},
        {258, kDuplexKind, {1}},      {266, kDuplexKind, {2}},     {279, kWatermarkKind, {4}},
        {404, kDestinationKind, {4}}, {404, kPageSettingKind, {}}, {557, kNoSubPage, {4}},
        {571, kNoSubPage, {1}},       {477, kNoSubPage, {4}},
    };
    for (const Case& c : cases) {
        const DrawTrace trace = Draw(c.id, SubPageView{c.showing, nullptr});
        EXPECT_EQ(Styles(trace), c.styles) << c.id;
        EXPECT_TRUE(handled_);
    }
    EXPECT_EQ(Draw(200, SubPageView{kPageSettingKind, nullptr}).invalidated,
              (std::vector<int>{205, 204}));
}

// The pixels of the sunken frame: shadow and highlight outside, dark shadow and light
// inside.
TEST(FramePixels, SunkenFrameColours) {
    Canvas canvas(20, 20);
    DrawFrame(canvas.dc(), RECT{0, 0, 20, 20}, kFrameSunken, nullptr);
    EXPECT_EQ(canvas.At(0, 5), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(canvas.At(5, 0), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(canvas.At(19, 5), GetSysColor(COLOR_3DHIGHLIGHT));
    EXPECT_EQ(canvas.At(5, 19), GetSysColor(COLOR_3DHIGHLIGHT));
    EXPECT_EQ(canvas.At(1, 5), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(canvas.At(18, 5), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(canvas.At(5, 5), RGB(255, 255, 255));
}

// Separators: the etched line along the top, or down the left side of a tall item.
TEST(FramePixels, EtchedLinesFollowTheSeparatorsShape) {
    Canvas canvas(40, 40);
    DrawFrame(canvas.dc(), RECT{0, 0, 40, 2}, kFrameEtched, nullptr);
    EXPECT_EQ(canvas.At(20, 0), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(canvas.At(20, 1), GetSysColor(COLOR_3DHIGHLIGHT));
    DrawFrame(canvas.dc(), RECT{10, 5, 12, 40}, kFrameEtched, nullptr);
    EXPECT_EQ(canvas.At(10, 30), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(canvas.At(11, 30), GetSysColor(COLOR_3DHIGHLIGHT));
    EXPECT_EQ(canvas.At(12, 30), RGB(255, 255, 255));
}

TEST_F(Items, SubPageIconsByDrawRequestAndState) {
    const WORD pages[7] = {0, 1, 2, 3, 4, 5, 6};
    struct Case {
        UINT id;
        int showing;
        UINT action, state;
        int style;
        bool pressed;
    } cases[] = {
        // whole item
        {191, 1, ODA_DRAWENTIRE, ODS_FOCUS, 6, false},
        {191, 1, ODA_DRAWENTIRE, ODS_FOCUS | ODS_SELECTED, 7, true},
        {192, 1, ODA_DRAWENTIRE, ODS_FOCUS, 7, true},
        {192, 1, ODA_DRAWENTIRE, 0, 8, true},
        {193, 1, ODA_DRAWENTIRE, ODS_SELECTED, 5, false},
        // focus change
        {191, 1, ODA_FOCUS, ODS_FOCUS, 6, false},
        {191, 1, ODA_FOCUS, 0, 5, false},
        {192, 1, ODA_FOCUS, 0, 7, true},
        // selection change
        {191, 1, ODA_SELECT, ODS_SELECTED, 7, true},
        {192, 1, ODA_SELECT, 0, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.action << " " << c.state);
        const DrawTrace trace =
            Draw(c.id, SubPageView{c.showing, pages}, c.action, c.state, 40, 40);
        EXPECT_EQ(Styles(trace), std::vector<int>{c.style});
        ASSERT_EQ(trace.bitmaps.size(), 1u);
        EXPECT_EQ(trace.bitmaps[0].id, 13040 + static_cast<int>(c.id - 191));
        const int at = c.pressed ? 5 : 4;  // a 32-pixel square centred in 40 pixels
        EXPECT_EQ(trace.bitmaps[0].place.left, at);
        EXPECT_EQ(trace.bitmaps[0].place.top, at);
        EXPECT_EQ(trace.bitmaps[0].place.right - trace.bitmaps[0].place.left, 32);
    }
    // The icons follow the page's icon order.
    const WORD reordered[7] = {5, 0, 1, 2, 3, 4, 6};
    EXPECT_EQ(Ids(Draw(191, SubPageView{5, reordered}, ODA_DRAWENTIRE, 0, 40, 40)),
              std::vector<int>{13045});
}

TEST_F(Items, SupportButtons) {
    struct Case {
        UINT id, action, state;
        int bitmap, style, left;
    } cases[] = {
        {468, ODA_DRAWENTIRE, 0, 13102, 5, 6},
        {468, ODA_DRAWENTIRE, ODS_DISABLED, 13108, 5, 6},
        {469, ODA_DRAWENTIRE, ODS_FOCUS, 13103, 6, 6},
        {470, ODA_SELECT, ODS_SELECTED | ODS_FOCUS, 13104, 7, 7},
        {471, ODA_SELECT, ODS_SELECTED, 13105, 6, 6},
    };
    for (const Case& c : cases) {
        const DrawTrace trace = Draw(c.id, {}, c.action, c.state, 60, 60);
        EXPECT_EQ(Ids(trace), std::vector<int>{c.bitmap}) << c.id;
        EXPECT_EQ(Styles(trace), std::vector<int>{c.style}) << c.id;
        ASSERT_FALSE(trace.bitmaps.empty());
        EXPECT_EQ(trace.bitmaps[0].place.left, c.left) << c.id;
    }
}

// The dashed item: five strokes and four gaps of one length, centred; the solid item
// one stroke of the same span rule.
TEST(BorderLines, DashesAndSolidLine) {
    for (const UINT itemId : {0u, 1u}) {
        Canvas canvas(100, 16);
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_COMBOBOX;
        item.CtlID = 174;
        item.itemID = itemId;
        item.itemAction = ODA_DRAWENTIRE;
        item.hDC = canvas.dc();
        item.rcItem = RECT{0, 0, 100, 16};
        DrawBorderLineItem(item);
        std::string row;
        for (int x = 0; x < 100; ++x)
            row += canvas.At(x, 8) == RGB(0, 0, 0) ? '#' : '.';
        // (100 - 6) / 9 = 10 for five strokes, pattern 90 wide from 5; one stroke 94 wide
        // from 3.
        std::string expected(100, '.');
        if (itemId == 0) {
            expected.replace(3, 94, std::string(94, '#'));
        } else {
            for (int i = 0; i < 5; ++i)
                expected.replace(5 + 20 * i, 10, std::string(10, '#'));
        }
        EXPECT_EQ(row, expected) << itemId;
        EXPECT_EQ(canvas.At(50, 2), GetSysColor(COLOR_WINDOW));
    }
    // Selected: highlight fill, white ink; disabled: light grey ink.
    Canvas canvas(100, 16);
    DRAWITEMSTRUCT item{};
    item.itemID = 0;
    item.itemState = ODS_SELECTED;
    item.hDC = canvas.dc();
    item.rcItem = RECT{0, 0, 100, 16};
    DrawBorderLineItem(item);
    EXPECT_EQ(canvas.At(50, 8), RGB(255, 255, 255));
    EXPECT_EQ(canvas.At(50, 2), GetSysColor(COLOR_HIGHLIGHT));
    item.itemState = ODS_SELECTED | ODS_DISABLED;
    DrawBorderLineItem(item);
    EXPECT_EQ(canvas.At(50, 8), RGB(0xC0, 0xC0, 0xC0));
}

TEST_F(Items, PreviewAtSixtyPercentCoversSixtyPercentAtTheEffectsAnchor) {
    settings().priv.scalingMode = 2;
    settings().priv.scalePercent = 60;
    // A 102 x 152 item: the area is 100 x 150, the image 60 x 90.
    struct Case {
        BYTE effects;
        RECT place;
        int id;
    } cases[] = {
        {0, {0, 0, 60, 90}, 13114},
        {1, {40, 0, 100, 90}, 13115},
        {2, {40, 60, 100, 150}, 13116},
        {3, {0, 60, 60, 150}, 13117},
    };
    for (const Case& c : cases) {
        settings().priv.printEffects = c.effects;
        settings().dm.dmPaperWidth = 2100;
        settings().dm.dmPaperLength = 2970;
        const DrawTrace trace =
            Draw(203, SubPageView{kPageSettingKind, nullptr}, ODA_DRAWENTIRE, 0, 102, 152);
        ASSERT_EQ(trace.bitmaps.size(), 1u);
        EXPECT_EQ(trace.bitmaps[0].id, c.id);
        EXPECT_TRUE(EqualRect(&trace.bitmaps[0].place, &c.place)) << int(c.effects);
    }
    // Without free scaling the image fills the area; a landscape sheet lies.
    settings().priv.scalingMode = 0;
    settings().priv.printEffects = 0;
    settings().dm.dmOrientation = 2;
    const DrawTrace whole =
        Draw(203, SubPageView{kPageSettingKind, nullptr}, ODA_DRAWENTIRE, 0, 102, 152);
    ASSERT_EQ(whole.bitmaps.size(), 1u);
    EXPECT_EQ(whole.bitmaps[0].id, 13056);
    const RECT area{0, 0, 100, 150};
    EXPECT_TRUE(EqualRect(&whole.bitmaps[0].place, &area));
}

TEST(PreviewGeometry, SheetInThePapersProportionsCentredInTheFrame) {
    const RECT frame{10, 20, 210, 170};  // 200 x 150
    const RECT upright = PreviewSheetRect(frame, SIZE{2100, 2970});
    EXPECT_EQ(upright.bottom - upright.top, 142);  // 95 % of 150
    EXPECT_EQ(upright.right - upright.left, 142 * 2100 / 2970);
    EXPECT_EQ(upright.top, 20 + (150 - 142) / 2);
    EXPECT_EQ(upright.left, 10 + (200 - 100) / 2);
    const RECT lying = PreviewSheetRect(frame, SIZE{2970, 2100});
    EXPECT_EQ(lying.right - lying.left, 190);
    EXPECT_EQ(lying.bottom - lying.top, 190 * 2100 / 2970);
}

}  // namespace
