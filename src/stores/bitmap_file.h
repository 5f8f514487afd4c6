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

// The largest bitmap file read or copied: the largest pixel area with room for the
// headers and a colour table. A longer file (or one that is not a plain file: a FIFO,
// a device) is refused before its bytes are read.
constexpr std::size_t kMaxBitmapFileBytes = kMaxBitmapPixels + (1u << 20);

// The bytes of a plain file of at most kMaxBitmapFileBytes; nothing otherwise.
std::optional<std::vector<BYTE>> ReadBitmapFileBytes(const std::u16string& path);

}  // namespace stores
