// Blits: raster operations, monochrome conversion, stretching, the transparent blit,
// device-independent bitmaps at every depth.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "memory_canvas.h"
#include "platform/image.h"
#include "temp_folder.h"

namespace {

using gdi_test::MemoryCanvas;

constexpr COLORREF kMagenta = RGB(255, 0, 255);

TEST(Blit, RasterOperations) {
    const COLORREF src = RGB(0x0F, 0xF0, 0x33), dst = RGB(0x55, 0x55, 0xF0),
                   pat = RGB(0xAA, 0x0F, 0x01);
    struct Case {
        const char* name;
        DWORD rop;
        COLORREF expected;
    } cases[] = {
        {"SRCCOPY", SRCCOPY, src},
        {"SRCAND", SRCAND, src & dst},
        {"SRCPAINT", SRCPAINT, src | dst},
        {"SRCINVERT", SRCINVERT, src ^ dst},
        {"NOTSRCCOPY", NOTSRCCOPY, ~src & 0xFFFFFF},
        {"SRCERASE", SRCERASE, src & ~dst & 0xFFFFFF},
        {"MERGECOPY", MERGECOPY, src & pat},
        {"PATCOPY", PATCOPY, pat},
        {"PATINVERT", PATINVERT, pat ^ dst},
        {"DSTINVERT", DSTINVERT, ~dst & 0xFFFFFF},
        {"BLACKNESS", BLACKNESS, 0},
        {"WHITENESS", WHITENESS, 0xFFFFFF},
    };
    MemoryCanvas source(2, 2, src);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        MemoryCanvas target(3, 3, dst);
        HBRUSH brush = CreateSolidBrush(pat);
        HGDIOBJ old = SelectObject(target.dc(), brush);
        ASSERT_TRUE(BitBlt(target.dc(), 1, 1, 2, 2, source.dc(), 0, 0, k.rop));
        EXPECT_EQ(target.At(1, 1), k.expected);
        EXPECT_EQ(target.At(2, 2), k.expected);
        EXPECT_EQ(target.At(0, 0), dst);
        SelectObject(target.dc(), old);
        DeleteObject(brush);
    }
}

TEST(Blit, MonochromeMasksFollowTheContextColours) {
    // Colour to monochrome: the source context's background colour becomes white.
    MemoryCanvas picture(4, 1, RGB(10, 20, 30));
    SetPixel(picture.dc(), 1, 0, kMagenta);
    HDC maskDc = CreateCompatibleDC(nullptr);
    HBITMAP mask = CreateBitmap(4, 1, 1, 1, nullptr);
    HGDIOBJ old = SelectObject(maskDc, mask);
    SetBkColor(picture.dc(), kMagenta);
    BitBlt(maskDc, 0, 0, 4, 1, picture.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(maskDc, 1, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(maskDc, 0, 0), RGB(0, 0, 0));
    // Monochrome to colour: black takes the text colour, white the background colour.
    MemoryCanvas screen(4, 1, RGB(200, 200, 200));
    SetTextColor(screen.dc(), RGB(0, 0, 0));
    SetBkColor(screen.dc(), RGB(255, 255, 255));
    BitBlt(screen.dc(), 0, 0, 4, 1, maskDc, 0, 0, SRCAND);
    EXPECT_EQ(screen.At(1, 0), RGB(200, 200, 200));
    EXPECT_EQ(screen.At(0, 0), RGB(0, 0, 0));
    SelectObject(maskDc, old);
    DeleteObject(mask);
    DeleteDC(maskDc);
}

TEST(Blit, TransparentBlitSkipsTheKeyColour) {
    MemoryCanvas sprite(2, 2, kMagenta);
    SetPixel(sprite.dc(), 0, 0, RGB(0, 0, 255));
    MemoryCanvas target(6, 6, RGB(0, 128, 0));
    ASSERT_TRUE(TransparentBlt(target.dc(), 1, 1, 4, 4, sprite.dc(), 0, 0, 2, 2, kMagenta));
    // The blue pixel doubled to 2 × 2, everything else left green.
    EXPECT_EQ(target.At(1, 1), RGB(0, 0, 255));
    EXPECT_EQ(target.At(2, 2), RGB(0, 0, 255));
    EXPECT_EQ(target.At(3, 1), RGB(0, 128, 0));
    EXPECT_EQ(target.At(4, 4), RGB(0, 128, 0));
    EXPECT_EQ(target.InkCount(), 4);
    EXPECT_FALSE(TransparentBlt(target.dc(), 0, 0, -2, 2, sprite.dc(), 0, 0, 2, 2, kMagenta));
}

TEST(Blit, StretchEnlargesMirrorsAndShrinks) {
    MemoryCanvas src(2, 1, RGB(255, 255, 255));
    SetPixel(src.dc(), 0, 0, RGB(0, 0, 0));
    MemoryCanvas big(4, 2);
    StretchBlt(big.dc(), 0, 0, 4, 2, src.dc(), 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(big.Picture(), "##..\n##..\n");
    big.Clear();
    // Opposite signs of the extents mirror the picture.
    StretchBlt(big.dc(), 4, 0, -4, 2, src.dc(), 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(big.Picture(), "..##\n..##\n");
    // Shrinking 4 pixels into 1: colour on colour keeps one of them (the first), black on
    // white keeps any black.
    MemoryCanvas row(4, 1, RGB(255, 255, 255));
    SetPixel(row.dc(), 1, 0, RGB(0, 0, 0));
    MemoryCanvas one(1, 1, RGB(9, 9, 9));
    SetStretchBltMode(one.dc(), BLACKONWHITE);
    StretchBlt(one.dc(), 0, 0, 1, 1, row.dc(), 0, 0, 4, 1, SRCCOPY);
    EXPECT_EQ(one.At(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(SetStretchBltMode(one.dc(), COLORONCOLOR), BLACKONWHITE);
    StretchBlt(one.dc(), 0, 0, 1, 1, row.dc(), 0, 0, 4, 1, SRCCOPY);
    EXPECT_EQ(one.At(0, 0), RGB(255, 255, 255));
}

// A packed DIB of 2 × 2 pixels at a depth: top row red, blue; bottom row green, white.
std::vector<std::uint8_t> Quad(int bpp) {
    ppdui::Image image;
    image.width = 2;
    image.height = 2;
    image.pixels = {0xFF0000, 0x0000FF, 0x00FF00, 0xFFFFFF};
    return ppdui::PackImageAsDib(image, bpp);
}

TEST(Blit, DeviceIndependentBitmapsAtEveryDepth) {
    for (int bpp : {4, 8, 24, 32}) {
        SCOPED_TRACE(bpp);
        std::vector<std::uint8_t> dib = Quad(bpp);
        ASSERT_FALSE(dib.empty());
        std::vector<std::uint32_t> aligned((dib.size() + 3) / 4);
        std::memcpy(aligned.data(), dib.data(), dib.size());
        const auto* info = reinterpret_cast<const BITMAPINFO*>(aligned.data());
        EXPECT_EQ(info->bmiHeader.biSize, 40u);
        EXPECT_EQ(info->bmiHeader.biBitCount, bpp);
        std::size_t colors = info->bmiHeader.biClrUsed;
        const auto* bits = reinterpret_cast<const std::uint8_t*>(aligned.data()) + 40 + colors * 4;
        MemoryCanvas c(4, 4);
        // The whole bitmap, doubled.
        EXPECT_EQ(
            StretchDIBits(c.dc(), 0, 0, 4, 4, 0, 0, 2, 2, bits, info, DIB_RGB_COLORS, SRCCOPY), 2);
        EXPECT_EQ(c.At(0, 0), RGB(255, 0, 0));
        EXPECT_EQ(c.At(3, 0), RGB(0, 0, 255));
        EXPECT_EQ(c.At(0, 3), RGB(0, 255, 0));
        // Source rows of a bottom-up bitmap count from the bottom: y 0 is the lower row.
        c.Clear();
        StretchDIBits(c.dc(), 0, 0, 1, 1, 0, 0, 1, 1, bits, info, DIB_RGB_COLORS, SRCCOPY);
        EXPECT_EQ(c.At(0, 0), RGB(0, 255, 0));
        // CreateDIBitmap gives the same picture as a device bitmap.
        HBITMAP b = CreateDIBitmap(c.dc(), &info->bmiHeader, CBM_INIT, bits, info, DIB_RGB_COLORS);
        ASSERT_NE(b, nullptr);
        HDC m = CreateCompatibleDC(c.dc());
        HGDIOBJ old = SelectObject(m, b);
        EXPECT_EQ(GetPixel(m, 1, 0), RGB(0, 0, 255));
        EXPECT_EQ(GetPixel(m, 1, 1), RGB(255, 255, 255));
        SelectObject(m, old);
        DeleteDC(m);
        DeleteObject(b);
    }
    // One bit per pixel maps to its two-colour table.
    std::vector<std::uint8_t> mono = Quad(1);
    ppdui::Image back;
    ASSERT_TRUE(ppdui::UnpackDib(mono, back));
    EXPECT_EQ(back.pixels, (std::vector<std::uint32_t>{0x000000, 0x000000, 0xFFFFFF, 0xFFFFFF}));
    // A truncated block is refused.
    mono.resize(mono.size() - 1);
    EXPECT_FALSE(ppdui::UnpackDib(mono, back));
}

TEST(Blit, SectionsAndGetDIBits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 3;
    info.bmiHeader.biHeight = 2;  // bottom-up
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(section, nullptr);
    ASSERT_NE(bits, nullptr);
    static_cast<std::uint32_t*>(bits)[0] = 0x00FF0000;  // first stored row is the bottom one
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, section);
    EXPECT_EQ(GetPixel(dc, 0, 1), RGB(255, 0, 0));
    SetPixel(dc, 2, 0, RGB(0, 0, 255));
    EXPECT_EQ(static_cast<std::uint32_t*>(bits)[5], 0x000000FFu);
    DIBSECTION ds{};
    EXPECT_EQ(GetObjectW(section, sizeof ds, &ds), static_cast<int>(sizeof ds));
    EXPECT_EQ(ds.dsBm.bmBits, bits);
    EXPECT_EQ(ds.dsBmih.biHeight, 2);

    struct {
        BITMAPINFOHEADER h;
        RGBQUAD colors[256];
    } query{};
    query.h.biSize = sizeof(BITMAPINFOHEADER);
    query.h.biBitCount = 24;
    EXPECT_EQ(GetDIBits(dc, section, 0, 2, nullptr, reinterpret_cast<BITMAPINFO*>(&query),
                        DIB_RGB_COLORS),
              2);
    EXPECT_EQ(query.h.biSizeImage, 24u);  // two rows of 9 bytes, each padded to 12
    std::vector<std::uint8_t> rows(query.h.biSizeImage);
    EXPECT_EQ(GetDIBits(dc, section, 0, 2, rows.data(), reinterpret_cast<BITMAPINFO*>(&query),
                        DIB_RGB_COLORS),
              2);
    EXPECT_EQ(rows[2], 0xFF);  // bottom-left red, stored blue-green-red
    SelectObject(dc, old);
    DeleteObject(section);
    DeleteDC(dc);
}

TEST(Images, PngWrittenAndReadBack) {
    MemoryCanvas c(5, 3, RGB(1, 2, 3));
    SetPixel(c.dc(), 4, 2, RGB(200, 100, 50));
    ppdui::Image image;
    ASSERT_TRUE(ppdui::DcImage(c.dc(), image));
    testing_support::TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const std::string path = (folder.path() / "roundtrip.png").string();
    std::string error;
    ASSERT_TRUE(ppdui::WritePng(path, image, &error)) << error;
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::vector<std::uint8_t> bytes(4096);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
    ppdui::Image back;
    ASSERT_TRUE(ppdui::DecodeImageFile(bytes, back, &error)) << error;
    EXPECT_EQ(back.width, 5);
    EXPECT_EQ(back.pixels, image.pixels);
    EXPECT_FALSE(ppdui::DecodeImageFile(std::vector<std::uint8_t>{'G', 'I', 'F'}, back, &error));
}

}  // namespace
