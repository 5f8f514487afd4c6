// The seam between the window manager (behaviour) and the graphics side (pixels and
// the display). The window manager works without any of these hooks: painting then
// only validates, and waiting for input only waits for posted messages and timers.
#pragma once

#include "platform/types.h"

namespace platform::window {

// The standard control a window procedure asks to be painted.
// DroppedList: the pop-up list of a combo box, whose window data is the combo box.
enum class ControlKind { Button, Static, Edit, ListBox, ComboBox, ScrollBar, Dialog, DroppedList };

struct DisplayHooks {
    // A device context for the window's client area (or the whole window), and its release.
    HDC (*windowDc)(HWND hwnd, bool wholeWindow) = nullptr;
    void (*releaseDc)(HWND hwnd, HDC dc) = nullptr;
    // Narrows where a window context draws to `r` (BeginPaint's update rectangle); the
    // application's own clip stays.
    void (*limitClip)(HDC dc, const RECT& r) = nullptr;
    // Draws a standard control into `dc` from the control's state (controls/control_state.h),
    // with the background brush its parent answered to the WM_CTLCOLOR* message.
    void (*paintControl)(HWND hwnd, HDC dc, ControlKind kind, HBRUSH background) = nullptr;
    // The character position of an edit control under a point of its client area, as
    // its painter lays the text out with its font.
    int (*editPositionAt)(HWND hwnd, POINT at) = nullptr;
    // Fills the rectangle with the class background brush (WM_ERASEBKGND's default).
    void (*eraseBackground)(HWND hwnd, HDC dc, HBRUSH brush) = nullptr;
    // The font of a dialog template, with the dialog base units it gives (average
    // character width and height); without it dialogs use 6 and 13 and no font.
    HFONT(*dialogFont)
    (const WCHAR* face, WORD points, WORD weight, BYTE italic, int* baseX, int* baseY) = nullptr;
    // Waits up to `timeoutMs` for display input and feeds it into the platform's
    // input injection; returns whether anything arrived.
    bool (*waitForInput)(unsigned timeoutMs) = nullptr;
    // A window was created, moved, shown, hidden or destroyed.
    void (*windowChanged)(HWND hwnd) = nullptr;
};

void SetDisplayHooks(const DisplayHooks& hooks);
const DisplayHooks& Hooks();

}  // namespace platform::window
