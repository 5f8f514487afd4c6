// Bitmap files for watermarks: any bytes are refused or decoded into a block whose
// pixel rows are all inside it.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "stores/bitmap_file.h"

using namespace stores;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto bitmap = DecodeBitmapFile(std::span<const BYTE>(data, size));
    if (bitmap) {
        BITMAPINFOHEADER h;
        std::memcpy(&h, bitmap->block.data(), sizeof h);
        const unsigned long long rows = h.biHeight < 0
                                            ? -static_cast<long long>(h.biHeight)
                                            : static_cast<unsigned long long>(h.biHeight);
        const unsigned long long stride =
            ((static_cast<unsigned long long>(h.biBitCount) * h.biWidth / 8) + 3) / 4 * 4;
        if (sizeof h + 4ull * bitmap->colorCount + stride * rows > bitmap->block.size()) {
            __builtin_trap();
        }
    }
    return 0;
}
