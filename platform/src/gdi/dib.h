// Device-independent bitmaps: the information header, colour table and rows of 1, 4,
// 8, 16, 24 or 32 bits per pixel, decoded into rasters and encoded from them.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "gdi/raster.h"
#include "platform/gdi.h"

namespace ppdui::gdi {

// Bytes of one row of a DIB (rows are padded to four bytes).
std::size_t DibStride(int width, int bitsPerPixel);
// Entries of the colour table that follows the information header.
std::size_t DibColorCount(const BITMAPINFOHEADER& h);
// Bytes of the header and colour table (and bit-field masks).
std::size_t DibHeaderBytes(const BITMAPINFOHEADER& h);
// Bytes of the uncompressed rows.
std::size_t DibImageBytes(const BITMAPINFOHEADER& h);

// Decodes uncompressed rows (`bits`, `bitsSize` bytes) described by `info` into a
// top-down raster. Fails on compressed or malformed bitmaps and short data.
bool DecodeDib(const BITMAPINFO* info, const void* bits, std::size_t bitsSize, Raster& out);
// A packed DIB (header, colour table, rows) held in one block, every length checked.
bool DecodePackedDib(std::span<const std::uint8_t> block, Raster& out,
                     BITMAPINFOHEADER* header = nullptr);
// A packed bottom-up DIB of the raster at 1, 4, 8, 24 or 32 bits per pixel; colours
// are mapped to the nearest entry of the depth's colour table (two colours, the
// sixteen standard colours, or the picture's own colours when they fit in 256).
std::vector<std::uint8_t> EncodePackedDib(const Raster& raster, int bitsPerPixel);

}  // namespace ppdui::gdi
