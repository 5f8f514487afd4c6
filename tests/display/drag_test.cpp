// A drag by the caption, on the bare X server and under a window manager: the
// window follows the pointer, then the pointer outruns it and is released off it.
// The window ends where the pointer let go, and the next click (on the close box)
// still counts.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <memory>
#include <string>

#include "demo_printer.h"
#include "temp_root.h"
#include "wait_until.h"
#include "x_server.h"

namespace {

class FastDrag : public testing_support::TempRootTest, public testing::WithParamInterface<bool> {};

using display_tests::MovePointer;
using display_tests::PressButton;

TEST_P(FastDrag, TheWindowEndsWhereThePointerLetGoAndTheNextClickCounts) {
    display_tests::XServer server;
    ASSERT_TRUE(server.Start()) << server.output();
    if (GetParam()) {
        ASSERT_TRUE(server.StartWindowManager()) << server.output();
    }
    std::string out;
    ASSERT_TRUE(display_tests::AddDemoPrinter(root(), &out)) << out;
    auto host = display_tests::StartHost(server, root(), {"sheet", "Demo", "--show"});
    ASSERT_NE(host.pid, 0);
    Display* display = XOpenDisplay(server.name().c_str());
    ASSERT_NE(display, nullptr);
    const std::unique_ptr<Display, int (*)(Display*)> closeDisplay(display, XCloseDisplay);
    RECT before{};
    const Window sheet = display_tests::WaitForWindowNamed(display, "Demo Properties", &before);
    ASSERT_NE(sheet, 0u) << "the sheet never showed";

    // Pressed on the caption and moved: the window follows, and the pointer comes
    // back over it (where the display may let go of the pointer). Then at once far
    // above and to the left of the window and released there, before the window can
    // follow.
    const POINT grip{before.left + 120, before.top + 10};
    MovePointer(display, grip.x, grip.y);
    ASSERT_TRUE(testing_support::WaitUntil([&] {
        Window r, c;
        int rx = 0, ry = 0, wx = 0, wy = 0;
        unsigned mask = 0;
        XQueryPointer(display, DefaultRootWindow(display), &r, &c, &rx, &ry, &wx, &wy, &mask);
        return rx == grip.x && ry == grip.y;
    }));
    PressButton(display, true);
    MovePointer(display, grip.x - 40, grip.y - 50);
    RECT after{};
    EXPECT_TRUE(testing_support::WaitUntil([&] {
        return display_tests::PlaceOf(display, sheet, &after) && after.left == before.left - 40 &&
               after.top == before.top - 50;
    })) << "the window is at "
        << after.left << "," << after.top << " while held, not " << before.left - 40 << ","
        << before.top - 50;
    MovePointer(display, grip.x - 60, grip.y - 75);
    MovePointer(display, grip.x - 80, grip.y - 100);
    PressButton(display, false);
    EXPECT_TRUE(testing_support::WaitUntil([&] {
        return display_tests::PlaceOf(display, sheet, &after) && after.left == before.left - 80 &&
               after.top == before.top - 100;
    })) << "the window is at "
        << after.left << "," << after.top << ", not " << before.left - 80 << ","
        << before.top - 100;

    // The close box: the sheet cancels and the host ends well.
    display_tests::ClickAt(display, after.right - 12, after.top + 11);
    EXPECT_EQ(host.Finish(), 0) << host.rest();
    EXPECT_NE(host.rest().find("Cancel"), std::string::npos) << host.rest();
}

INSTANTIATE_TEST_SUITE_P(Display, FastDrag, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& p) {
                             return p.param ? "UnderAWindowManager" : "Bare";
                         });

}  // namespace
