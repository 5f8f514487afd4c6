/*
 * Runs the panel window: creation allocates a PanelState and stores it in the window's extra data,
 * later messages fetch it from there, and WM_NCDESTROY frees it. Text, enable and show messages
 * change that state and painting draws from it. Messages that come before the state exists or
 * after it is gone go to the default procedure.
 */
#include "controls/panel_control.h"

#include <algorithm>

#include "controls/control_window.h"
#include "controls/range_text.h"

namespace controls {
namespace {

void Create(HWND hwnd, const CREATESTRUCTW& create) {
    auto* panel = new PanelState{};
    panel->notifyWindow = create.hwndParent;
    panel->style = static_cast<DWORD>(create.style) & 0xFFFF;
    const RangeText numbers =
        (panel->style & kPanelShowsText) ? ReadRangeText(create.lpszName) : RangeText{};
    // The fields count only as a set: "2,9" has just two, so it gives 0, 9 and 5.
    if (numbers.complete) {
        panel->frameWidth = numbers.first;
        panel->second = numbers.second;
        panel->third = numbers.third;
    } else {
        panel->frameWidth = 0;
        panel->second = 9;
        panel->third = 5;
    }
    panel->state = StateAtCreation(create.style);
    SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(panel));
}

// Keeps the first 255 characters, as the window's own text too.
LRESULT SetText(HWND hwnd, PanelState& panel, LPARAM lParam) {
    const auto* text = reinterpret_cast<LPCWSTR>(lParam);
    int length = 0;
    // A null text skips the copy and leaves the length at 0, which empties the panel.
    if (text) {
        while (length < kPanelTextLimit && text[length])
            ++length;
        std::copy_n(text, length, panel.text);
    }
    panel.text[length] = 0;
    DefWindowProcW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(panel.text));
    InvalidateRect(hwnd, nullptr, FALSE);
    return TRUE;
}

}  // namespace

LRESULT CALLBACK PanelWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) {
        Create(hwnd, *reinterpret_cast<const CREATESTRUCTW*>(lParam));
        return 0;
    }
    PanelState* panel = StateOf<PanelState>(hwnd);
    if (!panel) return DefWindowProcW(hwnd, msg, wParam, lParam);
    if (msg >= WM_USER) return 0;
    switch (msg) {
        case WM_NCDESTROY:
            // Cleared before the delete, so a message sent during the default handling finds no
            // state instead of a freed one.
            SetWindowLongPtrW(hwnd, 0, 0);
            delete panel;
            return DefWindowProcW(hwnd, msg, wParam, lParam);
        case WM_SETTEXT:
            return SetText(hwnd, *panel, lParam);
        case WM_PAINT:
            PaintWindow(hwnd, *panel, PaintPanel);
            return 0;
        case WM_ERASEBKGND:
            // Reports the background as erased, so no class brush flickers before PaintPanel
            // draws.
            return 1;
        case WM_ENABLE:
            FollowSwitch(panel->state, kPanelDisabled, wParam);
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_SHOWWINDOW:
            FollowSwitch(panel->state, kPanelHidden, wParam);
            return DefWindowProcW(hwnd, msg, wParam, lParam);
        default:
            return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

}  // namespace controls
