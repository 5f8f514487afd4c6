// Bitmap files for watermarks: any bytes are refused or decoded into a block that
// holds the whole colour table and every pixel row at the width drawing reads them
// with, and whose header says it is uncompressed.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "stores/bitmap_file.h"

using namespace stores;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto bitmap = DecodeBitmapFile(std::span<const BYTE>(data, size));
    if (bitmap) {
        BITMAPINFOHEADER h;
        if (bitmap->block.size() < sizeof h) __builtin_trap();
        std::memcpy(&h, bitmap->block.data(), sizeof h);
        const unsigned long long rows = h.biHeight < 0
                                            ? -static_cast<long long>(h.biHeight)
                                            : static_cast<unsigned long long>(h.biHeight);
        const unsigned long long stride =
            (static_cast<unsigned long long>(h.biBitCount) * static_cast<unsigned>(h.biWidth) +
             31) /
            32 * 4;
        if (h.biSize != sizeof h || h.biCompression != 0 || h.biWidth <= 0) __builtin_trap();
        if (sizeof h + 4ull * bitmap->colorCount + stride * rows > bitmap->block.size()) {
            __builtin_trap();
        }
    }
    return 0;
}
