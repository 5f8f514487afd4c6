// Creating bitmaps, and moving rows between bitmaps and device-independent form.
#include <algorithm>
#include <cstring>

#include "gdi/dib.h"
#include "gdi/objects.h"
#include "internal/last_error.h"
#include "platform/error.h"

using namespace ppdui::gdi;

namespace {

constexpr std::int64_t kMaxPixels = 1 << 26;

bool SizeOk(int width, int height) {
    return width > 0 && height > 0 && static_cast<std::int64_t>(width) * height <= kMaxPixels;
}

HBITMAP NewBitmap(int width, int height, bool mono, std::uint32_t fill) {
    auto b = std::make_shared<Bitmap>();
    b->raster = std::make_shared<Raster>();
    b->raster->Allocate(width, height, fill);
    b->raster->monochrome = mono;
    return Register(b);
}

// Whether bitmaps compatible with the context are monochrome: a memory context with
// a monochrome bitmap selected (as every new memory context has).
bool CompatibleIsMono(HDC hdc) {
    Dc* dc = LookupDc(hdc);
    return dc && dc->memory && dc->surface && dc->surface->monochrome;
}

}  // namespace

extern "C" {

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    std::lock_guard lock(Lock());
    if (width == 0 || height == 0) {
        width = height = 1;
        bitsPerPixel = 1;
    }
    if (!SizeOk(width, height) || planes != 1 ||
        (bitsPerPixel != 1 && bitsPerPixel != 24 && bitsPerPixel != 32)) {
        return platform::FailWith(ERROR_INVALID_PARAMETER, nullptr);
    }
    bool mono = bitsPerPixel == 1;
    HBITMAP h = NewBitmap(width, height, mono, 0);
    if (bits) {
        Raster& r = *LookupAs<Bitmap>(h, Kind::Bitmap)->raster;
        const auto* src = static_cast<const std::uint8_t*>(bits);
        // Device-dependent rows are padded to 16 bits, top row first.
        std::size_t stride = ((static_cast<std::size_t>(width) * bitsPerPixel + 15) / 16) * 2;
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* row = src + stride * static_cast<std::size_t>(y);
            for (int x = 0; x < width; ++x) {
                std::uint32_t p;
                if (mono) {
                    p = ((row[x / 8] >> (7 - x % 8)) & 1) ? 0xFFFFFFu : 0u;
                } else if (bitsPerPixel == 24) {
                    p = (static_cast<std::uint32_t>(row[x * 3 + 2]) << 16) | (row[x * 3 + 1] << 8) |
                        row[x * 3];
                } else {
                    std::memcpy(&p, row + x * 4, 4);
                    p &= 0xFFFFFF;
                }
                r.Row(y)[x] = p;
            }
        }
    }
    return h;
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
    std::lock_guard lock(Lock());
    if (!LookupDc(hdc)) {
        SetErrorInvalidHandle();
        return nullptr;
    }
    if (width == 0 || height == 0) return NewBitmap(1, 1, true, 0);
    if (!SizeOk(width, height)) {
        return platform::FailWith(ERROR_INVALID_PARAMETER, nullptr);
    }
    return NewBitmap(width, height, CompatibleIsMono(hdc), 0);
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT, void** bits, HANDLE section, DWORD) {
    std::lock_guard lock(Lock());
    if (bits) *bits = nullptr;
    if (!info || section) {
        return platform::FailWith(ERROR_INVALID_PARAMETER, nullptr);
    }
    const BITMAPINFOHEADER& h = info->bmiHeader;
    int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    // Sections share their memory with the raster, so they exist at 32 bits per pixel.
    if (h.biSize < 40 || h.biBitCount != 32 || h.biCompression != BI_RGB ||
        !SizeOk(h.biWidth, height)) {
        return platform::FailWith(ERROR_INVALID_PARAMETER, nullptr);
    }
    auto b = std::make_shared<Bitmap>();
    b->raster = std::make_shared<Raster>();
    b->raster->AllocateDib(h.biWidth, height, h.biHeight > 0);
    b->dibSection = true;
    b->dib = h;
    b->dib.biSize = 40;
    b->dib.biSizeImage = static_cast<DWORD>(DibImageBytes(b->dib));
    if (bits) *bits = b->raster->storage.data();
    return Register(b);
}

HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT) {
    std::lock_guard lock(Lock());
    if (!header) {
        return platform::FailWith(ERROR_INVALID_PARAMETER, nullptr);
    }
    int width = header->biWidth;
    int height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
    if (!SizeOk(width, height)) {
        return platform::FailWith(ERROR_INVALID_PARAMETER, nullptr);
    }
    Raster decoded;
    if ((init & CBM_INIT) && bits) {
        if (!info || !DecodeDib(info, bits, DibImageBytes(info->bmiHeader), decoded)) {
            return platform::FailWith(ERROR_INVALID_PARAMETER, nullptr);
        }
    }
    bool mono = hdc ? CompatibleIsMono(hdc) : false;
    HBITMAP h = NewBitmap(width, height, mono, 0);
    if (decoded.width > 0) {
        Raster& r = *LookupAs<Bitmap>(h, Kind::Bitmap)->raster;
        for (int y = 0; y < std::min(r.height, decoded.height); ++y) {
            for (int x = 0; x < std::min(r.width, decoded.width); ++x) {
                std::uint32_t p = decoded.Row(y)[x];
                r.Row(y)[x] = mono ? ToMono(p) : p;
            }
        }
    }
    return h;
}

int GetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info,
              UINT) {
    std::lock_guard lock(Lock());
    auto b = LookupAs<Bitmap>(bitmap, Kind::Bitmap);
    if (!LookupDc(hdc) || !b || !info || info->bmiHeader.biSize < 40) {
        return platform::FailWith(ERROR_INVALID_PARAMETER, 0);
    }
    const Raster& r = *b->raster;
    BITMAPINFOHEADER& h = info->bmiHeader;
    if (!bits) {
        // Describe the bitmap.
        h.biWidth = r.width;
        h.biHeight = r.height;
        h.biPlanes = 1;
        if (h.biBitCount == 0) h.biBitCount = r.monochrome ? 1 : 32;
        h.biCompression = BI_RGB;
        h.biSizeImage = static_cast<DWORD>(DibImageBytes(h));
        return r.height;
    }
    int bpp = h.biBitCount;
    std::vector<std::uint8_t> packed = EncodePackedDib(r, bpp);
    if (packed.empty()) {
        return platform::FailWith(ERROR_INVALID_PARAMETER, 0);
    }
    BITMAPINFOHEADER made;
    std::memcpy(&made, packed.data(), sizeof made);
    std::size_t colors = DibColorCount(made);
    bool topDown = h.biHeight < 0;
    h.biWidth = r.width;
    h.biHeight = topDown ? -r.height : r.height;
    h.biPlanes = 1;
    h.biCompression = BI_RGB;
    h.biSizeImage = made.biSizeImage;
    h.biClrUsed = made.biClrUsed;
    std::memcpy(info->bmiColors, packed.data() + sizeof made, colors * 4);
    const std::uint8_t* rows = packed.data() + sizeof made + colors * 4;  // bottom-up
    std::size_t stride = DibStride(r.width, bpp);
    UINT copied = 0;
    for (UINT i = 0; i < lines; ++i) {
        UINT scan = start + i;  // counted from the bottom for a bottom-up request
        if (scan >= static_cast<UINT>(r.height)) break;
        UINT fromBottom = topDown ? static_cast<UINT>(r.height) - 1 - scan : scan;
        std::memcpy(static_cast<std::uint8_t*>(bits) + stride * i, rows + stride * fromBottom,
                    stride);
        ++copied;
    }
    return static_cast<int>(copied);
}

int SetDIBits(HDC, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info,
              UINT) {
    std::lock_guard lock(Lock());
    auto b = LookupAs<Bitmap>(bitmap, Kind::Bitmap);
    if (!b || !info || !bits) {
        return platform::FailWith(ERROR_INVALID_PARAMETER, 0);
    }
    // Decode `lines` rows as a bitmap of their own, then place them from `start`.
    std::vector<std::uint8_t> header(DibHeaderBytes(info->bmiHeader) + sizeof(RGBQUAD));
    std::memcpy(header.data(), info, DibHeaderBytes(info->bmiHeader));
    std::vector<std::uint32_t> aligned((header.size() + 3) / 4);
    std::memcpy(aligned.data(), header.data(), header.size());
    auto* part = reinterpret_cast<BITMAPINFO*>(aligned.data());
    bool topDown = info->bmiHeader.biHeight < 0;
    part->bmiHeader.biHeight = topDown ? -static_cast<LONG>(lines) : static_cast<LONG>(lines);
    Raster decoded;
    if (lines == 0 || !DecodeDib(part, bits, DibImageBytes(part->bmiHeader), decoded)) return 0;
    Raster& r = *b->raster;
    int total = std::abs(info->bmiHeader.biHeight);
    int copied = 0;
    for (int y = 0; y < decoded.height; ++y) {
        // Row y of the part counted from its top; its scan line counted from the bottom.
        int scan = topDown ? static_cast<int>(start) + y
                           : static_cast<int>(start) + decoded.height - 1 - y;
        int targetY = topDown ? scan : total - 1 - scan;
        if (targetY < 0 || targetY >= r.height) continue;
        for (int x = 0; x < std::min(r.width, decoded.width); ++x) {
            std::uint32_t p = decoded.Row(y)[x];
            r.Row(targetY)[x] = r.monochrome ? ToMono(p) : p;
        }
        ++copied;
    }
    return copied;
}

}  // extern "C"
