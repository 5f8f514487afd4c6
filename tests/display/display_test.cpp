// The display: snapshots of dialogs, and the SDL2 frontend on an X server of its own.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/dialog.h"
#include "platform/dialog_source.h"
#include "platform/display.h"
#include "platform/gdi.h"
#include "platform/ui_driver.h"
#include "temp_root.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define PPDUI_LSAN 1
#endif
#endif

extern char** environ;

namespace {

constexpr int kCheck = 101;

// A machine root of each test's own (top-level windows are announced in its store).
class OnScreen : public testing_support::TempRootTest {};

const char* kSample = R"(DIALOGEX 10, 10, 200, 90
STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE
CAPTION "Display test"
FONT 8, "MS Sans Serif"
BEGIN
    AUTOCHECKBOX "&Collate", 101, 10, 10, 80, 12
    DEFPUSHBUTTON "OK", 1, 140, 70, 50, 14
END
)";

INT_PTR CALLBACK Proc(HWND, UINT msg, WPARAM, LPARAM) {
    return msg == WM_INITDIALOG ? TRUE : FALSE;
}

HWND OpenSample() {
    std::string error;
    auto source = ppdui::ui::ParseDialogSource(kSample, &error);
    EXPECT_TRUE(source) << error;
    if (!source) return nullptr;
    std::vector<BYTE> bytes = ppdui::ui::BuildDialogTemplate(*source);
    return CreateDialogIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()),
                                      nullptr, Proc, 0);
}

// An X server of the test's own, stopped when the test ends.
class XServer {
  public:
    bool Start() {
        display_ = 90 + static_cast<int>(getpid() % 500);
        std::string name = ":" + std::to_string(display_);
        const char* argv[] = {"Xvfb",        name.c_str(), "-screen", "0",
                              "1024x768x24", "-nolisten",  "tcp",     nullptr};
        if (posix_spawnp(&pid_, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
            return false;
        std::string socket = "/tmp/.X11-unix/X" + std::to_string(display_);
        for (int i = 0; i < 100; ++i) {
            if (std::filesystem::exists(socket)) {
                setenv("DISPLAY", name.c_str(), 1);
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    ~XServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

  private:
    int display_ = 0;
    pid_t pid_ = 0;
};

TEST_F(OnScreen, SnapshotShowsTheDialog) {
    HWND dialog = OpenSample();
    ASSERT_NE(dialog, nullptr);
    ppdui::Image image;
    ASSERT_TRUE(ppdui::display::WindowImage(dialog, image));
    RECT r{};
    GetWindowRect(dialog, &r);
    EXPECT_EQ(image.width, r.right - r.left);
    // The caption bar is in the active caption colour, the body in the face colour.
    EXPECT_EQ(image.pixels[static_cast<std::size_t>(8 * image.width + image.width / 2)], 0x000080u);
    EXPECT_EQ(image.pixels[static_cast<std::size_t>((image.height - 6) * image.width + 6)],
              0xC0C0C0u);
    // PPDUI_SNAPSHOT_PNG names a file to keep the picture in.
    if (const char* keep = std::getenv("PPDUI_SNAPSHOT_PNG")) {
        std::string error;
        EXPECT_TRUE(ppdui::display::Snapshot(dialog, keep, &error)) << error;
    }
    DestroyWindow(dialog);
}

TEST_F(OnScreen, CheckBoxClickedThroughTheDisplay) {
    XServer server;
    ASSERT_TRUE(server.Start()) << "Xvfb did not start";
    HWND dialog = OpenSample();
    ASSERT_NE(dialog, nullptr);
    std::string error;
#ifdef PPDUI_LSAN
    // The display's system libraries keep allocations made while they start.
    __lsan_disable();
#endif
    bool started = ppdui::display::StartShowing(&error);
#ifdef PPDUI_LSAN
    __lsan_enable();
#endif
    ASSERT_TRUE(started) << error;
    for (int i = 0; i < 10; ++i) {
        ppdui::display::PumpDisplay(20);
        ppdui::ui::PumpMessages();
    }
    // Click the middle of the check box's mark with the X server's own pointer.
    RECT box{};
    GetWindowRect(GetDlgItem(dialog, kCheck), &box);
    Display* x = XOpenDisplay(nullptr);
    ASSERT_NE(x, nullptr);
    XTestFakeMotionEvent(x, -1, box.left + 6, (box.top + box.bottom) / 2, 0);
    XTestFakeButtonEvent(x, 1, True, 0);
    XTestFakeButtonEvent(x, 1, False, 0);
    XFlush(x);
    bool checked = false;
    for (int i = 0; i < 200 && !checked; ++i) {
        ppdui::display::PumpDisplay(20);
        ppdui::ui::PumpMessages();
        checked = IsDlgButtonChecked(dialog, kCheck) == BST_CHECKED;
    }
    EXPECT_TRUE(checked);
    XCloseDisplay(x);
    DestroyWindow(dialog);
    ppdui::display::PumpDisplay(0);
    ppdui::display::StopShowing();
    EXPECT_FALSE(ppdui::display::Showing());
}

}  // namespace

namespace {

// A window that paints its whole client area black whenever asked.
LRESULT CALLBACK BlackProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT all{0, 0, 1000, 1000};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

TEST_F(OnScreen, PaintingIsClippedToTheUpdateRegion) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = BlackProc;
    wc.lpszClassName = u"ClipTest";
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    RegisterClassW(&wc);
    HWND w = CreateWindowExW(0, u"ClipTest", u"", WS_POPUP | WS_VISIBLE, 100, 100, 40, 30, nullptr,
                             nullptr, nullptr, nullptr);
    ASSERT_NE(w, nullptr);
    ppdui::Image image;
    ASSERT_TRUE(ppdui::display::WindowImage(w, image));  // all black after a full repaint
    // Whiten through a window context, then let only a part be repainted.
    HDC dc = GetDC(w);
    RECT all{0, 0, 40, 30};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(w, dc);
    RECT part{10, 5, 20, 15};
    InvalidateRect(w, &part, FALSE);
    UpdateWindow(w);
    HDC check = GetDC(w);
    EXPECT_EQ(GetPixel(check, 10, 5), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(check, 19, 14), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(check, 20, 14), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(check, 9, 5), RGB(255, 255, 255));
    ReleaseDC(w, check);
    DestroyWindow(w);
}

}  // namespace
