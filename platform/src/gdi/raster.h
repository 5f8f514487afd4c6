// A pixel raster: 32-bit pixels 0x00RRGGBB, rows top-down with a signed stride so
// that bottom-up device-independent sections can share their memory with it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace ppdui::gdi {

struct Raster {
    int width = 0;
    int height = 0;
    bool monochrome = false;  // pixels are only black (0) or white (0xFFFFFF)
    std::vector<std::uint32_t> storage;
    std::uint32_t* top = nullptr;  // first pixel of the top row
    std::ptrdiff_t stride = 0;     // pixels from one row to the next below it

    // A top-down raster of its own memory, filled with `fill`.
    void Allocate(int w, int h, std::uint32_t fill);
    // A bottom-up raster (positive DIB height) or top-down one over `storage`.
    void AllocateDib(int w, int h, bool bottomUp);

    std::uint32_t* Row(int y) { return top + y * stride; }
    const std::uint32_t* Row(int y) const { return top + y * stride; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// Colour conversions between COLORREF (0x00BBGGRR) and pixels (0x00RRGGBB).
inline std::uint32_t ToPixel(COLORREF c) {
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
inline COLORREF ToColorRef(std::uint32_t p) {
    return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
}
// The nearest of black and white, as a monochrome raster stores colours.
inline std::uint32_t ToMono(std::uint32_t p) {
    unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    return (r * 30 + g * 59 + b * 11) >= 12800 ? 0xFFFFFFu : 0u;
}

// The result of a ternary raster operation code (the high byte's low 8 bits of the
// operation) on pattern, source and destination bits.
inline std::uint32_t Rop3(unsigned code, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
    std::uint32_t r = 0;
    for (unsigned i = 0; i < 8; ++i) {
        if (code & (1u << i)) {
            r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
        }
    }
    return r & 0xFFFFFFu;
}
// The result of a binary raster operation (R2_*) of pen and destination.
inline std::uint32_t Rop2(int mode, std::uint32_t p, std::uint32_t d) {
    unsigned code = static_cast<unsigned>(mode - 1) & 15;
    std::uint32_t r = 0;
    for (unsigned i = 0; i < 4; ++i) {
        if (code & (1u << i)) r |= ((i & 2) ? p : ~p) & ((i & 1) ? d : ~d);
    }
    return r & 0xFFFFFFu;
}

}  // namespace ppdui::gdi
