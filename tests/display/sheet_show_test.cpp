// ppdui sheet --show: the document sheet of a fresh printer in a real window on an X
// server of the test's own; a click on the "Advanced" tab with the X server's
// pointer brings that page to the front, which the script, still running, sees.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "temp_root.h"
#include "wait_until.h"
#include "x_server.h"

namespace {

class SheetShow : public testing_support::TempRootTest {};

TEST_F(SheetShow, TabClickedOnTheDisplayChangesThePage) {
    display_tests::XServer server;
    ASSERT_TRUE(server.Start()) << server.output();
    std::string out;
    ASSERT_EQ(testing_support::RunHost(root(), {"machine", "set", "admin", "yes"}, &out), 0);
    ASSERT_EQ(testing_support::RunHost(root(),
                                       {"printer", "add", "Demo", "--ppd",
                                        std::string(PPDUI_SOURCE_DIR) + "/host/demo/CV7350.PPD"},
                                       &out),
              0)
        << out;
    auto script = root() / "show.ui";
    // The first icon is the Advanced page's own: it exists once that page is in front.
    std::ofstream(script) << "dump\nuntil " << testing_support::kPatience.count()
                          << " kIcon1Button visible 1\ncancel\n";
    auto host = display_tests::StartHost(
        server, root(), {"sheet", "Demo", "--show", "--json", "--script", script.string()});
    ASSERT_NE(host.pid, 0);

    // The Basic page's dump says where the sheet's tabs are.
    auto dump = host.FirstDump();
    ASSERT_FALSE(dump.is_discarded());
    int x = -1, y = -1;
    for (const auto& tab : dump["sheet"]["tabs"]) {
        if (tab["text"] == "Advanced") {
            x = dump["origin"][0].get<int>() +
                (tab["rect"][0].get<int>() + tab["rect"][2].get<int>()) / 2;
            y = dump["origin"][1].get<int>() +
                (tab["rect"][1].get<int>() + tab["rect"][3].get<int>()) / 2;
        }
    }
    ASSERT_GE(x, 0) << dump.dump();
    bool basic = false;
    for (const auto& c : dump["controls"])
        basic |= c["id"] == 169;  // the paper size label
    EXPECT_TRUE(basic) << "the sheet opens on Basic";

    Display* display = XOpenDisplay(server.name().c_str());
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(display_tests::WaitForWindow(display)) << "the sheet never showed on the display";
    display_tests::ClickAt(display, x, y);

    const int code = host.Finish();
    XCloseDisplay(display);
    EXPECT_EQ(code, 0) << "the Advanced page did not come to the front; clicked at " << x << ","
                       << y;
}

}  // namespace
