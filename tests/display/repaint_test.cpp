// Repainting after changes: what a window shows as painted, once the paint cycle has
// run, equals a full repaint of it after every show, hide, move, resize, raise,
// invalidation and destruction of a window on it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/display.h"
#include "platform/gdi.h"
#include "platform/ui_driver.h"
#include "platform/window.h"
#include "temp_root.h"

namespace {

// A window that fills its client area with the colour in its user data.
LRESULT CALLBACK BoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT r;
        GetClientRect(hwnd, &r);
        HBRUSH brush =
            CreateSolidBrush(static_cast<COLORREF>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)));
        FillRect(dc, &r, brush);
        DeleteObject(brush);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

class Repaint : public testing_support::TempRootTest {
  protected:
    void SetUp() override {
        TempRootTest::SetUp();
        WNDCLASSW wc{};
        wc.lpfnWndProc = BoxProc;
        wc.lpszClassName = u"RepaintBox";
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        RegisterClassW(&wc);
        top_ = Box(nullptr, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 100, 100, 300,
                   200, RGB(200, 200, 255));
        // Two overlapping children, `a_` below `b_`, and `c_` on its own.
        a_ = Box(top_, WS_CHILD | WS_VISIBLE, 10, 10, 100, 80, RGB(255, 0, 0));
        b_ = Box(top_, WS_CHILD | WS_VISIBLE, 60, 40, 100, 80, RGB(0, 160, 0));
        SetWindowPos(a_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        c_ = Box(top_, WS_CHILD | WS_VISIBLE, 200, 20, 60, 60, RGB(0, 0, 255));
        Settle();
        ppdui::Image full;
        ASSERT_TRUE(ppdui::display::WindowImage(top_, full));
    }
    void TearDown() override {
        DestroyWindow(top_);
        UnregisterClassW(u"RepaintBox", nullptr);
        TempRootTest::TearDown();
    }
    HWND Box(HWND parent, DWORD style, int x, int y, int cx, int cy, COLORREF colour) {
        HWND h = CreateWindowExW(0, u"RepaintBox", u"Repaint", style, x, y, cx, cy, parent, nullptr,
                                 nullptr, nullptr);
        SetWindowLongPtrW(h, GWLP_USERDATA, static_cast<LONG_PTR>(colour));
        return h;
    }
    static void Settle() { ppdui::ui::PumpMessages(); }
    // The pixels as painted that a full repaint paints otherwise.
    int Differing() {
        Settle();
        ppdui::Image painted, full;
        EXPECT_TRUE(ppdui::display::PaintedImage(top_, painted));
        EXPECT_TRUE(ppdui::display::WindowImage(top_, full));
        EXPECT_EQ(painted.pixels.size(), full.pixels.size());
        int n = 0;
        for (std::size_t i = 0; i < painted.pixels.size() && i < full.pixels.size(); ++i)
            n += painted.pixels[i] != full.pixels[i];
        return n;
    }
    HWND top_ = nullptr, a_ = nullptr, b_ = nullptr, c_ = nullptr;
};

TEST_F(Repaint, EveryChangeIsPaintedAsAFullRepaintWouldPaintIt) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"hiding a child", [&] { ShowWindow(c_, SW_HIDE); }},
        {"showing it again", [&] { ShowWindow(c_, SW_SHOW); }},
        {"moving a child",
         [&] { SetWindowPos(c_, nullptr, 150, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }},
        {"resizing a child",
         [&] { SetWindowPos(c_, nullptr, 0, 0, 30, 90, SWP_NOMOVE | SWP_NOZORDER); }},
        {"repainting the lower of two overlapping children",
         [&] { InvalidateRect(a_, nullptr, TRUE); }},
        {"raising the lower one",
         [&] { SetWindowPos(a_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }},
        {"a child in a child, repainted with its parent",
         [&] {
             Box(b_, WS_CHILD | WS_VISIBLE, 5, 5, 20, 20, RGB(250, 250, 0));
             InvalidateRect(b_, nullptr, TRUE);
         }},
        {"destroying a child", [&] { DestroyWindow(b_); }},
        {"resizing the window",
         [&] { SetWindowPos(top_, nullptr, 0, 0, 340, 260, SWP_NOMOVE | SWP_NOZORDER); }},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(Differing(), 0) << c.what;
    }
}

TEST_F(Repaint, AChangeNobodyInvalidatedShows) {
    SetWindowLongPtrW(c_, GWLP_USERDATA, static_cast<LONG_PTR>(RGB(0, 0, 0)));
    EXPECT_EQ(Differing(), 60 * 60) << "the new colour was never painted";
    SetWindowLongPtrW(c_, GWLP_USERDATA, static_cast<LONG_PTR>(RGB(1, 2, 3)));
    InvalidateRect(c_, nullptr, FALSE);
    EXPECT_EQ(Differing(), 0);
}

// A window owned by another (a dialog, a message box) draws wherever it lies on the
// screen, also where it reaches past its owner.
TEST_F(Repaint, AnOwnedWindowIsNotCutByItsOwner) {
    const COLORREF colour = RGB(0, 128, 128);
    HWND owned = Box(top_, WS_POPUP | WS_VISIBLE, 350, 250, 200, 120, colour);
    Settle();
    ppdui::Image image;
    ASSERT_TRUE(ppdui::display::WindowImage(owned, image));
    ASSERT_EQ(image.width * image.height, 200 * 120);
    // Its top left lies on the owner's client area, its bottom right outside it.
    const std::uint32_t painted = image.pixels[0];
    int other = 0;
    for (std::uint32_t p : image.pixels)
        other += p != painted;
    EXPECT_EQ(other, 0) << "the part outside the owner's client area was left unpainted";
    EXPECT_EQ(image.pixels.back(), painted);
    DestroyWindow(owned);
}

}  // namespace
