// A tour of the document sheet on a real display, by the X server's pointer only:
// every page, every Advanced icon, the About box opened and closed, the window
// dragged by its caption and closed with its close box. After each step the X
// server's framebuffer must show what a headless run of the same steps gives as the
// full repaint of that state. Once on the bare X server, where nothing places, focuses
// or grabs anything in between, and once under a window manager, as a person uses it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/image.h"
#include "temp_root.h"
#include "wait_until.h"
#include "x_server.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Placed {
    Window window = 0;
    RECT rect{};  // on the screen
};

// The viewable window (at any depth) of exactly this size, as it lies on the screen.
bool FindBySize(Display* display, Window under, int width, int height, Placed* found) {
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, under, &root, &parent, &children, &count)) return false;
    bool hit = false;
    for (unsigned k = count; k-- > 0 && !hit;) {  // the topmost first
        XWindowAttributes a;
        if (!XGetWindowAttributes(display, children[k], &a) || a.map_state != IsViewable) continue;
        if (a.width == width && a.height == height) {
            int x = 0, y = 0;
            Window child;
            XTranslateCoordinates(display, children[k], root, 0, 0, &x, &y, &child);
            *found = Placed{children[k], RECT{x, y, x + width, y + height}};
            hit = true;
        } else {
            hit = FindBySize(display, children[k], width, height, found);
        }
    }
    if (children) XFree(children);
    return hit;
}

// The screen's pixels in a rectangle, as the X server holds them.
bool Grab(Display* display, const RECT& r, ppdui::Image& image) {
    XImage* shot = XGetImage(display, DefaultRootWindow(display), r.left, r.top,
                             static_cast<unsigned>(r.right - r.left),
                             static_cast<unsigned>(r.bottom - r.top), AllPlanes, ZPixmap);
    if (!shot) return false;
    image.width = shot->width;
    image.height = shot->height;
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.pixels[static_cast<std::size_t>(y) * image.width + x] =
                static_cast<std::uint32_t>(XGetPixel(shot, x, y) & 0xFFFFFF);
    XDestroyImage(shot);
    return true;
}

int Differing(const ppdui::Image& a, const ppdui::Image& b) {
    if (a.width != b.width || a.height != b.height) return -1;
    int n = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        n += a.pixels[i] != b.pixels[i];
    return n;
}

void MoveTo(Display* display, int x, int y) {
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XFlush(display);
}

void Press(Display* display, bool down) {
    XTestFakeButtonEvent(display, 1, down ? True : False, CurrentTime);
    XFlush(display);
}

void Click(Display* display, POINT p) {
    MoveTo(display, p.x, p.y);
    // The host hears the pointer arrive before the button (a real hand moves first).
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    Press(display, true);
    // A hand holds the button a moment.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    Press(display, false);
}

// A step of the tour: what the headless script does, and where on the headless screen
// the pointer clicks for it (nothing for the first look).
struct Step {
    std::string name;
    std::string line;
    POINT at{-1, -1};
};

class Tour : public testing_support::TempRootTest, public testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        TempRootTest::SetUp();
        std::string out;
        ASSERT_EQ(testing_support::RunHost(root(), {"machine", "set", "admin", "yes"}, &out), 0);
        ASSERT_EQ(
            testing_support::RunHost(root(),
                                     {"printer", "add", "Demo", "--ppd",
                                      std::string(PPDUI_SOURCE_DIR) + "/host/demo/CV7350.PPD"},
                                     &out),
            0)
            << out;
    }
    // Runs the lines headless with a dump and a snapshot of the window in front after
    // each; the dumps.
    nlohmann::json Headless(const std::vector<std::string>& lines) {
        std::ofstream script(root() / "headless.ui");
        for (std::size_t i = 0; i < lines.size(); ++i)
            script << lines[i] << "\nwait 400\ndump\nsnapshot " << Shot(i) << "\n";
        script.close();
        std::string out;
        EXPECT_EQ(
            testing_support::RunHost(
                root(), {"sheet", "Demo", "--json", "--script", (root() / "headless.ui").string()},
                &out),
            0)
            << out;
        return nlohmann::json::parse(out, nullptr, false)["dumps"];
    }
    std::string Shot(std::size_t i) const {
        return (root() / ("headless-" + std::to_string(i) + ".png")).string();
    }
};

// The middle of a dumped control or tab by its text, on the headless screen.
POINT MiddleOf(const nlohmann::json& dump, const std::string& key, const std::string& text) {
    const auto& list = key == "tabs" ? dump["sheet"]["tabs"] : dump["controls"];
    for (const auto& c : list) {
        if (c["text"] != text) continue;
        const auto& r = c["rect"];
        return POINT{dump["origin"][0].get<int>() + (r[0].get<int>() + r[2].get<int>()) / 2,
                     dump["origin"][1].get<int>() + (r[1].get<int>() + r[3].get<int>()) / 2};
    }
    return POINT{-1, -1};
}

TEST_P(Tour, EveryStepShowsWhatTheHeadlessRepaintShows) {
    display_tests::XServer server;
    if (!server.Start()) GTEST_SKIP() << server.output();
    if (GetParam()) {
        ASSERT_TRUE(server.StartWindowManager()) << server.output();
    }
    Display* display = XOpenDisplay(server.name().c_str());
    ASSERT_NE(display, nullptr);
    // Closed before the server goes, whatever step fails.
    const std::unique_ptr<Display, int (*)(Display*)> closeDisplay(display, XCloseDisplay);

    // The headless run first: its dumps say where to click.
    std::vector<Step> steps{{"Basic", "# the sheet as it opens"}};
    const std::vector<std::string> tabs{"Advanced", "Accessories", "Support", "Basic"};
    std::vector<std::string> lines{steps[0].line};
    lines.push_back("page Advanced");
    for (int icon = 2; icon <= 6; ++icon)
        lines.push_back("click kIcon" + std::to_string(icon) + "Button");
    lines.insert(lines.end(), {"click kIcon1Button", "page Accessories", "page Support",
                               "page Basic", "click kAboutButton", "ok"});
    const nlohmann::json dumps = Headless(lines);
    ASSERT_EQ(dumps.size(), lines.size());
    // Where each line clicks, from the dump of the state before it.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const nlohmann::json& before = dumps[i - 1];
        const std::string& line = lines[i];
        POINT at{-1, -1};
        if (line.rfind("page ", 0) == 0) {
            at = MiddleOf(before, "tabs", line.substr(5));
        } else if (line == "ok") {
            at = MiddleOf(before, "controls", "OK");
        } else {
            const int icon = line.rfind("click kIcon", 0) == 0 ? line[11] - '0' : 0;
            for (const auto& c : before["controls"]) {
                const bool wanted = icon ? c["id"] == 190 + icon : c["text"] == "A&bout";
                if (!wanted) continue;
                const auto& r = c["rect"];
                at =
                    POINT{before["origin"][0].get<int>() + (r[0].get<int>() + r[2].get<int>()) / 2,
                          before["origin"][1].get<int>() + (r[1].get<int>() + r[3].get<int>()) / 2};
            }
        }
        ASSERT_GE(at.x, 0) << "nothing to click for '" << line << "'";
        steps.push_back(Step{line, line, at});
    }

    // On the display the script only tells where the page lies: once as it opens and
    // again once a window manager had the time to place the window.
    std::ofstream(root() / "show.ui") << "dump\nwait 500\ndump\n";
    auto host = display_tests::StartHost(
        server, root(),
        {"sheet", "Demo", "--show", "--json", "--script", (root() / "show.ui").string()});
    ASSERT_NE(host.pid, 0);
    // A host left on the display by a failed step is ended with the test.
    struct EndHost {
        display_tests::ShownHost& host;
        bool finished = false;
        ~EndHost() {
            if (finished) return;
            kill(host.pid, SIGTERM);
            host.Finish();
        }
    } endHost{host};
    ASSERT_FALSE(host.FirstDump().is_discarded());

    // Waits until the window of the headless snapshot's size shows its pixels.
    Placed sheet;
    SIZE sheetSize{};
    auto Shows = [&](std::size_t i, const std::string& what) {
        ppdui::Image want;
        std::ifstream file(Shot(i), std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                              std::istreambuf_iterator<char>());
        std::string error;
        ASSERT_TRUE(ppdui::DecodeImageFile(bytes, want, &error)) << Shot(i) << ": " << error;
        ppdui::Image got;
        Placed at;
        int diff = -1;
        for (auto end = Clock::now() + std::chrono::seconds(15); Clock::now() < end;) {
            if (FindBySize(display, DefaultRootWindow(display), want.width, want.height, &at) &&
                Grab(display, at.rect, got) && (diff = Differing(got, want)) == 0)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (diff != 0) {
            ppdui::WritePng((root() / "shown.png").string(), got, nullptr);
            ppdui::Image screen;
            const Screen* s = DefaultScreenOfDisplay(display);
            if (Grab(display, RECT{0, 0, s->width, s->height}, screen))
                ppdui::WritePng((root() / "screen.png").string(), screen, nullptr);
        }
        ASSERT_EQ(diff, 0) << what << ": the screen differs from " << Shot(i)
                           << " (see shown.png and screen.png in " << root() << ")";
        if (i == 0 || (want.width == sheetSize.cx && want.height == sheetSize.cy)) {
            sheet = at;  // the sheet, not the About box
            sheetSize = SIZE{want.width, want.height};
        }
    };

    ASSERT_NO_FATAL_FAILURE(Shows(0, "the sheet as it opens"));
    const nlohmann::json shown = host.NextDump();
    ASSERT_FALSE(shown.is_discarded());
    // The display centres the sheet on its own screen: the same layout, moved.
    const POINT offset{shown["origin"][0].get<int>() - dumps[0]["origin"][0].get<int>(),
                       shown["origin"][1].get<int>() - dumps[0]["origin"][1].get<int>()};
    for (std::size_t i = 1; i < steps.size(); ++i) {
        Click(display, POINT{steps[i].at.x + offset.x, steps[i].at.y + offset.y});
        ASSERT_NO_FATAL_FAILURE(Shows(i, steps[i].name));
    }

    // Dragged by its caption, the sheet moves with the pointer and shows the same.
    const RECT before = sheet.rect;
    const POINT grip{before.left + 120, before.top + 10};
    MoveTo(display, grip.x, grip.y);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    Press(display, true);
    for (int k = 1; k <= 10; ++k) {
        MoveTo(display, grip.x - 12 * k, grip.y - 6 * k);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Press(display, false);
    // A slow host may still be following the pointer: the window is looked for where
    // the drag ends before anything else moves the pointer.
    const RECT dragged{before.left - 120, before.top - 60, before.right - 120, before.bottom - 60};
    EXPECT_TRUE(testing_support::WaitUntil([&] {
        Placed now;
        return FindBySize(display, DefaultRootWindow(display), sheetSize.cx, sheetSize.cy, &now) &&
               now.rect.left == dragged.left && now.rect.top == dragged.top;
    }));
    ASSERT_NO_FATAL_FAILURE(Shows(steps.size() - 1, "after the drag"));
    EXPECT_EQ(sheet.rect.left, before.left - 120);
    EXPECT_EQ(sheet.rect.top, before.top - 60);

    // The close box cancels the sheet: the host ends well.
    Click(display, POINT{sheet.rect.right - 12, sheet.rect.top + 11});
    endHost.finished = true;
    EXPECT_EQ(host.Finish(), 0);
}

INSTANTIATE_TEST_SUITE_P(Display, Tour, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& p) {
                             return p.param ? "UnderAWindowManager" : "Bare";
                         });

}  // namespace
