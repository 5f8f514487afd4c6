// What the custom controls' window procedures share: the state behind the window's
// data, the disabled and hidden bits, and painting the client area from the state.
#pragma once

#include "platform/gdi.h"
#include "platform/window.h"

namespace controls {

// State bits both controls keep.
constexpr DWORD kControlDisabled = 0x01;
constexpr DWORD kControlHidden = 0x02;

template <typename State>
State* StateOf(HWND hwnd) {
    return reinterpret_cast<State*>(GetWindowLongPtrW(hwnd, 0));
}

inline DWORD StateAtCreation(LONG style) {
    DWORD state = 0;
    if (style & WS_DISABLED) state |= kControlDisabled;
    if (!(style & WS_VISIBLE)) state |= kControlHidden;
    return state;
}

// Sets or clears a state bit as an enable or show message says.
inline void FollowSwitch(DWORD& state, DWORD bit, WPARAM on) {
    state = on ? (state & ~bit) : (state | bit);
}

template <typename State>
void PaintWindow(HWND hwnd, const State& state, void (*paint)(HDC, const RECT&, const State&)) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (dc) {
        RECT client;
        GetClientRect(hwnd, &client);
        paint(dc, client, state);
    }
    EndPaint(hwnd, &ps);
}

}  // namespace controls
