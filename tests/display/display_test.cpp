// The display: snapshots of dialogs, and the SDL2 frontend on an X server of its own.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <cstdlib>
#include <string>

#include "platform/dialog.h"
#include "platform/dialog_source.h"
#include "platform/display.h"
#include "platform/gdi.h"
#include "platform/ui_driver.h"
#include "temp_root.h"
#include "wait_until.h"
#include "x_server.h"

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
    display_tests::XServer server;
    ASSERT_TRUE(server.Start()) << server.output();
    HWND dialog = OpenSample();
    ASSERT_NE(dialog, nullptr);
    std::string error;
    ASSERT_TRUE(display_tests::ShowOn(server, &error)) << error;
    auto pump = [] {
        ppdui::display::PumpDisplay(20);
        ppdui::ui::PumpMessages();
    };
    Display* x = XOpenDisplay(server.name().c_str());
    ASSERT_NE(x, nullptr);
    // The dialog's real window, drawn, before the click: a click before it is there
    // goes to the root.
    ASSERT_TRUE(testing_support::WaitUntil([&] {
        pump();
        return display_tests::WindowShown(x);
    })) << "the dialog never showed on the display";
    // Click the middle of the check box's mark with the X server's own pointer.
    RECT box{};
    GetWindowRect(GetDlgItem(dialog, kCheck), &box);
    display_tests::ClickAt(x, box.left + 6, (box.top + box.bottom) / 2);
    EXPECT_TRUE(testing_support::WaitUntil([&] {
        pump();
        return IsDlgButtonChecked(dialog, kCheck) == BST_CHECKED;
    }));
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
