// BMP and PNG files, packed DIBs and PNG writing.
#include <png.h>

#include <algorithm>
#include <cstring>

#include "gdi/dib.h"
#include "gdi/objects.h"
#include "gdi/surface.h"
#include "platform/gdi.h"
#include "platform/image.h"

namespace ppdui {

namespace {

void FromRaster(const gdi::Raster& r, Image& image) {
    image.width = r.width;
    image.height = r.height;
    image.pixels.resize(static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height));
    for (int y = 0; y < r.height; ++y) {
        std::copy_n(r.Row(y), r.width,
                    image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * r.width);
    }
}

gdi::Raster ToRaster(const Image& image) {
    gdi::Raster r;
    r.Allocate(image.width, image.height, 0);
    std::copy(image.pixels.begin(), image.pixels.end(), r.storage.begin());
    return r;
}

bool DecodePng(std::span<const std::uint8_t> bytes, Image& image, std::string* error) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        if (error) *error = png.message;
        return false;
    }
    if (png.width == 0 || png.height == 0 ||
        static_cast<std::uint64_t>(png.width) * png.height > (1u << 26)) {
        png_image_free(&png);
        if (error) *error = "image too large";
        return false;
    }
    png.format = PNG_FORMAT_BGRA;
    std::vector<std::uint32_t> buffer(static_cast<std::size_t>(png.width) * png.height);
    if (!png_image_finish_read(&png, nullptr, buffer.data(), 0, nullptr)) {
        if (error) *error = png.message;
        png_image_free(&png);
        return false;
    }
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.pixels.resize(buffer.size());
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        // Transparent pixels become the magenta the bitmaps use as their transparent colour.
        image.pixels[i] = (buffer[i] >> 24) < 128 ? 0xFF00FFu : buffer[i] & 0xFFFFFFu;
    }
    return true;
}

}  // namespace

bool UnpackDib(std::span<const std::uint8_t> block, Image& image) {
    gdi::Raster r;
    if (!gdi::DecodePackedDib(block, r)) return false;
    FromRaster(r, image);
    return true;
}

bool DecodeImageFile(std::span<const std::uint8_t> bytes, Image& image, std::string* error) {
    static const std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPng, 8) == 0)
        return DecodePng(bytes, image, error);
    if (bytes.size() < sizeof(BITMAPFILEHEADER) || bytes[0] != 'B' || bytes[1] != 'M') {
        if (error) *error = "neither a BMP nor a PNG file";
        return false;
    }
    if (!UnpackDib(bytes.subspan(sizeof(BITMAPFILEHEADER)), image)) {
        if (error) *error = "unsupported or damaged BMP file";
        return false;
    }
    return true;
}

std::vector<std::uint8_t> PackImageAsDib(const Image& image, int bitsPerPixel) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
        return {};
    }
    return gdi::EncodePackedDib(ToRaster(image), bitsPerPixel);
}

bool WritePng(const std::string& path, const Image& image, std::string* error) {
    if (image.width <= 0 || image.height <= 0) {
        if (error) *error = "empty image";
        return false;
    }
    std::vector<std::uint8_t> rgb(image.pixels.size() * 3);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        rgb[i * 3] = (image.pixels[i] >> 16) & 0xFF;
        rgb[i * 3 + 1] = (image.pixels[i] >> 8) & 0xFF;
        rgb[i * 3 + 2] = image.pixels[i] & 0xFF;
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&png, path.c_str(), 0, rgb.data(), 0, nullptr)) {
        if (error) *error = png.message;
        return false;
    }
    return true;
}

bool BitmapImage(HGDIOBJ bitmap, Image& image) {
    std::lock_guard lock(gdi::Lock());
    auto r = gdi::RasterOf(bitmap);
    if (!r) return false;
    FromRaster(*r, image);
    return true;
}

bool DcImage(HDC hdc, Image& image) {
    std::lock_guard lock(gdi::Lock());
    auto r = gdi::SurfaceOf(hdc);
    if (!r) return false;
    FromRaster(*r, image);
    return true;
}

}  // namespace ppdui
