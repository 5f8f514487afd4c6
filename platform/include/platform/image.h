// Image files for the host, the resource compiler and tests: BMP and PNG files read
// into pixels, pixels packed as device-independent bitmaps, and PNG snapshots of
// bitmaps and device contexts. Helpers of this platform, not calls of the platform
// it models.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/types.h"

namespace ppdui {

// Pixels 0x00RRGGBB, rows top-down.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// A BMP (uncompressed) or PNG file's contents; false with a reason when unreadable.
bool DecodeImageFile(std::span<const std::uint8_t> bytes, Image& image, std::string* error);
// A packed bottom-up DIB (header, colour table, rows) at 1, 4, 8, 24 or 32 bits per
// pixel; empty for other depths.
std::vector<std::uint8_t> PackImageAsDib(const Image& image, int bitsPerPixel);
// Decodes a packed DIB (every length checked).
bool UnpackDib(std::span<const std::uint8_t> block, Image& image);

bool WritePng(const std::string& path, const Image& image, std::string* error);
// The pixels of a bitmap, or of what a device context draws on.
bool BitmapImage(HGDIOBJ bitmap, Image& image);
bool DcImage(HDC hdc, Image& image);

}  // namespace ppdui
