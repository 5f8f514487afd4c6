#include "ui_paint_check.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/display.h"
#include "platform/text.h"
#include "platform/ui_driver.h"
#include "platform/window.h"

namespace host {
namespace {

std::string Caption(HWND h) {
    WCHAR text[256] = {};
    GetWindowTextW(h, text, 256);
    return ppdui::ToUtf8(text);
}

// Owner-drawn buttons last drawn for a focus or selection change: their owner may
// draw such a change otherwise than the whole item, so they are left out. In the
// window's own coordinates.
std::vector<RECT> DrawnForChange(HWND top) {
    struct Found {
        RECT origin;
        std::vector<RECT> rects;
    } found{};
    GetWindowRect(top, &found.origin);
    EnumChildWindows(
        top,
        [](HWND h, LPARAM p) {
            auto& f = *reinterpret_cast<Found*>(p);
            RECT r;
            if (IsWindowVisible(h) && ppdui::ui::OwnerDrawnForChange(h) && GetWindowRect(h, &r))
                f.rects.push_back(RECT{r.left - f.origin.left, r.top - f.origin.top,
                                       r.right - f.origin.left, r.bottom - f.origin.top});
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found.rects;
}

bool Inside(const std::vector<RECT>& rects, int x, int y) {
    return std::any_of(rects.begin(), rects.end(), [&](const RECT& r) {
        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
    });
}

}  // namespace

std::string CheckPaint() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
        DispatchMessageW(&msg);
    for (HWND top : ppdui::display::VisibleTopLevel()) {
        ppdui::Image painted, full;
        const std::vector<RECT> excepted = DrawnForChange(top);
        if (!ppdui::display::PaintedImage(top, painted) || !ppdui::display::WindowImage(top, full))
            continue;
        if (painted.width != full.width || painted.height != full.height)
            return "window \"" + Caption(top) + "\" was painted at " +
                   std::to_string(painted.width) + "x" + std::to_string(painted.height) + ", is " +
                   std::to_string(full.width) + "x" + std::to_string(full.height);
        long count = 0;
        int left = INT_MAX, top_ = INT_MAX, right = -1, bottom = -1;
        for (int y = 0; y < full.height; ++y)
            for (int x = 0; x < full.width; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * full.width + x;
                if (painted.pixels[i] == full.pixels[i] || Inside(excepted, x, y)) continue;
                ++count;
                left = std::min(left, x);
                top_ = std::min(top_, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        if (count)
            return "window \"" + Caption(top) + "\": " + std::to_string(count) +
                   " pixels as painted differ from a full repaint, in " + std::to_string(left) +
                   "," + std::to_string(top_) + " to " + std::to_string(right) + "," +
                   std::to_string(bottom);
    }
    return {};
}

}  // namespace host
