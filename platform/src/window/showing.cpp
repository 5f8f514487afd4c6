// Showing and hiding windows: visibility through the ancestors, and where the
// focus and activation go when a window is hidden.
#include "window/window_state.h"

namespace platform::window {

bool ReallyVisible(HWND hwnd) {
    std::lock_guard lock(Lock());
    for (Window* w = Find(hwnd); w; w = Find(w->parent))
        if (!(w->style & WS_VISIBLE)) return false;
    return Find(hwnd) != nullptr;
}

}  // namespace platform::window

using namespace platform::window;

extern "C" {

BOOL IsWindowVisible(HWND hwnd) {
    return ReallyVisible(hwnd) ? TRUE : FALSE;
}

BOOL ShowWindow(HWND hwnd, int command) {
    Window* w = Check(hwnd);
    if (!w) return FALSE;
    bool was = w->style & WS_VISIBLE;
    bool show = command != SW_HIDE;
    if (was == show) return was;
    Send(hwnd, WM_SHOWWINDOW, show, 0);
    if (!Find(hwnd)) return was;
    bool activate = show && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE &&
                    command != SW_SHOWMINIMIZED && command != SW_MINIMIZE;
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                     (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    w = Find(hwnd);
    if (!w) return was;
    bool topLevel = !(w->style & WS_CHILD);
    if (!show) {
        // Hiding the focus (or a window holding it) moves the focus to the parent;
        // hiding the active window activates another one.
        HWND focus = GetFocus();
        if (focus && (focus == hwnd || IsChild(hwnd, focus)))
            SetFocus(topLevel ? nullptr : w->parent);
        if (topLevel && GetActiveWindow() == hwnd) {
            HWND next = nullptr;
            for (HWND t : TopLevel())
                if (t != hwnd && ReallyVisible(t) && IsWindowEnabled(t)) {
                    next = t;
                    break;
                }
            SetActiveWindow(next);
        }
    } else if (topLevel && activate) {
        SetActiveWindow(hwnd);
    }
    return was;
}

}  // extern "C"
