// The shown sheet closed by someone other than its user: its window destroyed by
// another program, closed by the window manager, or the host's connection to the X
// server killed. Each closes it as the close command does: the sheet cancels and the
// host prints its result and ends well.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <fstream>
#include <memory>
#include <string>

#include "demo_printer.h"
#include "temp_root.h"
#include "wait_until.h"
#include "x_server.h"

namespace {

enum class How { kDestroyed, kClosedByManager, kKilled };

struct Case {
    const char* name;
    bool manager;  // under a window manager
    How how;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class ClosedFromOutside : public testing_support::TempRootTest,
                          public testing::WithParamInterface<Case> {};

TEST_P(ClosedFromOutside, TheSheetCancelsAndTheHostEndsWell) {
    const Case& c = GetParam();
    display_tests::XServer server;
    ASSERT_TRUE(server.Start()) << server.output();
    if (c.manager) {
        ASSERT_TRUE(server.StartWindowManager()) << server.output();
    }
    std::string out;
    ASSERT_TRUE(display_tests::AddDemoPrinter(root(), &out)) << out;
    auto host = display_tests::StartHost(server, root(), {"sheet", "Demo", "--show"});
    ASSERT_NE(host.pid, 0);
    Display* display = XOpenDisplay(server.name().c_str());
    ASSERT_NE(display, nullptr);
    const std::unique_ptr<Display, int (*)(Display*)> closeDisplay(display, XCloseDisplay);
    const Window sheet = display_tests::WaitForWindowNamed(display, "Demo Properties");
    ASSERT_NE(sheet, 0u) << "the sheet never showed";

    if (c.how == How::kDestroyed) {
        XDestroyWindow(display, sheet);
    } else if (c.how == How::kKilled) {
        // The host's connection closed by the server (what a window manager does to a
        // window that will not close): every window of it is gone at once.
        XKillClient(display, sheet);
    } else {
        // What a window manager sends when its close is chosen.
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = sheet;
        e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, sheet, False, NoEventMask, &e);
    }
    XSync(display, False);

    EXPECT_EQ(host.Finish(), 0) << host.rest();
    EXPECT_NE(host.rest().find("Cancel"), std::string::npos) << host.rest();
}

INSTANTIATE_TEST_SUITE_P(
    Display, ClosedFromOutside,
    testing::Values(Case{"DestroyedOnTheBareServer", false, How::kDestroyed},
                    Case{"DestroyedUnderAWindowManager", true, How::kDestroyed},
                    Case{"ClosedByTheWindowManager", true, How::kClosedByManager},
                    Case{"ItsConnectionKilled", true, How::kKilled}),
    [](const testing::TestParamInfo<Case>& p) { return p.param.name; });

}  // namespace
