// A window's text, asked of the window's procedure.
#include "window/window_state.h"

using namespace platform::window;

extern "C" {

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
    if (!Check(hwnd)) return FALSE;
    return Send(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int GetWindowTextW(HWND hwnd, LPWSTR buffer, int size) {
    if (!Check(hwnd) || !buffer || size <= 0) return 0;
    buffer[0] = 0;
    return static_cast<int>(
        Send(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND hwnd) {
    if (!Check(hwnd)) return 0;
    return static_cast<int>(Send(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

}  // extern "C"
