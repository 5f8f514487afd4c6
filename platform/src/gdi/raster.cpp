#include "gdi/raster.h"

#include <algorithm>

namespace ppdui::gdi {

void Raster::Allocate(int w, int h, std::uint32_t fill) {
    width = std::max(0, w);
    height = std::max(0, h);
    storage.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
    top = storage.data();
    stride = width;
}

void Raster::AllocateDib(int w, int h, bool bottomUp) {
    Allocate(w, h, 0);
    if (bottomUp && height > 0) {
        top = storage.data() + static_cast<std::ptrdiff_t>(height - 1) * width;
        stride = -width;
    }
}

}  // namespace ppdui::gdi
