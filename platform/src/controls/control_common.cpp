// Helpers shared by the standard controls.
#include "controls/control_state.h"

namespace platform::controls {

DWORD StyleOf(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
}

int IdOf(HWND hwnd) {
    return static_cast<int>(GetWindowLongPtrW(hwnd, GWLP_ID));
}

void Notify(HWND hwnd, WORD code) {
    HWND parent = GetParent(hwnd);
    if (parent)
        SendMessageW(parent, WM_COMMAND, MAKEWPARAM(IdOf(hwnd), code),
                     reinterpret_cast<LPARAM>(hwnd));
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
    EndPaint(hwnd, &ps);
}

std::u16string WindowText(HWND hwnd) {
    std::lock_guard lock(window::Lock());
    window::Window* w = window::Find(hwnd);
    return w ? w->text : std::u16string();
}

std::u16string& Clipboard() {
    static std::u16string text;
    return text;
}

}  // namespace platform::controls
