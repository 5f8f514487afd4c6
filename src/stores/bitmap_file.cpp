#include "stores/bitmap_file.h"

#include <algorithm>
#include <cstring>

namespace stores {

namespace {

constexpr std::size_t kFileHeader = sizeof(BITMAPFILEHEADER);
constexpr std::size_t kInfoHeader = sizeof(BITMAPINFOHEADER);

// Writes decoded pixels into the rows of an uncompressed bitmap.
class PixelRows {
  public:
    PixelRows(std::vector<BYTE>& pixels, std::size_t stride, LONG width, LONG height, bool four)
        : pixels_(pixels), stride_(stride), width_(width), height_(height), four_(four) {}

    LONG limit() const { return four_ ? width_ + 1 : width_; }
    LONG width() const { return width_; }
    LONG height() const { return height_; }

    void Put(LONG x, LONG y, BYTE value) {
        const std::size_t byte =
            four_ ? static_cast<std::size_t>(x) / 2 : static_cast<std::size_t>(x);
        if (byte >= stride_) {
            return;  // the extra half-byte pixel a 4-bit row may carry
        }
        BYTE& target = pixels_[static_cast<std::size_t>(y) * stride_ + byte];
        if (!four_) {
            target = value;
        } else if (x % 2 == 0) {
            target = static_cast<BYTE>((target & 0x0F) | (value << 4));
        } else {
            target = static_cast<BYTE>((target & 0xF0) | (value & 0x0F));
        }
    }

  private:
    std::vector<BYTE>& pixels_;
    std::size_t stride_;
    LONG width_;
    LONG height_;
    bool four_;
};

bool DecodeRunLength(std::span<const BYTE> data, PixelRows& rows, bool four) {
    std::size_t at = 0;
    LONG x = 0;
    LONG y = 0;
    auto pixel = [four](BYTE value, LONG i) -> BYTE {
        return four ? ((i % 2 == 0) ? (value >> 4) : (value & 0x0F)) : value;
    };
    while (true) {
        if (at + 2 > data.size()) {
            return false;
        }
        const BYTE count = data[at];
        const BYTE value = data[at + 1];
        at += 2;
        if (count > 0) {
            if (y >= rows.height() || x + count > rows.limit()) {
                return false;
            }
            for (LONG i = 0; i < count; ++i) {
                rows.Put(x++, y, pixel(value, i));
            }
            continue;
        }
        if (value == 0) {  // end of line
            x = 0;
            ++y;
            continue;
        }
        if (value == 1) {  // end of bitmap
            return true;
        }
        if (value == 2) {  // delta
            if (at + 2 > data.size()) {
                return false;
            }
            x += data[at];
            y += data[at + 1];
            at += 2;
            if (x > rows.limit() || y >= rows.height()) {
                return false;
            }
            continue;
        }
        // Absolute run of `value` pixels, padded to 16 bits.
        const std::size_t bytes = four ? (value + 1u) / 2 : value;
        if (at + bytes > data.size() || y >= rows.height() || x + value > rows.limit()) {
            return false;
        }
        for (LONG i = 0; i < value; ++i) {
            const BYTE b =
                data[at + (four ? static_cast<std::size_t>(i) / 2 : static_cast<std::size_t>(i))];
            rows.Put(x++, y, pixel(b, i));
        }
        at += bytes + (bytes % 2);
    }
}

// The rows of an uncompressed bitmap: ((bits × width + 31) / 32) × 4 bytes each.
unsigned long long RowBytes(const BITMAPINFOHEADER& ih) {
    return ((static_cast<unsigned long long>(ih.biBitCount) * static_cast<unsigned>(ih.biWidth) +
             31) /
            32) *
           4;
}

bool KnownDepth(WORD bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// The block: the header (as the 40-byte form, uncompressed), the colour table and
// the pixel rows.
LoadedBitmap Block(BITMAPINFOHEADER ih, std::span<const BYTE> table, std::span<const BYTE> pixels,
                   std::size_t pixelBytes, DWORD colors) {
    ih.biSize = kInfoHeader;
    ih.biCompression = 0;
    ih.biSizeImage = static_cast<DWORD>(pixelBytes);
    LoadedBitmap result;
    result.colorCount = colors;
    // Rows the file does not hold (its data ends early after a gap) read as zero.
    result.block.assign(kInfoHeader + table.size() + pixelBytes, 0);
    std::memcpy(result.block.data(), &ih, kInfoHeader);
    if (!table.empty()) {
        std::memcpy(result.block.data() + kInfoHeader, table.data(), table.size());
    }
    const std::size_t copied = std::min(pixels.size(), pixelBytes);
    if (copied) {
        std::memcpy(result.block.data() + kInfoHeader + table.size(), pixels.data(), copied);
    }
    return result;
}

}  // namespace

std::optional<LoadedBitmap> DecodeBitmapFile(std::span<const BYTE> file) {
    const std::size_t length = file.size();
    if (length < kFileHeader) {
        return std::nullopt;
    }
    BITMAPFILEHEADER fh;
    std::memcpy(&fh, file.data(), kFileHeader);
    if (fh.bfType != 0x4D42) {  // "BM"
        return std::nullopt;
    }
    if (length - kFileHeader < kInfoHeader) {
        return std::nullopt;
    }
    BITMAPINFOHEADER ih;
    std::memcpy(&ih, file.data() + kFileHeader, kInfoHeader);
    // A longer (later) information header starts with the same 40 bytes; the colour
    // table follows the whole header. Shorter (older) headers are not read.
    if (ih.biSize < kInfoHeader || ih.biSize > length - kFileHeader) {
        return std::nullopt;
    }
    if (ih.biWidth <= 0 || ih.biHeight == 0 || !KnownDepth(ih.biBitCount)) {
        return std::nullopt;
    }
    const unsigned long long colors = ih.biClrUsed != 0     ? ih.biClrUsed
                                      : ih.biBitCount == 24 ? 0ull
                                                            : (1ull << ih.biBitCount);
    const unsigned long long tableStart = kFileHeader + static_cast<unsigned long long>(ih.biSize);
    const unsigned long long tableEnd = tableStart + 4 * colors;
    if (tableEnd > length || fh.bfOffBits < tableEnd || fh.bfOffBits > length) {
        return std::nullopt;
    }
    const std::span<const BYTE> table = file.subspan(tableStart, 4 * colors);
    const std::span<const BYTE> data = file.subspan(fh.bfOffBits);
    const unsigned long long height = ih.biHeight < 0
                                          ? 0ull - static_cast<long long>(ih.biHeight)
                                          : static_cast<unsigned long long>(ih.biHeight);
    const unsigned long long stride = RowBytes(ih);
    const unsigned long long pixelBytes = stride * height;
    if (pixelBytes > kMaxBitmapPixels) {
        return std::nullopt;
    }
    const unsigned long long available = length - kFileHeader;
    if (ih.biCompression == 1 || ih.biCompression == 2) {
        const bool four = ih.biCompression == 2;
        if ((four && ih.biBitCount != 4) || (!four && ih.biBitCount != 8) || ih.biHeight < 0) {
            return std::nullopt;
        }
        if (available < static_cast<unsigned long long>(ih.biSizeImage) + 4 * colors + ih.biSize) {
            return std::nullopt;
        }
        std::vector<BYTE> pixels(pixelBytes, 0);
        PixelRows rows(pixels, stride, ih.biWidth, static_cast<LONG>(height), four);
        if (!DecodeRunLength(data, rows, four)) {
            return std::nullopt;
        }
        return Block(ih, table, pixels, pixels.size(), static_cast<DWORD>(colors));
    }
    if (ih.biCompression != 0) {
        return std::nullopt;
    }
    if (available < pixelBytes + 4 * colors + ih.biSize) {
        return std::nullopt;
    }
    return Block(ih, table, data, pixelBytes, static_cast<DWORD>(colors));
}

}  // namespace stores
