// Decoding bitmap files for watermarks.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "stores/bitmap_file.h"

using namespace stores;

namespace {

std::vector<BYTE> File(LONG width, LONG height, WORD bits, DWORD compression,
                       const std::vector<BYTE>& pixels, DWORD colors, DWORD sizeImage = 0) {
    BITMAPFILEHEADER fh{};
    BITMAPINFOHEADER ih{};
    ih.biSize = 40;
    ih.biWidth = width;
    ih.biHeight = height;
    ih.biPlanes = 1;
    ih.biBitCount = bits;
    ih.biCompression = compression;
    ih.biSizeImage = sizeImage;
    ih.biClrUsed = colors;
    fh.bfType = 0x4D42;
    fh.bfOffBits = static_cast<DWORD>(14 + 40 + 4 * colors);
    std::vector<BYTE> f(fh.bfOffBits + pixels.size(), 0);
    fh.bfSize = static_cast<DWORD>(f.size());
    std::memcpy(f.data(), &fh, 14);
    std::memcpy(f.data() + 14, &ih, 40);
    std::memcpy(f.data() + fh.bfOffBits, pixels.data(), pixels.size());
    return f;
}

TEST(BitmapFile, UncompressedIsTakenAsItStands) {
    std::vector<BYTE> rows = {1, 2, 3, 0, 4, 5, 6, 0};  // 3 pixels of 8 bits, 2 rows
    auto bmp = DecodeBitmapFile(File(3, 2, 8, 0, rows, 2));
    ASSERT_TRUE(bmp);
    EXPECT_EQ(bmp->colorCount, 2u);
    ASSERT_EQ(bmp->block.size(), 40u + 8 + 8);
    EXPECT_EQ(bmp->block[48], 1);
    EXPECT_EQ(bmp->block[52], 4);
}

TEST(BitmapFile, ShortOrForeignFilesAreRefused) {
    std::vector<BYTE> rows = {1, 2, 3, 0};
    auto good = File(3, 2, 8, 0, rows, 2);  // one row missing
    EXPECT_FALSE(DecodeBitmapFile(good));
    auto notBm = File(3, 1, 8, 0, rows, 2);
    notBm[0] = 'X';
    EXPECT_FALSE(DecodeBitmapFile(notBm));
    EXPECT_FALSE(DecodeBitmapFile(std::vector<BYTE>(20, 0)));
    auto offsetInsideTable = File(3, 1, 8, 0, rows, 2);
    offsetInsideTable[10] = 20;
    EXPECT_FALSE(DecodeBitmapFile(offsetInsideTable));
}

TEST(BitmapFile, RunLength8) {
    // Row 0: 3 pixels of 7, end of line; row 1: absolute run 1 2 3 (padded), end.
    std::vector<BYTE> data = {3, 7, 0, 0, 0, 3, 1, 2, 3, 0, 0, 1};
    auto bmp = DecodeBitmapFile(File(4, 2, 8, 1, data, 256, static_cast<DWORD>(data.size())));
    ASSERT_TRUE(bmp);
    const BYTE* px = bmp->block.data() + 40 + 4 * 256;
    EXPECT_EQ(px[0], 7);
    EXPECT_EQ(px[2], 7);
    EXPECT_EQ(px[3], 0);
    EXPECT_EQ(px[4], 1);
    EXPECT_EQ(px[6], 3);
    BITMAPINFOHEADER h;
    std::memcpy(&h, bmp->block.data(), 40);
    EXPECT_EQ(h.biCompression, 0u);
}

TEST(BitmapFile, RunLength4AndOverruns) {
    std::vector<BYTE> data = {4, 0x12, 0, 1};
    auto bmp = DecodeBitmapFile(File(4, 1, 4, 2, data, 16, static_cast<DWORD>(data.size())));
    ASSERT_TRUE(bmp);
    const BYTE* px = bmp->block.data() + 40 + 64;
    EXPECT_EQ(px[0], 0x12);
    EXPECT_EQ(px[1], 0x12);
    std::vector<BYTE> tooLong = {9, 0x12, 0, 1};  // past the row plus one pixel
    EXPECT_FALSE(DecodeBitmapFile(File(4, 1, 4, 2, tooLong, 16, 4)));
    std::vector<BYTE> pastLastRow = {0, 2, 0, 5, 0, 1};
    EXPECT_FALSE(DecodeBitmapFile(File(4, 1, 8, 1, pastLastRow, 256, 6)));
    std::vector<BYTE> noEnd = {2, 1};
    EXPECT_FALSE(DecodeBitmapFile(File(4, 1, 8, 1, noEnd, 256, 2)));
}

// Rows of 1- and 4-bit bitmaps are as wide as their bits need, rounded up to
// whole 32-bit words: a file short of that is refused, and a decoded block holds
// every row that drawing reads.
TEST(BitmapFile, NarrowRowsKeepTheirWholeWidth) {
    const std::vector<BYTE> rows = {0xA0, 0, 0, 0, 0x40, 0, 0, 0};  // 3 pixels, 2 rows
    auto bmp = DecodeBitmapFile(File(3, 2, 1, 0, rows, 2));
    ASSERT_TRUE(bmp);
    ASSERT_EQ(bmp->block.size(), 40u + 8 + 8);
    EXPECT_EQ(bmp->block[48], 0xA0);
    EXPECT_EQ(bmp->block[52], 0x40);
    const std::vector<BYTE> oneRow = {0xA0, 0, 0, 0};
    EXPECT_FALSE(DecodeBitmapFile(File(3, 2, 1, 0, oneRow, 2)));
    const std::vector<BYTE> fourBit = {0x12, 0x30, 0, 0};  // 3 pixels of 4 bits
    EXPECT_TRUE(DecodeBitmapFile(File(3, 1, 4, 0, fourBit, 16)));
}

// A longer information header keeps its first 40 bytes; the colour table follows the
// whole header. Shorter headers, depths the drawing cannot use and other
// compressions are refused.
TEST(BitmapFile, HeaderFormsAndDepths) {
    const std::vector<BYTE> rows = {1, 2, 3, 0};
    auto longer = File(3, 1, 8, 0, rows, 2);
    std::vector<BYTE> extra(84, 0xEE);  // 124-byte header
    longer.insert(longer.begin() + 54, extra.begin(), extra.end());
    const DWORD size = 124;
    std::memcpy(longer.data() + 14, &size, 4);
    const DWORD offset = 14 + 124 + 8;
    std::memcpy(longer.data() + 10, &offset, 4);
    longer[14 + 124] = 0x55;  // first colour's blue
    auto bmp = DecodeBitmapFile(longer);
    ASSERT_TRUE(bmp);
    BITMAPINFOHEADER h;
    std::memcpy(&h, bmp->block.data(), 40);
    EXPECT_EQ(h.biSize, 40u);
    EXPECT_EQ(bmp->block[40], 0x55);
    EXPECT_EQ(bmp->block[48], 1);

    struct Case {
        DWORD headerSize;
        WORD bits;
        DWORD compression;
    };
    for (const Case c : {Case{12, 8, 0}, Case{40, 3, 0}, Case{40, 8, 3}, Case{40, 8, 4}}) {
        auto file = File(3, 1, c.bits, c.compression, rows, 2);
        std::memcpy(file.data() + 14, &c.headerSize, 4);
        EXPECT_FALSE(DecodeBitmapFile(file))
            << c.headerSize << " " << c.bits << " " << c.compression;
    }
}

}  // namespace
