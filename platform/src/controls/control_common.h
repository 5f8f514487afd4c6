// What the standard controls share: reading a control's window, telling and asking
// its parent, and the messages every control answers alike (enabling, the font, the
// background and the paint cycle), written once for all of them.
#pragma once

#include <string>

#include "internal/window_hooks.h"
#include "platform/controls.h"

namespace platform::controls {

DWORD StyleOf(HWND hwnd);
int IdOf(HWND hwnd);
// Whether a point in client coordinates lies inside the client area.
bool InClient(HWND hwnd, POINT p);
// The text of a window as stored by the default procedure.
std::u16string WindowText(HWND hwnd);
// A process-wide clipboard for cut, copy and paste of text.
std::u16string& Clipboard();

// WM_COMMAND with the notification code to the parent.
void Notify(HWND hwnd, WORD code);
// Has the parent draw an owner-drawn control or one of its items: fills in the
// control's id, its window and the disabled state, and sends WM_DRAWITEM.
void DrawByParent(HWND hwnd, DRAWITEMSTRUCT& item);
// Asks the parent the height of an owner-drawn control's items (item -1: the
// selection field of a combo box); 0 when the parent gives none.
UINT MeasureByParent(HWND hwnd, UINT ctlType, UINT itemId, int height);

// WM_SETTEXT through the default procedure, then a redraw with the new text.
LRESULT SetTextAndRedraw(HWND hwnd, WPARAM wParam, LPARAM lParam);
// Puts a new picture in `slot` (STM_SETIMAGE, BM_SETIMAGE) and returns the old one.
LRESULT SwapImage(HWND hwnd, HANDLE& slot, HANDLE image);

// How a control paints: by the painter of the graphics side as `kind`, with the
// brush its parent answers to `ctlColorMessage`, or, when `ownerDraw` is set, by
// its parent through that function during the paint cycle.
struct ControlPaint {
    window::ControlKind kind;
    UINT ctlColorMessage;
    void (*ownerDraw)(HWND hwnd, HDC dc) = nullptr;
};

// The paint cycle of a control the graphics side draws: the parent's colour
// answer, the painter, and validation.
void PaintControl(HWND hwnd, window::ControlKind kind, UINT ctlColorMessage);

// The end of every standard control's procedure: WM_ENABLE redraws, WM_SETFONT and
// WM_GETFONT keep the control's font (when `font` is given), the background is
// drawn with the control, WM_PAINT paints as `paint` says for the window; any
// other message goes to the default procedure.
LRESULT ControlTail(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, HFONT* font,
                    ControlPaint (*paint)(HWND hwnd));

}  // namespace platform::controls
