// What the display shows is what a snapshot shows: the sample dialog in a real
// window on an X server of the test's own, grabbed from the X server and compared
// pixel by pixel with the snapshot the script takes of it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "platform/image.h"
#include "temp_root.h"
#include "x_server.h"

namespace {

class ScreenMatch : public testing_support::TempRootTest {};

TEST_F(ScreenMatch, DisplayShowsWhatTheSnapshotShows) {
    display_tests::XServer server;
    if (!server.Start()) GTEST_SKIP() << "Xvfb could not start: no X server to show windows on";
    const auto snapshot = root() / "shown.png";
    const auto script = root() / "show.ui";
    // Text typed on the display must show too; the dialog stays up while the test looks.
    std::ofstream(script) << "dump\ntype 101 Office Laser\nclick 111\nsnapshot "
                          << snapshot.string() << "\nwait 4000\nkey escape\n";
    auto host = display_tests::StartHost(server, root(), {"ui", "show", script.string(), "--json"});
    ASSERT_NE(host.pid, 0);
    ASSERT_FALSE(host.FirstDump().is_discarded());

    Display* display = XOpenDisplay(server.name().c_str());
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(display_tests::WaitForWindow(display)) << "the dialog never showed";
    for (int i = 0; i < 100 && !std::filesystem::exists(snapshot); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::this_thread::sleep_for(std::chrono::milliseconds(700));  // shown since
    ppdui::Image shown;
    ASSERT_TRUE(display_tests::GrabShownWindow(display, shown));
    XCloseDisplay(display);
    EXPECT_EQ(host.Finish(), 0);

    std::ifstream in(snapshot, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    ppdui::Image taken;
    std::string error;
    ASSERT_TRUE(ppdui::DecodeImageFile(bytes, taken, &error)) << error;
    ASSERT_EQ(shown.width, taken.width);
    ASSERT_EQ(shown.height, taken.height);
    std::size_t differ = 0;
    for (std::size_t i = 0; i < taken.pixels.size(); ++i)
        differ += (taken.pixels[i] & 0xFFFFFF) != shown.pixels[i];
    // The edit's caret may blink between the two pictures; nothing else may differ.
    EXPECT_LE(differ, 40u) << differ << " of " << taken.pixels.size() << " pixels differ";
}

}  // namespace
