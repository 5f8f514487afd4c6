// What the display shows is what a snapshot shows: the sample dialog in a real
// window on an X server of the test's own, grabbed from the X server and compared
// pixel by pixel with the snapshot the script takes of it.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/image.h"
#include "temp_root.h"
#include "wait_until.h"
#include "x_server.h"

namespace {

class ScreenMatch : public testing_support::TempRootTest {};

// Pixels of `shown` unlike `taken`; every one when the sizes differ.
std::size_t Differing(const ppdui::Image& shown, const ppdui::Image& taken) {
    if (shown.width != taken.width || shown.height != taken.height) return taken.pixels.size() + 1;
    std::size_t differ = 0;
    for (std::size_t i = 0; i < taken.pixels.size(); ++i)
        differ += (taken.pixels[i] & 0xFFFFFF) != shown.pixels[i];
    return differ;
}

TEST_F(ScreenMatch, DisplayShowsWhatTheSnapshotShows) {
    display_tests::XServer server;
    ASSERT_TRUE(server.Start()) << server.output();
    const auto snapshot = root() / "shown.png";
    const auto script = root() / "show.ui";
    // Text typed on the display must show too. The second dump says the snapshot is
    // written; the dialog then stays up until the test, done looking, clicks the box
    // the script checked.
    std::ofstream(script) << "dump\ntype 101 Office Laser\nclick 111\nsnapshot "
                          << snapshot.string() << "\ndump\nuntil "
                          << testing_support::kPatience.count() << " 111 checked 0\nkey escape\n";
    auto host = display_tests::StartHost(server, root(), {"ui", "show", script.string(), "--json"});
    ASSERT_NE(host.pid, 0);
    const auto dump = host.FirstDump();
    ASSERT_FALSE(dump.is_discarded());
    ASSERT_FALSE(host.NextDump().is_discarded()) << "no dump after the snapshot";

    std::ifstream in(snapshot, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    ppdui::Image taken;
    std::string error;
    ASSERT_TRUE(ppdui::DecodeImageFile(bytes, taken, &error)) << error;

    Display* display = XOpenDisplay(server.name().c_str());
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(display_tests::WaitForWindow(display)) << "the dialog never showed";
    // The display follows the dialog's pictures a moment later: looked at until it
    // shows the last. The edit's caret may blink between the two pictures; nothing
    // else may differ.
    ppdui::Image shown;
    std::size_t differ = 0;
    testing_support::WaitUntil([&] {
        differ = display_tests::GrabShownWindow(display, shown) ? Differing(shown, taken)
                                                                : bytes.size() + 1;
        return differ <= 40;
    });
    EXPECT_EQ(shown.width, taken.width);
    EXPECT_EQ(shown.height, taken.height);
    EXPECT_LE(differ, 40u) << differ << " of " << taken.pixels.size() << " pixels differ";

    int x = -1, y = -1;
    for (const auto& c : dump["controls"]) {
        if (c["id"] == 111) {
            x = dump["origin"][0].get<int>() + c["rect"][0].get<int>() + 6;
            y = dump["origin"][1].get<int>() +
                (c["rect"][1].get<int>() + c["rect"][3].get<int>()) / 2;
        }
    }
    ASSERT_GE(x, 0) << dump.dump();
    display_tests::ClickAt(display, x, y);
    const int code = host.Finish();
    XCloseDisplay(display);
    EXPECT_EQ(code, 0) << "the dialog did not end after the click at " << x << "," << y;
}

}  // namespace
