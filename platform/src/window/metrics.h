// The sizes of the screen and of the parts of a window frame.
#pragma once

namespace platform::window {

inline constexpr int kScreenWidth = 1024;
inline constexpr int kScreenHeight = 768;
inline constexpr int kTaskBar = 30;
inline constexpr int kCaption = 18;
inline constexpr int kScrollBar = 16;

}  // namespace platform::window
