// The module's own pictures: every bitmap of the pages at its size and depth, and the
// bitmap rule drawing them (transparent colour, missing bitmap).
#include <cstring>

#include "basics/resource_texts.h"
#include "drawing_fixture.h"
#include "platform/modules.h"
#include "platform/resources.h"
#include "sheets/drawing/module_bitmaps.h"

using namespace drawing_test;

namespace {

struct Size {
    int first, last;
    int width, height, depth;
};

// The pictures the pages draw, by size.
const Size kSizes[] = {
    {222, 222, 44, 36, 4},       {13022, 13022, 48, 48, 4},   {13108, 13108, 48, 48, 4},
    {13023, 13023, 36, 44, 4},   {13040, 13045, 32, 32, 4},   {13046, 13053, 80, 80, 4},
    {13066, 13085, 80, 80, 4},   {13054, 13055, 48, 32, 4},   {13056, 13059, 113, 81, 4},
    {13060, 13065, 128, 117, 4}, {13087, 13100, 130, 139, 4}, {13101, 13101, 193, 94, 4},
    {13102, 13107, 48, 48, 8},   {13114, 13117, 81, 113, 4},  {13118, 13118, 139, 241, 4},
    {13156, 13156, 139, 241, 4}, {13179, 13186, 139, 241, 4}, {13119, 13119, 119, 185, 4},
    {13120, 13120, 119, 201, 4}, {13121, 13121, 119, 217, 4}, {13124, 13124, 125, 126, 4},
    {13127, 13128, 112, 85, 4},  {13131, 13131, 78, 166, 4},  {13132, 13132, 119, 185, 4},
    {13133, 13133, 78, 198, 4},  {13135, 13135, 78, 214, 4},  {13136, 13136, 75, 144, 4},
    {13138, 13138, 95, 85, 4},   {13151, 13151, 24, 16, 4},   {13152, 13152, 280, 60, 4},
    {13153, 13153, 124, 205, 4}, {13154, 13154, 124, 221, 4}, {13155, 13155, 139, 225, 4},
    {13157, 13157, 149, 231, 4}, {13158, 13158, 149, 189, 4}, {13166, 13167, 133, 137, 4},
    {13168, 13168, 111, 141, 4}, {13122, 13122, 119, 217, 4}, {13123, 13123, 75, 144, 4},
    {13125, 13125, 139, 172, 4}, {13126, 13126, 112, 85, 4},  {13129, 13129, 125, 126, 4},
    {13130, 13130, 125, 144, 4}, {13134, 13134, 78, 214, 4},  {13137, 13137, 75, 144, 4},
    {13149, 13150, 139, 172, 4},
};

BITMAPINFOHEADER Header(int id) {
    BITMAPINFOHEADER h{};
    HMODULE self = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(self, MAKEINTRESOURCEW(id), RT_BITMAP);
    if (!found || SizeofResource(self, found) < sizeof h) return h;
    std::memcpy(&h, LockResource(LoadResource(self, found)), sizeof h);
    return h;
}

TEST(Art, EveryPictureAtItsSizeAndDepth) {
    int count = 0;
    for (const Size& s : kSizes) {
        for (int id = s.first; id <= s.last; ++id, ++count) {
            const BITMAPINFOHEADER h = Header(id);
            EXPECT_EQ(h.biWidth, s.width) << id;
            EXPECT_EQ(h.biHeight, s.height) << id;
            EXPECT_EQ(h.biBitCount, s.depth) << id;
        }
    }
    // The mailbox bins of both printer pictures, one height each.
    const int basic[10] = {65, 59, 54, 48, 42, 36, 30, 24, 18, 13};
    const int destination[10] = {107, 97, 88, 78, 69, 60, 50, 41, 32, 23};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Header(13139 + i).biHeight, basic[i]);
        EXPECT_EQ(Header(13139 + i).biWidth, 96);
        EXPECT_EQ(Header(13169 + i).biHeight, destination[i]);
        EXPECT_EQ(Header(13169 + i).biWidth, 110);
    }
    EXPECT_EQ(count, 117);
}

class BitmapRule : public DrawingTest {
  protected:
    void SetUp() override {
        HINSTANCE self = GetModuleHandleW(nullptr);
        basics::SetModuleHandles(self, self);
    }
    void TearDown() override { basics::SetModuleHandles(nullptr, nullptr); }
};

// Drawn onto red: the picture's magenta background leaves the red; the banner leaves
// out light grey instead; a bitmap the module lacks draws nothing.
TEST_F(BitmapRule, TransparentColoursAndMissingBitmaps) {
    const COLORREF red = RGB(255, 0, 0);
    struct Case {
        int id;
        bool found;
    } cases[] = {{13054, true}, {13152, true}, {13118, true}, {9999, false}};
    for (const Case& c : cases) {
        Canvas canvas(300, 260);
        HBRUSH brush = CreateSolidBrush(red);
        RECT all{0, 0, 300, 260};
        FillRect(canvas.dc(), &all, brush);
        DeleteObject(brush);
        sheets::DrawTrace trace;
        sheets::DrawModuleBitmap(canvas.dc(), c.id, 10, 10, &trace);
        ASSERT_EQ(trace.bitmaps.size(), 1u);
        EXPECT_EQ(trace.bitmaps[0].found, c.found) << c.id;
        int reds = 0, magenta = 0, silver = 0, other = 0;
        for (int y = 0; y < 260; ++y) {
            for (int x = 0; x < 300; ++x) {
                const COLORREF v = canvas.At(x, y);
                if (v == RGB(255, 0, 0)) {
                    ++reds;
                } else if (v == sheets::kTransparentColor) {
                    ++magenta;
                } else if (v == RGB(0xC0, 0xC0, 0xC0)) {
                    ++silver;
                } else {
                    ++other;
                }
            }
        }
        EXPECT_GT(reds, 0) << c.id;
        EXPECT_EQ(magenta, 0) << c.id;
        EXPECT_EQ(canvas.At(10, 10), red) << c.id;  // each picture's corner is transparent
        if (c.id == 13152) {
            EXPECT_EQ(silver, 0);
        }
        if (c.found) {
            EXPECT_GT(other, 0) << c.id;
        } else {
            EXPECT_EQ(other + silver, 0);
        }
    }
}

// Through the drawing operation the pictures of the tables are all found.
TEST_F(BitmapRule, PicturesOfThePagesAreFound) {
    settings().priv.installedOptions = 0x70F7;
    settings().dm.dmCopies = 3;
    for (const UINT id : {166u, 167u, 168u, 234u, 428u}) {
        const sheets::DrawTrace trace = Draw(id);
        ASSERT_FALSE(trace.bitmaps.empty()) << id;
        for (const sheets::DrawnBitmap& b : trace.bitmaps)
            EXPECT_TRUE(b.found) << b.id;
    }
}

}  // namespace
