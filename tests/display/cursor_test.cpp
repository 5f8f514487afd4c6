// The mouse cursor on the display: the display's arrow over a shown window, the wait
// cursor while the platform's cursor is the wait cursor, and the arrow again once it
// is not.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/ui_driver.h"
#include "platform/window.h"
#include "temp_root.h"
#include "wait_until.h"
#include "x_server.h"

namespace {

class WaitCursor : public testing_support::TempRootTest {};

// The cursor the X server shows now: its size, hot spot and pixels.
struct Sprite {
    int width = 0, height = 0, xhot = 0, yhot = 0;
    std::vector<unsigned long> pixels;
    bool operator==(const Sprite&) const = default;
};

Sprite ShownCursor(Display* display) {
    Sprite shape;
    if (XFixesCursorImage* image = XFixesGetCursorImage(display)) {
        shape = Sprite{image->width, image->height, image->xhot, image->yhot,
                       std::vector<unsigned long>(image->pixels,
                                                  image->pixels + image->width * image->height)};
        XFree(image);
    }
    return shape;
}

LRESULT CALLBACK PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

TEST_F(WaitCursor, TheWaitCursorShowsOnTheDisplay) {
    display_tests::XServer server;
    ASSERT_TRUE(server.Start()) << server.output();
    Display* x = XOpenDisplay(server.name().c_str());
    ASSERT_NE(x, nullptr);
    const std::unique_ptr<Display, int (*)(Display*)> closeDisplay(x, XCloseDisplay);
    int event = 0, error = 0;
    ASSERT_TRUE(XFixesQueryExtension(x, &event, &error)) << "the X server has no cursor images";

    WNDCLASSW wc{};
    wc.lpfnWndProc = PlainProc;
    wc.lpszClassName = u"CursorTest";
    RegisterClassW(&wc);
    HWND w = CreateWindowExW(0, u"CursorTest", u"Cursor", WS_POPUP | WS_VISIBLE, 100, 100, 200, 150,
                             nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(w, nullptr);
    std::string why;
    ASSERT_TRUE(display_tests::ShowOn(server, &why)) << why;
    auto pump = [] {
        ppdui::display::PumpDisplay(20);
        ppdui::ui::PumpMessages();
    };
    ASSERT_TRUE(testing_support::WaitUntil([&] {
        pump();
        return display_tests::WindowShown(x);
    })) << "the window never showed on the display";
    // The screen's own cursor, over no window.
    XWarpPointer(x, None, DefaultRootWindow(x), 0, 0, 0, 0, 700, 600);
    XSync(x, False);
    const Sprite screen = ShownCursor(x);
    RECT r{};
    GetWindowRect(w, &r);
    XWarpPointer(x, None, DefaultRootWindow(x), 0, 0, 0, 0, (r.left + r.right) / 2,
                 (r.top + r.bottom) / 2);
    XSync(x, False);

    // The arrow as the window shows: the display's cursor over it, not the screen's.
    Sprite arrow;
    EXPECT_TRUE(testing_support::WaitUntil([&] {
        pump();
        arrow = ShownCursor(x);
        return arrow.width > 1 && arrow != screen;
    })) << "no cursor of the display's own over the window";
    // The wait cursor: another shape (a theme's watch may be animated: any of its
    // frames), then the arrow again.
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    EXPECT_TRUE(testing_support::WaitUntil([&] {
        pump();
        const Sprite now = ShownCursor(x);
        return now.width > 1 && now != arrow && now != screen;
    })) << "no wait cursor over the window";
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    EXPECT_TRUE(testing_support::WaitUntil([&] {
        pump();
        return ShownCursor(x) == arrow;
    })) << "the arrow did not come back";

    DestroyWindow(w);
    ppdui::display::PumpDisplay(0);
    ppdui::display::StopShowing();
    UnregisterClassW(u"CursorTest", nullptr);
}

}  // namespace
