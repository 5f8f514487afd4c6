#include "memory_canvas.h"

#include <algorithm>

namespace gdi_test {

MemoryCanvas::MemoryCanvas(int width, int height, COLORREF fill)
    : width_(width), height_(height), fill_(fill) {
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateBitmap(width, height, 1, 32, nullptr);
    old_ = SelectObject(dc_, bitmap_);
    Clear();
}

MemoryCanvas::~MemoryCanvas() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

void MemoryCanvas::Clear() {
    HBRUSH b = CreateSolidBrush(fill_);
    RECT r{0, 0, width_, height_};
    FillRect(dc_, &r, b);
    DeleteObject(b);
}

std::string MemoryCanvas::Picture() const {
    std::string s;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x)
            s += At(x, y) == fill_ ? '.' : '#';
        s += '\n';
    }
    return s;
}

RECT MemoryCanvas::InkBounds() const {
    RECT r{width_, height_, 0, 0};
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (At(x, y) == fill_) continue;
            r.left = std::min<LONG>(r.left, x);
            r.top = std::min<LONG>(r.top, y);
            r.right = std::max<LONG>(r.right, x + 1);
            r.bottom = std::max<LONG>(r.bottom, y + 1);
        }
    }
    if (r.right <= r.left) r = RECT{0, 0, 0, 0};
    return r;
}

int MemoryCanvas::InkCount() const {
    int n = 0;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x)
            n += At(x, y) != fill_;
    }
    return n;
}

}  // namespace gdi_test
