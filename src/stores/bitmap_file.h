// The reader of bitmap (BMP) files for bitmap watermarks. A loaded bitmap is one
// block: the 40-byte information header, the colour table and the pixel rows,
// always uncompressed.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/types.h"

namespace stores {

struct LoadedBitmap {
    std::vector<BYTE> block;
    DWORD colorCount = 0;
};

// Decodes the bytes of a bitmap file; nothing when they are not a usable bitmap.
std::optional<LoadedBitmap> DecodeBitmapFile(std::span<const BYTE> file);

// Reads and decodes the file at path.
std::optional<LoadedBitmap> ReadBitmapFile(const std::u16string& path);

// The largest decoded pixel area accepted (bytes).
constexpr std::size_t kMaxBitmapPixels = 64u << 20;

}  // namespace stores
