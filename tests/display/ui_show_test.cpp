// ppdui ui show: the host's sample dialog in a real window on an X server of the
// test's own; the test clicks the "Collate" check box with the X server's pointer
// and the script, still running in the shown dialog, finds it checked.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "temp_root.h"
#include "x_server.h"

namespace {

class UiShow : public testing_support::TempRootTest {};

TEST_F(UiShow, CheckBoxClickedOnTheDisplayIsChecked) {
    display_tests::XServer server;
    if (!server.Start()) GTEST_SKIP() << "Xvfb could not start: no X server to show windows on";
    auto script = root() / "show.ui";
    std::ofstream(script) << "dump\nuntil 30000 111 checked 1\nkey escape\n";
    auto host = display_tests::StartHost(server, root(), {"ui", "show", script.string(), "--json"});
    ASSERT_NE(host.pid, 0);

    // The dump comes first: where the dialog and its check box are on the screen.
    auto dump = host.FirstDump();
    ASSERT_FALSE(dump.is_discarded());
    int x = -1, y = -1;
    for (const auto& c : dump["controls"]) {
        if (c["id"] == 111) {
            EXPECT_EQ(c["checked"], 0) << "the box starts unchecked";
            x = dump["origin"][0].get<int>() + c["rect"][0].get<int>() + 6;
            y = dump["origin"][1].get<int>() +
                (c["rect"][1].get<int>() + c["rect"][3].get<int>()) / 2;
        }
    }
    ASSERT_GE(x, 0) << dump.dump();

    // Once the dialog's real window is up, click the box with the X server's pointer.
    Display* display = XOpenDisplay(server.name().c_str());
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(display_tests::WaitForWindow(display)) << "the dialog never showed on the display";
    display_tests::ClickAt(display, x, y);

    // The script finds the box checked, then Escape closes the dialog and the program.
    const int code = host.Finish();
    XCloseDisplay(display);
    EXPECT_EQ(code, 0) << "the script's expect failed, or the program did not end; clicked at " << x
                       << "," << y;
}

}  // namespace
