// The sizes of the screen and of the parts of a window frame.
#pragma once

#include "platform/types.h"

namespace platform::window {

inline constexpr int kScreenWidth = 1024;
inline constexpr int kScreenHeight = 768;
inline constexpr int kTaskBar = 30;

// The screen windows are placed on: 1024 x 768 with a task bar below, unless the
// display that shows them tells its own size and free area.
struct Screen {
    int width = kScreenWidth;
    int height = kScreenHeight;
    RECT work{0, 0, kScreenWidth, kScreenHeight - kTaskBar};
};
Screen CurrentScreen();
void SetScreen(const Screen& screen);
inline constexpr int kCaption = 18;
inline constexpr int kScrollBar = 16;

}  // namespace platform::window
