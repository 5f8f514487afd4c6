// Helpers shared by the standard controls, and the messages they answer alike.
#include "controls/control_common.h"

#include <mutex>

#include "window/window_state.h"

namespace platform::controls {

// Gives the controls access to their window and parent, and the answers to messages they have in
// common. A control's procedure handles its own messages first and ends in ControlTail, where
// WM_PAINT asks the control's callback how to draw: through PaintControl, with a brush from the
// parent, or through an owner-draw function run between BeginPaint and EndPaint. The clipboard is
// a single string shared by the whole process.
DWORD StyleOf(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
}

int IdOf(HWND hwnd) {
    return static_cast<int>(GetWindowLongPtrW(hwnd, GWLP_ID));
}

bool InClient(HWND hwnd, POINT p) {
    RECT r;
    GetClientRect(hwnd, &r);
    return p.x >= 0 && p.y >= 0 && p.x < r.right && p.y < r.bottom;
}

// Copies the text while the lock is held, so the result is the caller's own and stays valid when
// the window changes; an unknown handle gives an empty string.
std::u16string WindowText(HWND hwnd) {
    std::lock_guard lock(window::Lock());
    window::Window* w = window::Find(hwnd);
    return w ? w->text : std::u16string();
}

std::u16string& Clipboard() {
    static std::u16string text;
    return text;
}

void Notify(HWND hwnd, WORD code) {
    HWND parent = GetParent(hwnd);
    if (parent)
        SendMessageW(parent, WM_COMMAND, MAKEWPARAM(IdOf(hwnd), code),
                     reinterpret_cast<LPARAM>(hwnd));
}

void DrawByParent(HWND hwnd, DRAWITEMSTRUCT& item) {
    item.CtlID = static_cast<UINT>(IdOf(hwnd));
    item.hwndItem = hwnd;
    if (!IsWindowEnabled(hwnd)) item.itemState |= ODS_DISABLED;
    if (HWND parent = GetParent(hwnd))
        SendMessageW(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

UINT MeasureByParent(HWND hwnd, UINT ctlType, UINT itemId, int height) {
    // The caller's height goes in as the default and comes back unchanged when there is no parent
    // or the parent leaves itemHeight alone.
    MEASUREITEMSTRUCT item{ctlType, static_cast<UINT>(IdOf(hwnd)), itemId,
                           0,       static_cast<UINT>(height),     0};
    if (HWND parent = GetParent(hwnd))
        SendMessageW(parent, WM_MEASUREITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
    return item.itemHeight;
}

LRESULT SetTextAndRedraw(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    LRESULT r = DefWindowProcW(hwnd, WM_SETTEXT, wParam, lParam);
    InvalidateRect(hwnd, nullptr, TRUE);
    return r;
}

// Frees nothing: the old handle goes back to the sender of the message, which decides what becomes
// of it.
LRESULT SwapImage(HWND hwnd, HANDLE& slot, HANDLE image) {
    HANDLE old = slot;
    slot = image;
    InvalidateRect(hwnd, nullptr, TRUE);
    return reinterpret_cast<LRESULT>(old);
}

void PaintControl(HWND hwnd, window::ControlKind kind, UINT ctlColorMessage) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (dc && window::Hooks().paintControl) {
        HBRUSH brush = nullptr;
        if (HWND parent = GetParent(hwnd))
            brush = reinterpret_cast<HBRUSH>(SendMessageW(parent, ctlColorMessage,
                                                          reinterpret_cast<WPARAM>(dc),
                                                          reinterpret_cast<LPARAM>(hwnd)));
        window::Hooks().paintControl(hwnd, dc, kind, brush);
    }
    // Runs even when no painter is installed, since the paint cycle has to be completed for the
    // window to count as validated.
    EndPaint(hwnd, &ps);
}

LRESULT ControlTail(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, HFONT* font,
                    ControlPaint (*paint)(HWND hwnd)) {
    switch (msg) {
        case WM_ENABLE:
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_SETFONT:
            if (!font) break;
            *font = reinterpret_cast<HFONT>(wParam);
            // For WM_SETFONT, lParam says whether to redraw at once.
            if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_GETFONT:
            if (!font) break;
            return reinterpret_cast<LRESULT>(*font);
        case WM_ERASEBKGND:
            return 1;  // the control draws its own background as it paints
        case WM_PAINT: {
            ControlPaint how = paint(hwnd);
            if (!how.ownerDraw) {
                PaintControl(hwnd, how.kind, how.ctlColorMessage);
                return 0;
            }
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            how.ownerDraw(hwnd, dc);
            EndPaint(hwnd, &ps);
            return 0;
        }
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace platform::controls
