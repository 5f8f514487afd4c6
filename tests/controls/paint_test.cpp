// Painting of the spin control and the text panel on a memory context.
#include <gtest/gtest.h>

#include <string>

#include "controls/panel_control.h"
#include "controls/spin_paint.h"
#include "platform/syscolors.h"

using namespace controls;

namespace {

class Canvas {
  public:
    Canvas(int width, int height) {
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateBitmap(width, height, 1, 32, nullptr);
        old_ = SelectObject(dc_, bitmap_);
        RECT all{0, 0, width, height};
        HBRUSH b = CreateSolidBrush(RGB(0, 255, 0));
        FillRect(dc_, &all, b);
        DeleteObject(b);
    }
    ~Canvas() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    HDC dc() const { return dc_; }
    // Rows of a rectangle with one character per pixel: `mark` where the pixel has
    // `color`, '.' elsewhere.
    std::string Rows(RECT r, COLORREF color, char mark = '#') const {
        std::string s;
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x)
                s += GetPixel(dc_, x, y) == color ? mark : '.';
            s += '\n';
        }
        return s;
    }
    int Count(RECT r, COLORREF color) const {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += GetPixel(dc_, x, y) == color;
        return n;
    }
    int CountOther(RECT r, COLORREF color) const {
        return (r.right - r.left) * (r.bottom - r.top) - Count(r, color);
    }

  private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
};

constexpr COLORREF kArrow = RGB(200, 0, 0);
constexpr COLORREF kHighlight = RGB(0, 0, 200);

SpinState Spin(DWORD state) {
    SpinState spin;
    spin.style = kSpinVertical;
    spin.state = state;
    spin.colors.values[kArrowColor] = static_cast<LONG>(kArrow);
    spin.colors.values[kHighlightColor] = static_cast<LONG>(kHighlight);
    return spin;
}

// A 17 x 25 control: two buttons inside the frame, split by the divider on row 12,
// each with a seven-pixel triangle placed alike on either side of the divider,
// pointing up above and down below.
TEST(SpinPaint, FrameButtonsAndTriangles) {
    Canvas canvas(17, 25);
    const RECT client{0, 0, 17, 25};
    PaintSpin(canvas.dc(), client, Spin(0));
    const COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
    EXPECT_EQ(GetPixel(canvas.dc(), 0, 0), frame);
    EXPECT_EQ(GetPixel(canvas.dc(), 16, 24), frame);
    EXPECT_EQ(GetPixel(canvas.dc(), 8, 12), frame);  // the divider
    EXPECT_EQ(GetPixel(canvas.dc(), 1, 1), kHighlight);
    EXPECT_EQ(GetPixel(canvas.dc(), 2, 2), kHighlight);
    EXPECT_EQ(GetPixel(canvas.dc(), 15, 10), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(canvas.Rows(RECT{4, 3, 13, 10}, kArrow),
              ".........\n"
              "....#....\n"
              "...###...\n"
              "..#####..\n"
              ".#######.\n"
              ".........\n"
              ".........\n");
    EXPECT_EQ(canvas.Rows(RECT{4, 15, 13, 22}, kArrow),
              ".........\n"
              ".........\n"
              ".#######.\n"
              "..#####..\n"
              "...###...\n"
              "....#....\n"
              ".........\n");
}

// Pressed with the pointer inside: the button is flat and its triangle moves one
// pixel right and down; with the pointer outside it is drawn raised.
TEST(SpinPaint, PressedButtonIsFlatWithItsTriangleMoved) {
    Canvas pressed(17, 25), outside(17, 25);
    const RECT client{0, 0, 17, 25};
    PaintSpin(pressed.dc(), client, Spin(kSpinFirstPressed));
    PaintSpin(outside.dc(), client, Spin(kSpinFirstPressed | kSpinPointerOut));
    EXPECT_EQ(pressed.Count(RECT{1, 1, 16, 12}, kHighlight), 0);
    EXPECT_EQ(pressed.Rows(RECT{5, 5, 14, 9}, kArrow),
              "....#....\n"
              "...###...\n"
              "..#####..\n"
              ".#######.\n");
    EXPECT_GT(outside.Count(RECT{1, 1, 16, 12}, kHighlight), 0);
    // The lower button is untouched by the upper one's press.
    EXPECT_EQ(pressed.Rows(RECT{0, 13, 17, 25}, kArrow), outside.Rows(RECT{0, 13, 17, 25}, kArrow));
}

// Disabled: the triangles are outlines in the arrow colour with a highlight shadow,
// their inside left in the face colour.
TEST(SpinPaint, DisabledDrawsOutlines) {
    Canvas canvas(17, 25);
    PaintSpin(canvas.dc(), RECT{0, 0, 17, 25}, Spin(kSpinDisabled));
    EXPECT_EQ(canvas.Rows(RECT{4, 4, 13, 8}, kArrow),
              "....#....\n"
              "...#.#...\n"
              "..#...#..\n"
              ".#######.\n");
    EXPECT_EQ(GetPixel(canvas.dc(), 8, 5), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(GetPixel(canvas.dc(), 12, 8), kHighlight);
}

// The text panel: a sunken two-pixel edge inset by the frame width, and the text
// inside its margins.
TEST(PanelPaint, SunkenFrameAndTextInsideTheMargins) {
    Canvas canvas(120, 40);
    PanelState panel;
    panel.style = kPanelShowsText | kPanelRaised;
    panel.frameWidth = 2;
    const std::u16string hint = u"A hint that wraps onto a second line of the panel.";
    std::copy(hint.begin(), hint.end(), panel.text);
    PaintPanel(canvas.dc(), RECT{0, 0, 120, 40}, panel);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF white = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(GetPixel(canvas.dc(), 0, 0), face);
    EXPECT_EQ(GetPixel(canvas.dc(), 1, 1), face);
    EXPECT_EQ(GetPixel(canvas.dc(), 2, 2), shadow);
    EXPECT_EQ(GetPixel(canvas.dc(), 3, 3), shadow);
    EXPECT_EQ(GetPixel(canvas.dc(), 117, 37), white);
    EXPECT_EQ(GetPixel(canvas.dc(), 116, 36), white);
    // Text ink only inside x 9..110, y 7..35; some of it on the second line.
    EXPECT_EQ(canvas.CountOther(RECT{4, 4, 9, 36}, face), 0);
    EXPECT_EQ(canvas.CountOther(RECT{111, 4, 116, 36}, face), 0);
    EXPECT_EQ(canvas.CountOther(RECT{4, 4, 116, 7}, face), 0);
    EXPECT_GT(canvas.CountOther(RECT{9, 7, 111, 20}, face), 0);
    EXPECT_GT(canvas.CountOther(RECT{9, 21, 111, 36}, face), 0);
}

}  // namespace
