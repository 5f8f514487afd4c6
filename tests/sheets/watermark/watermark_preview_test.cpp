// The watermark preview's geometry: the rotation tables, where rotated text and a
// scaled bitmap go on the miniature paper, and the paper's place in its frame.
#include <gtest/gtest.h>

#include <cmath>

#include "sheets/watermark/watermark_preview.h"

namespace {

using namespace sheets;

TEST(WatermarkPreview, RotationComesFromTablesInStepsOfFive) {
    struct Case {
        int degrees;
        double c, s;
    };
    const Case cases[] = {
        {0, 1.0, 0.0},
        {90, 0.0, -1.0},
        {180, -1.0, 0.0},  // the tables' last entries
        {270, -0.0, 1.0},  // 90 with both factors negated
        {45, 0.707107, -0.707107},
        {47, 0.707107 - (0.707107 - 0.642788) * 0.4, -0.707107 - (-0.707107 + 0.766044) * 0.4},
        {181, -(1.0 - (1.0 - 0.996195) * 0.2), 0.087156 * 0.2},  // 1 degree, negated
        {330, 0.866025, 0.5},
    };
    for (const Case& c : cases) {
        const Rotation r = WatermarkRotation(c.degrees);
        EXPECT_NEAR(r.c, c.c, 1e-5) << c.degrees;
        EXPECT_NEAR(r.s, c.s, 1e-5) << c.degrees;
    }
    // Between table entries the factors are interpolated linearly, not computed.
    EXPECT_NE(TableRotation(47).c, std::cos(47 * 3.14159265358979 / 180));
}

TEST(WatermarkPreview, TurnedTextStaysCentredOnItsPoint) {
    const SIZE paper{100, 140};
    const SIZE text{40, 10};
    // Upright in the middle: the top-left corner is half the text off the centre.
    TextPlacement p = PlaceWatermarkText(paper, text, 0, 0, 0);
    EXPECT_EQ(p.origin.x, 30);
    EXPECT_EQ(p.origin.y, 65);
    EXPECT_EQ(p.bounds.right - p.bounds.left, 40);
    // Offsets move it by percent of half the paper, y upwards.
    p = PlaceWatermarkText(paper, text, 50, 50, 0);
    EXPECT_EQ(p.origin.x, 55);
    EXPECT_EQ(p.origin.y, 30);
    // Turned by 90, 180 and 270 degrees the box keeps its centre at (50, 70).
    for (int degrees : {90, 180, 270, 45}) {
        p = PlaceWatermarkText(paper, text, 0, 0, degrees);
        EXPECT_NEAR((p.bounds.left + p.bounds.right) / 2.0, 50, 1.5) << degrees;
        EXPECT_NEAR((p.bounds.top + p.bounds.bottom) / 2.0, 70, 1.5) << degrees;
    }
    p = PlaceWatermarkText(paper, text, 0, 0, 90);
    EXPECT_EQ(p.bounds.right - p.bounds.left, 10);  // standing up
    EXPECT_EQ(p.bounds.bottom - p.bounds.top, 40);
    EXPECT_EQ(p.origin.x, 45);  // reading upwards: the text starts at the bottom
    EXPECT_EQ(p.origin.y, 90);
}

TEST(WatermarkPreview, BitmapIsScaledByItsResolution) {
    BITMAPINFOHEADER h{};
    h.biSize = 40;
    h.biWidth = 144;
    h.biHeight = -72;       // top-down: the size is the same
    h.biXPelsPerMeter = 0;  // none stated: 72 dots per inch
    h.biYPelsPerMeter = 0;
    RECT r = PlaceWatermarkBitmap(SIZE{200, 300}, 0, 0, 10.0, 100, h);
    EXPECT_EQ(r.right - r.left, 20);  // 2 inches at 10 pixels per inch
    EXPECT_EQ(r.bottom - r.top, 10);
    EXPECT_EQ(r.left, 90);
    EXPECT_EQ(r.top, 145);
    h.biXPelsPerMeter = 5669;  // 144 dpi across, none stated down (72)
    r = PlaceWatermarkBitmap(SIZE{200, 300}, -100, 100, 10.0, 200, h);
    EXPECT_NEAR(r.right - r.left, 20, 1);
    EXPECT_NEAR(r.bottom - r.top, 20, 1);
    EXPECT_EQ((r.left + r.right) / 2, 0);
    EXPECT_EQ((r.top + r.bottom) / 2, 0);
}

TEST(WatermarkPreview, PaperTakesNinetyFivePercentOfItsFrame) {
    const RECT frame{10, 20, 110, 120};
    const PaperInches letter{8.5, 11.0};
    RECT r = PaperInFrame(frame, letter, false);
    EXPECT_EQ(r.bottom - r.top, 95);
    EXPECT_EQ(r.right - r.left, 73);
    EXPECT_EQ(r.left, 10 + (100 - 73) / 2);
    EXPECT_EQ(r.top, 22);
    r = PaperInFrame(frame, letter, true);
    EXPECT_EQ(r.right - r.left, 95);
    EXPECT_EQ(r.bottom - r.top, 73);
}

}  // namespace
