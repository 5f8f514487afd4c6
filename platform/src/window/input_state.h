// The input state of the window system: focus, activation, capture, the cursor,
// the key state, and the last button press (for double clicks).
#pragma once

#include <array>
#include <cstdint>

#include "platform/window.h"

namespace platform::window {

struct InputState {
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
    HCURSOR cursor = nullptr;
    POINT cursorPos{0, 0};
    std::array<BYTE, 256> async{};  // 0x80 down
    std::array<BYTE, 256> sync{};   // 0x80 down, 0x01 toggled
    // The last button press, for double clicks.
    HWND lastHwnd = nullptr;
    UINT lastButton = 0;
    std::uint64_t lastTime = 0;
    POINT lastPos{0, 0};
    bool lastWasDouble = false;
};

InputState& Input();
// Whether injected input holds a key or button down now.
bool Held(int vk);

}  // namespace platform::window
