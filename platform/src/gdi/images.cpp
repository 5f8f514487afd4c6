// Bitmaps loaded from modules and files: the resource holds a packed DIB at its
// declared depth; the loaded bitmap is a device bitmap of the same size.
#include <fstream>
#include <iterator>
#include <vector>

#include "gdi/dib.h"
#include "gdi/objects.h"
#include "gdi/surface.h"
#include "internal/last_error.h"
#include "internal/root.h"
#include "platform/error.h"
#include "platform/text.h"

// The kernel's resource calls.
extern "C" {
HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type) __attribute__((weak));
HGLOBAL LoadResource(HMODULE module, HRSRC info) __attribute__((weak));
LPVOID LockResource(HGLOBAL data) __attribute__((weak));
DWORD SizeofResource(HMODULE module, HRSRC info) __attribute__((weak));
}

using namespace ppdui::gdi;

namespace {

constexpr UINT kImageBitmap = 0;  // IMAGE_BITMAP

// The packed DIB of a bitmap resource, or empty.
std::span<const std::uint8_t> BitmapResource(HINSTANCE instance, LPCWSTR name) {
    if (!FindResourceW || !LoadResource || !LockResource || !SizeofResource) return {};
    HRSRC info = FindResourceW(instance, name, MAKEINTRESOURCEW(2));
    if (!info) return {};
    HGLOBAL data = LoadResource(instance, info);
    auto* bytes = static_cast<const std::uint8_t*>(data ? LockResource(data) : nullptr);
    if (!bytes) return {};
    return {bytes, SizeofResource(instance, info)};
}

HBITMAP FromRaster(Raster& r, int cx, int cy, bool monochrome) {
    if (cx > 0 || cy > 0) {
        // Resized to the requested size by nearest pixels.
        int w = cx > 0 ? cx : r.width, h = cy > 0 ? cy : r.height;
        Raster scaled;
        scaled.Allocate(w, h, 0);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                scaled.Row(y)[x] = r.Row(static_cast<int>(
                    static_cast<std::int64_t>(y) * r.height /
                    h))[static_cast<int>(static_cast<std::int64_t>(x) * r.width / w)];
            }
        }
        r = std::move(scaled);
        r.top = r.storage.data();
    }
    if (monochrome) {
        r.monochrome = true;
        for (auto& p : r.storage)
            p = ToMono(p);
    }
    return BitmapFromRaster(r);
}

}  // namespace

extern "C" {

HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int cx, int cy, UINT flags) {
    if (type != kImageBitmap || !name) {
        return platform::FailWith(ERROR_INVALID_PARAMETER, nullptr);
    }
    Raster raster;
    if (flags & LR_LOADFROMFILE) {
        std::filesystem::path path = platform::MapPath(ppdui::WideView(name));
        std::ifstream in(path, std::ios::binary);
        if (path.empty() || !in) {
            return platform::FailWith(ERROR_FILE_NOT_FOUND, nullptr);
        }
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        if (bytes.size() < sizeof(BITMAPFILEHEADER) || bytes[0] != 'B' || bytes[1] != 'M' ||
            !DecodePackedDib(std::span(bytes).subspan(sizeof(BITMAPFILEHEADER)), raster)) {
            return platform::FailWith(ERROR_BAD_FORMAT, nullptr);
        }
    } else {
        std::span<const std::uint8_t> dib = BitmapResource(instance, name);
        if (dib.empty()) {
            return platform::FailWith(ERROR_RESOURCE_NAME_NOT_FOUND, nullptr);
        }
        if (!DecodePackedDib(dib, raster)) {
            return platform::FailWith(ERROR_BAD_FORMAT, nullptr);
        }
    }
    std::lock_guard lock(Lock());
    return FromRaster(raster, cx, cy, (flags & LR_MONOCHROME) != 0);
}

HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name) {
    return static_cast<HBITMAP>(LoadImageW(instance, name, kImageBitmap, 0, 0, 0));
}

}  // extern "C"
