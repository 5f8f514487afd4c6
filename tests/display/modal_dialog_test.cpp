// A modal dialog on the display, on the bare X server and under a window manager:
// the About box opened from the sheet stays the active window when the sheet below
// it is clicked (its caption active, the sheet's not, the keyboard still its own),
// as the headless run of the same steps shows it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "demo_printer.h"
#include "platform/image.h"
#include "temp_root.h"
#include "wait_until.h"
#include "x_server.h"

namespace {

class ModalDialog : public testing_support::TempRootTest,
                    public testing::WithParamInterface<bool> {};

POINT MiddleOfControl(const nlohmann::json& dump, const std::string& text) {
    for (const auto& c : dump["controls"]) {
        if (c["text"] != text) continue;
        const auto& r = c["rect"];
        return POINT{dump["origin"][0].get<int>() + (r[0].get<int>() + r[2].get<int>()) / 2,
                     dump["origin"][1].get<int>() + (r[1].get<int>() + r[3].get<int>()) / 2};
    }
    return POINT{-1, -1};
}

bool ReadPicture(const std::filesystem::path& file, ppdui::Image& image) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    std::string error;
    return ppdui::DecodeImageFile(bytes, image, &error);
}

void Click(Display* display, POINT p) {
    display_tests::ClickAt(display, p.x, p.y);
}

TEST_P(ModalDialog, ClickingTheSheetBelowKeepsTheDialogActive) {
    display_tests::XServer server;
    ASSERT_TRUE(server.Start()) << server.output();
    if (GetParam()) {
        ASSERT_TRUE(server.StartWindowManager()) << server.output();
    }
    std::string out;
    ASSERT_TRUE(display_tests::AddDemoPrinter(root(), &out)) << out;

    // Headless: the About box open, then Tab in it; every window as composed.
    const auto opened = root() / "opened.png", tabbed = root() / "tabbed.png";
    std::ofstream(root() / "headless.ui")
        << "dump\nclick kAboutButton\nwait 400\ndump\nsnapshot " << opened.string()
        << " screen\nkey tab\nwait 400\nsnapshot " << tabbed.string() << " screen\n";
    ASSERT_EQ(testing_support::RunHost(
                  root(),
                  {"sheet", "Demo", "--json", "--script", (root() / "headless.ui").string()}, &out),
              0)
        << out;
    const auto dumps = nlohmann::json::parse(out, nullptr, false)["dumps"];
    ASSERT_EQ(dumps.size(), 2u) << out;
    const POINT about = MiddleOfControl(dumps[0], "A&bout");
    ASSERT_GE(about.x, 0);
    ppdui::Image wantOpened, wantTabbed;
    ASSERT_TRUE(ReadPicture(opened, wantOpened));
    ASSERT_TRUE(ReadPicture(tabbed, wantTabbed));

    std::ofstream(root() / "show.ui") << "dump\n";
    auto host = display_tests::StartHost(
        server, root(),
        {"sheet", "Demo", "--show", "--json", "--script", (root() / "show.ui").string()});
    ASSERT_NE(host.pid, 0);
    const nlohmann::json shown = host.FirstDump();
    ASSERT_FALSE(shown.is_discarded());
    const POINT offset{shown["origin"][0].get<int>() - dumps[0]["origin"][0].get<int>(),
                       shown["origin"][1].get<int>() - dumps[0]["origin"][1].get<int>()};
    Display* display = XOpenDisplay(server.name().c_str());
    ASSERT_NE(display, nullptr);
    const std::unique_ptr<Display, int (*)(Display*)> closeDisplay(display, XCloseDisplay);
    RECT placed{};
    const Window sheet = display_tests::WaitForWindowNamed(display, "Demo Properties", &placed);
    ASSERT_NE(sheet, 0u) << "the sheet never showed";
    // The sheet's area of the screen, the About box inside it, as the headless
    // composition shows it.
    auto Shows = [&](const ppdui::Image& want, const char* what) {
        ppdui::Image got;
        int diff = -1;
        testing_support::WaitUntil([&] {
            return display_tests::GrabScreen(display, placed, got) &&
                   (diff = display_tests::DifferingPixels(got, want)) == 0;
        });
        if (diff != 0) ppdui::WritePng((root() / "shown.png").string(), got, nullptr);
        EXPECT_EQ(diff, 0) << what << " (see shown.png in " << root() << ")";
    };

    Click(display, POINT{about.x + offset.x, about.y + offset.y});
    Shows(wantOpened, "the About box open above the sheet");
    // Left of the About box, on the sheet's page; then Tab, which only the About box
    // shows (its focus moves to the next button).
    const POINT below{dumps[1]["origin"][0].get<int>() - 40 + offset.x,
                      dumps[1]["origin"][1].get<int>() + 60 + offset.y};
    Click(display, below);
    display_tests::TypeKey(display, XK_Tab);
    Shows(wantTabbed, "after a click on the sheet below and Tab");

    // Escape closes the About box, then the sheet (cancelled): the host ends well.
    display_tests::TypeKey(display, XK_Escape);
    const std::string aboutCaption = dumps[1]["caption"].get<std::string>();
    EXPECT_TRUE(testing_support::WaitUntil([&] {
        RECT r{};
        const Window w =
            display_tests::FindWindowNamed(display, DefaultRootWindow(display), aboutCaption);
        return !w || !display_tests::PlaceOf(display, w, &r);
    })) << "the About box stays after Escape";
    // The sheet, active again, has the keyboard.
    EXPECT_TRUE(testing_support::WaitUntil([&] {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(display, &focus, &revert);
        return focus == sheet;
    })) << "the sheet does not get the keyboard back";
    display_tests::TypeKey(display, XK_Escape);
    EXPECT_EQ(host.Finish(), 0) << host.rest();
}

INSTANTIATE_TEST_SUITE_P(Display, ModalDialog, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& p) {
                             return p.param ? "UnderAWindowManager" : "Bare";
                         });

}  // namespace
