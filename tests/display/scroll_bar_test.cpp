// The scroll bars of a list box's frame as painted: the horizontal one lies along
// the bottom edge with its arrows at its ends, not as a squeezed vertical bar.
#include <gtest/gtest.h>

#include "platform/controls.h"
#include "platform/display.h"
#include "platform/gdi.h"
#include "temp_root.h"

namespace {

class ScrollBars : public testing_support::TempRootTest {};

TEST_F(ScrollBars, ListBoxHorizontalBarRunsAlongTheBottom) {
    HWND top = CreateWindowExW(0, u"#32770", u"Bars", WS_POPUP | WS_VISIBLE, 10, 10, 260, 160,
                               nullptr, nullptr, nullptr, nullptr);
    HWND list = CreateWindowExW(WS_EX_CLIENTEDGE, u"ListBox", u"",
                                WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 20, 20, 200, 100,
                                top, nullptr, nullptr, nullptr);
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < 30; ++i)
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"a rather long entry"));
    SendMessageW(list, LB_SETHORIZONTALEXTENT, 1000, 0);
    ppdui::Image image;
    ASSERT_TRUE(ppdui::display::WindowImage(top, image));
    RECT outer{}, frame{};
    GetWindowRect(top, &frame);
    GetWindowRect(list, &outer);
    POINT client{0, 0};
    ClientToScreen(list, &client);
    RECT inside{};
    GetClientRect(list, &inside);
    // The bar's strip: below the client area, from its left edge to the vertical bar.
    const int x0 = client.x - frame.left, y0 = client.y - frame.top + inside.bottom;
    auto black = [&](int x) {
        int n = 0;
        for (int y = y0 + 2; y < y0 + 14; ++y)
            n += image.pixels[static_cast<std::size_t>(y * image.width + x)] == 0x000000u;
        return n;
    };
    EXPECT_GT(black(x0 + 7), 0) << "the left arrow at the strip's left end";
    EXPECT_EQ(black(x0 + inside.right / 2), 0) << "the track in the strip's middle";
    DestroyWindow(top);
}

}  // namespace
