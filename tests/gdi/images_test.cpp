// Bitmaps loaded from files and modules.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/error.h"
#include "platform/gdi.h"
#include "platform/image.h"
#include "temp_root.h"

namespace {

constexpr UINT kImageBitmap = 0;  // IMAGE_BITMAP, declared with the controls

class LoadedImages : public testing_support::TempRootTest {};

TEST_F(LoadedImages, BitmapFileLoadsAtItsSize) {
    ppdui::Image image;
    image.width = 5;
    image.height = 3;
    image.pixels.assign(15, 0xFF00FF);
    image.pixels[0] = 0x000080;
    std::vector<std::uint8_t> dib = ppdui::PackImageAsDib(image, 4);
    BITMAPFILEHEADER file{0x4D42, static_cast<DWORD>(14 + dib.size()), 0, 0, 14 + 40 + 16 * 4};
    std::filesystem::create_directories(root() / "drive_c");
    {
        std::ofstream out(root() / "drive_c" / "Mark.bmp", std::ios::binary);
        out.write(reinterpret_cast<const char*>(&file), sizeof file);
        out.write(reinterpret_cast<const char*>(dib.data()),
                  static_cast<std::streamsize>(dib.size()));
    }
    HBITMAP b = static_cast<HBITMAP>(
        LoadImageW(nullptr, u"c:\\MARK.BMP", kImageBitmap, 0, 0, LR_LOADFROMFILE));
    ASSERT_NE(b, nullptr);
    BITMAP bm{};
    GetObjectW(b, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 5);
    EXPECT_EQ(bm.bmHeight, 3);
    ppdui::Image back;
    ASSERT_TRUE(ppdui::BitmapImage(b, back));
    EXPECT_EQ(back.pixels[0], 0x000080u);
    EXPECT_EQ(back.pixels[14], 0xFF00FFu);
    DeleteObject(b);
    // Asked at another size, it is stretched to it.
    b = static_cast<HBITMAP>(
        LoadImageW(nullptr, u"C:\\Mark.bmp", kImageBitmap, 10, 6, LR_LOADFROMFILE));
    ASSERT_NE(b, nullptr);
    GetObjectW(b, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 10);
    DeleteObject(b);
    EXPECT_EQ(LoadImageW(nullptr, u"C:\\missing.bmp", kImageBitmap, 0, 0, LR_LOADFROMFILE),
              nullptr);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

}  // namespace
