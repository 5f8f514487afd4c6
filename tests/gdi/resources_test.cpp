// Pictures compiled into the program's resources (gdi_resources.rc): bitmaps kept
// at their declared depth and loaded at their size, and a cursor.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/error.h"
#include "platform/gdi.h"
#include "platform/image.h"
#include "platform/modules.h"
#include "platform/resources.h"
#include "platform/window.h"

namespace {

// The stored header of a bitmap resource.
BITMAPINFOHEADER StoredHeader(LPCWSTR name) {
    // Zeroed first, so a missing or short resource gives a header whose depth and size fail the
    // caller's checks.
    BITMAPINFOHEADER h{};
    HMODULE self = GetModuleHandleW(nullptr);
    HRSRC info = FindResourceW(self, name, RT_BITMAP);
    EXPECT_NE(info, nullptr);
    // The size test keeps the copy below from reading past the end of the resource.
    if (!info || SizeofResource(self, info) < sizeof h) return h;
    std::memcpy(&h, LockResource(LoadResource(self, info)), sizeof h);
    return h;
}

// The name is either a string or an integer identifier wrapped by MAKEINTRESOURCEW; the lookup
// functions take both.
struct BitmapCase {
    LPCWSTR name;
    WORD depth;
};

TEST(BitmapResources, LoadedAtTheirSizeFromTheirDeclaredDepth) {
    const BitmapCase cases[] = {{u"SWATCHES4", 4}, {MAKEINTRESOURCEW(310), 24}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        BITMAPINFOHEADER h = StoredHeader(c.name);
        EXPECT_EQ(h.biBitCount, c.depth);
        EXPECT_EQ(h.biWidth, 5);
        EXPECT_EQ(h.biHeight, 3);
        HBITMAP b = LoadBitmapW(GetModuleHandleW(nullptr), c.name);
        ASSERT_NE(b, nullptr);
        BITMAP bm{};
        ASSERT_EQ(GetObjectW(b, sizeof bm, &bm), static_cast<int>(sizeof bm));
        EXPECT_EQ(bm.bmWidth, 5);
        EXPECT_EQ(bm.bmHeight, 3);
        ppdui::Image image;
        ASSERT_TRUE(ppdui::BitmapImage(b, image));
        // The source's colours are all in the 16-colour palette, so both depths keep them.
        const std::uint32_t top[] = {0x000000, 0xFFFFFF, 0xFF0000, 0x008000, 0x0000FF};
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(image.pixels[static_cast<std::size_t>(x)], top[x]) << "x " << x;
        // Rows are stored five pixels apart without padding, so index 14 = 2 × 5 + 4 is the last
        // pixel of the third row.
        EXPECT_EQ(image.pixels[14], 0x808080u);
        DeleteObject(b);
    }
    // Cleared first, so the code read afterwards can only come from the failing load.
    SetLastError(0);
    EXPECT_EQ(LoadBitmapW(GetModuleHandleW(nullptr), u"MISSING"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
}

TEST(CursorResources, ModuleCursorIsFoundByName) {
    HMODULE self = GetModuleHandleW(nullptr);
    HRSRC info = FindResourceW(self, u"CROSS", RT_CURSOR);
    ASSERT_NE(info, nullptr);
    const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(self, info)));
    // A cursor resource starts with two 16-bit hot spot values, then the bitmap header at offset
    // 4. Both must fit before any of them is read.
    ASSERT_GE(SizeofResource(self, info), 4u + sizeof(BITMAPINFOHEADER));
    // Low byte first: bytes 7 and 0 give 7 | 0 << 8 = 7.
    EXPECT_EQ(data[0] | data[1] << 8, 7);  // hot spot
    BITMAPINFOHEADER h{};
    std::memcpy(&h, data + 4, sizeof h);
    EXPECT_EQ(h.biBitCount, 1);
    EXPECT_EQ(h.biWidth, 16);

    // The resource is called "CROSS", so finding it in lower case shows that names match
    // regardless of case.
    HCURSOR cross = LoadCursorW(self, u"cross");
    ASSERT_NE(cross, nullptr);
    EXPECT_EQ(LoadCursorW(self, u"CROSS"), cross);  // the same handle again
    SetLastError(0);
    EXPECT_EQ(LoadCursorW(self, u"NOCURSOR"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
}

}  // namespace
