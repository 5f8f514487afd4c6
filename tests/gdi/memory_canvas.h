// A memory device context with a 32-bit bitmap of its own, for drawing tests.
#pragma once

#include <string>

#include "platform/gdi.h"

namespace gdi_test {

class MemoryCanvas {
  public:
    MemoryCanvas(int width, int height, COLORREF fill = RGB(255, 255, 255));
    ~MemoryCanvas();
    MemoryCanvas(const MemoryCanvas&) = delete;
    MemoryCanvas& operator=(const MemoryCanvas&) = delete;

    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    int width() const { return width_; }
    int height() const { return height_; }
    COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }
    // One line per row: '.' for the fill colour, '#' for anything else.
    std::string Picture() const;
    // Bounds of the pixels that differ from the fill colour (empty when none).
    RECT InkBounds() const;
    int InkCount() const;
    void Clear();

  private:
    int width_, height_;
    COLORREF fill_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
};

}  // namespace gdi_test
