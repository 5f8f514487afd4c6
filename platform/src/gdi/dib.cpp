#include "gdi/dib.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>

namespace ppdui::gdi {

namespace {

constexpr std::int64_t kMaxPixels = 1 << 26;  // 64 million pixels per bitmap

std::uint32_t MaskShiftValue(std::uint32_t v, std::uint32_t mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1))
        ++shift;
    std::uint32_t m = mask >> shift;
    std::uint32_t x = (v & mask) >> shift;
    return m ? (x * 255 + m / 2) / m : 0;
}

// The sixteen standard colours, as pixels.
constexpr std::uint32_t kStandard16[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

unsigned Nearest(const std::vector<std::uint32_t>& palette, std::uint32_t p) {
    unsigned best = 0;
    long bestDistance = std::numeric_limits<long>::max();
    for (unsigned i = 0; i < palette.size(); ++i) {
        long dr =
            static_cast<long>((p >> 16) & 0xFF) - static_cast<long>((palette[i] >> 16) & 0xFF);
        long dg = static_cast<long>((p >> 8) & 0xFF) - static_cast<long>((palette[i] >> 8) & 0xFF);
        long db = static_cast<long>(p & 0xFF) - static_cast<long>(palette[i] & 0xFF);
        long d = dr * dr * 3 + dg * dg * 4 + db * db * 2;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

}  // namespace

std::size_t DibStride(int width, int bitsPerPixel) {
    return ((static_cast<std::size_t>(std::max(0, width)) * static_cast<std::size_t>(bitsPerPixel) +
             31) /
            32) *
           4;
}

std::size_t DibColorCount(const BITMAPINFOHEADER& h) {
    if (h.biClrUsed) return std::min<std::size_t>(h.biClrUsed, 256);
    if (h.biBitCount <= 8) return std::size_t{1} << h.biBitCount;
    return 0;
}

std::size_t DibHeaderBytes(const BITMAPINFOHEADER& h) {
    std::size_t masks = (h.biCompression == BI_BITFIELDS && h.biSize == 40) ? 12 : 0;
    return h.biSize + masks + DibColorCount(h) * 4;
}

std::size_t DibImageBytes(const BITMAPINFOHEADER& h) {
    std::int64_t rows = std::abs(static_cast<std::int64_t>(h.biHeight));
    return DibStride(h.biWidth, h.biBitCount) * static_cast<std::size_t>(rows);
}

bool DecodeDib(const BITMAPINFO* info, const void* bits, std::size_t bitsSize, Raster& out) {
    if (!info || !bits) return false;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biSize < 40 || h.biWidth <= 0 || h.biHeight == 0 ||
        h.biHeight == std::numeric_limits<LONG>::min())
        return false;
    int bpp = h.biBitCount;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return false;
    if (h.biCompression != BI_RGB &&
        !(h.biCompression == BI_BITFIELDS && (bpp == 16 || bpp == 32))) {
        return false;
    }
    std::int64_t width = h.biWidth, height = std::abs(static_cast<std::int64_t>(h.biHeight));
    if (width * height > kMaxPixels) return false;
    std::size_t stride = DibStride(h.biWidth, bpp);
    if (bitsSize / stride < static_cast<std::size_t>(height)) return false;
    const auto* base = static_cast<const std::uint8_t*>(bits);
    const auto* table = reinterpret_cast<const std::uint8_t*>(&info->bmiHeader) + h.biSize;
    std::size_t colors = DibColorCount(h);
    std::vector<std::uint32_t> palette(std::size_t{1} << std::min(bpp, 8), 0);
    if (bpp <= 8) {
        for (std::size_t i = 0; i < colors && i < palette.size(); ++i) {
            RGBQUAD q;
            std::memcpy(&q, table + i * 4, 4);
            palette[i] =
                (static_cast<std::uint32_t>(q.rgbRed) << 16) | (q.rgbGreen << 8) | q.rgbBlue;
        }
    }
    std::uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
    if (bpp == 32) {
        masks[0] = 0xFF0000;
        masks[1] = 0xFF00;
        masks[2] = 0xFF;
    }
    if (h.biCompression == BI_BITFIELDS) std::memcpy(masks, table, sizeof masks);
    bool bottomUp = h.biHeight > 0;
    out.Allocate(static_cast<int>(width), static_cast<int>(height), 0);
    for (int y = 0; y < out.height; ++y) {
        const std::uint8_t* row =
            base + stride * static_cast<std::size_t>(bottomUp ? out.height - 1 - y : y);
        std::uint32_t* dst = out.Row(y);
        for (int x = 0; x < out.width; ++x) {
            std::uint32_t p = 0;
            switch (bpp) {
                case 1:
                    p = palette[(row[x / 8] >> (7 - x % 8)) & 1];
                    break;
                case 4:
                    p = palette[(row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF];
                    break;
                case 8:
                    p = palette[row[x]];
                    break;
                case 16: {
                    std::uint32_t v = row[x * 2] | (row[x * 2 + 1] << 8);
                    p = (MaskShiftValue(v, masks[0]) << 16) | (MaskShiftValue(v, masks[1]) << 8) |
                        MaskShiftValue(v, masks[2]);
                    break;
                }
                case 24:
                    p = (static_cast<std::uint32_t>(row[x * 3 + 2]) << 16) | (row[x * 3 + 1] << 8) |
                        row[x * 3];
                    break;
                default: {
                    std::uint32_t v;
                    std::memcpy(&v, row + x * 4, 4);
                    p = h.biCompression == BI_BITFIELDS
                            ? (MaskShiftValue(v, masks[0]) << 16) |
                                  (MaskShiftValue(v, masks[1]) << 8) | MaskShiftValue(v, masks[2])
                            : v & 0xFFFFFF;
                    break;
                }
            }
            dst[x] = p;
        }
    }
    return true;
}

bool DecodePackedDib(std::span<const std::uint8_t> block, Raster& out, BITMAPINFOHEADER* header) {
    if (block.size() < sizeof(BITMAPINFOHEADER)) return false;
    BITMAPINFOHEADER h;
    std::memcpy(&h, block.data(), sizeof h);
    if (h.biSize < 40 || h.biSize > block.size() || h.biBitCount > 32) return false;
    std::size_t headerBytes = DibHeaderBytes(h);
    if (headerBytes > block.size()) return false;
    // Decoding reads the header through a properly aligned copy of the header and table.
    std::vector<std::uint8_t> copy(block.begin(),
                                   block.begin() + static_cast<std::ptrdiff_t>(headerBytes));
    copy.resize(std::max<std::size_t>(copy.size(), sizeof(BITMAPINFO)));
    std::vector<std::uint32_t> aligned((copy.size() + 3) / 4);
    std::memcpy(aligned.data(), copy.data(), copy.size());
    if (!DecodeDib(reinterpret_cast<const BITMAPINFO*>(aligned.data()), block.data() + headerBytes,
                   block.size() - headerBytes, out)) {
        return false;
    }
    if (header) *header = h;
    return true;
}

std::vector<std::uint8_t> EncodePackedDib(const Raster& raster, int bpp) {
    std::vector<std::uint32_t> palette;
    if (bpp == 1) {
        palette = {0x000000, 0xFFFFFF};
    } else if (bpp == 4) {
        palette.assign(std::begin(kStandard16), std::end(kStandard16));
    } else if (bpp == 8) {
        std::map<std::uint32_t, int> seen;
        for (int y = 0; y < raster.height && seen.size() <= 256; ++y) {
            for (int x = 0; x < raster.width && seen.size() <= 256; ++x)
                seen.emplace(raster.Row(y)[x] & 0xFFFFFF, 0);
        }
        if (seen.size() <= 256) {
            for (auto& [c, unused] : seen)
                palette.push_back(c);
        } else {
            for (int r = 0; r < 8; ++r)
                for (int g = 0; g < 8; ++g)
                    for (int b = 0; b < 4; ++b)
                        palette.push_back((static_cast<std::uint32_t>(r * 255 / 7) << 16) |
                                          ((g * 255 / 7) << 8) | (b * 255 / 3));
        }
    } else if (bpp != 24 && bpp != 32) {
        return {};
    }
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    h.biWidth = raster.width;
    h.biHeight = raster.height;
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(bpp);
    h.biCompression = BI_RGB;
    h.biClrUsed = static_cast<DWORD>(palette.size());
    h.biSizeImage = static_cast<DWORD>(DibImageBytes(h));
    h.biXPelsPerMeter = h.biYPelsPerMeter = 3780;  // 96 pixels per inch
    std::vector<std::uint8_t> out(sizeof h + palette.size() * 4 + h.biSizeImage, 0);
    std::memcpy(out.data(), &h, sizeof h);
    for (std::size_t i = 0; i < palette.size(); ++i) {
        RGBQUAD q{static_cast<BYTE>(palette[i] & 0xFF), static_cast<BYTE>((palette[i] >> 8) & 0xFF),
                  static_cast<BYTE>((palette[i] >> 16) & 0xFF), 0};
        std::memcpy(out.data() + sizeof h + i * 4, &q, 4);
    }
    std::size_t stride = DibStride(raster.width, bpp);
    std::uint8_t* bits = out.data() + sizeof h + palette.size() * 4;
    std::map<std::uint32_t, unsigned> cache;
    for (int y = 0; y < raster.height; ++y) {
        std::uint8_t* row = bits + stride * static_cast<std::size_t>(raster.height - 1 - y);
        const std::uint32_t* src = raster.Row(y);
        for (int x = 0; x < raster.width; ++x) {
            std::uint32_t p = src[x] & 0xFFFFFF;
            if (bpp == 24) {
                row[x * 3] = p & 0xFF;
                row[x * 3 + 1] = (p >> 8) & 0xFF;
                row[x * 3 + 2] = (p >> 16) & 0xFF;
                continue;
            }
            if (bpp == 32) {
                std::memcpy(row + x * 4, &p, 4);
                continue;
            }
            auto it = cache.find(p);
            unsigned index = bpp == 1            ? (ToMono(p) ? 1u : 0u)
                             : it != cache.end() ? it->second
                                                 : (cache[p] = Nearest(palette, p));
            if (bpp == 1) {
                row[x / 8] |= static_cast<std::uint8_t>(index << (7 - x % 8));
            } else if (bpp == 4) {
                row[x / 2] |= static_cast<std::uint8_t>(index << (x % 2 ? 0 : 4));
            } else {
                row[x] = static_cast<std::uint8_t>(index);
            }
        }
    }
    return out;
}

}  // namespace ppdui::gdi
