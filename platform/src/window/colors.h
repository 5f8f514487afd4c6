// The system brushes come from the graphics side; until it is linked in, the
// window manager answers colour messages without a brush.
#pragma once

#include "platform/types.h"

extern "C" HBRUSH GetSysColorBrush(int index) __attribute__((weak));

namespace platform::window {

inline HBRUSH SystemBrush(int colorIndex) {
    return GetSysColorBrush ? GetSysColorBrush(colorIndex) : nullptr;
}

constexpr int kColorWindow = 5;
constexpr int kColorBtnFace = 15;

}  // namespace platform::window
