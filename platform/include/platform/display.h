// The display: every top-level window draws into its own raster; the host saves
// windows as PNG files or shows them on the machine's display through SDL2.
// Helpers of this platform for the host and tests, not calls of the platform it
// models.
#pragma once

#include <string>
#include <vector>

#include "platform/image.h"
#include "platform/types.h"

namespace ppdui::display {

// The visible top-level windows, the one on top first.
std::vector<HWND> VisibleTopLevel();
// Repaints a top-level window completely (frames included) and gives its pixels.
bool WindowImage(HWND top, Image& image);
// What a top-level window shows as last painted, without painting it again: its
// frames brought up to date as the display presents them.
bool PaintedImage(HWND top, Image& image);
// Every visible top-level window, composed as on a screen (the lowest first) and
// cropped to the area they cover.
bool ScreenImage(Image& image);
// Saves `WindowImage` of the window, or `ScreenImage` when hwnd is null.
bool Snapshot(HWND hwnd, const std::string& path, std::string* error);

// Shows the windows in real windows on the machine's display ($DISPLAY) until
// StopShowing; while it runs, every modal loop's wait feeds the display's mouse and
// keyboard into the platform.
bool StartShowing(std::string* error);
void StopShowing();
bool Showing();
// Brings the real windows up to date and handles the display's pending input,
// waiting up to `timeoutMs` for some; returns whether any arrived.
bool PumpDisplay(unsigned timeoutMs);

}  // namespace ppdui::display
