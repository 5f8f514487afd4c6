// The drawing operation on a real page: owner-drawn buttons of a window send their
// draw-item messages, the page hands them over, and what lies on top stays on top.
#include <vector>

#include "basics/resource_texts.h"
#include "drawing_fixture.h"
#include "platform/controls.h"
#include "platform/modules.h"
#include "platform/ui_driver.h"
#include "temp_root.h"

using namespace drawing_test;

namespace {

core::UiContext* gContext = nullptr;
std::vector<UINT> gDrawn;

LRESULT CALLBACK PageProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DRAWITEM && gContext) {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        gDrawn.push_back(item->CtlID);
        if (sheets::DrawOwnerItem(hwnd, *item, *gContext)) return TRUE;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

class PageWindow : public testing_support::TempRootTest {
  protected:
    void SetUp() override {
        TempRootTest::SetUp();
        ppdui::ui::UseVirtualClock(true);
        static bool registered = false;
        if (!registered) {
            WNDCLASSW wc{};
            wc.lpfnWndProc = PageProc;
            wc.lpszClassName = u"DrawingPage";
            wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
            ASSERT_NE(RegisterClassW(&wc), 0);
            registered = true;
        }
        HINSTANCE self = GetModuleHandleW(nullptr);
        basics::SetModuleHandles(self, self);
        context_ = std::make_unique<core::UiContext>();
        auto& s = context_->settings;
        s.dm.dmOrientation = 1;
        s.dm.dmCopies = 2;
        s.dm.dmCollate = 1;
        s.dm.dmDefaultSource = 7;
        s.priv.pagesPerSheet = 1;
        s.priv.modelFlags = 0x1D;
        gContext = context_.get();
        gDrawn.clear();
        page_ = CreateWindowExW(0, u"DrawingPage", u"Page", WS_POPUP | WS_VISIBLE, 50, 50, 300, 300,
                                nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(page_, nullptr);
    }
    void TearDown() override {
        DestroyWindow(page_);
        ppdui::ui::PumpMessages();
        gContext = nullptr;
        basics::SetModuleHandles(nullptr, nullptr);
        TempRootTest::TearDown();
    }
    HWND Child(const char16_t* cls, const char16_t* text, DWORD style, int id, RECT r) {
        return CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                               r.right - r.left, r.bottom - r.top, page_,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    }
    // A pixel of the page as it was last painted.
    COLORREF Pixel(int x, int y) {
        HDC dc = GetDC(page_);
        const COLORREF v = GetPixel(dc, x, y);
        ReleaseDC(page_, dc);
        return v;
    }
    std::unique_ptr<core::UiContext> context_;
    HWND page_ = nullptr;
};

// A new first-page source redraws the printer picture with its highlight, and the
// copies picture lying on it is drawn again after it.
TEST_F(PageWindow, PrinterPictureRedrawKeepsTheCopiesPictureOnTop) {
    Child(u"Button", u"", BS_OWNERDRAW, 168, RECT{0, 0, 150, 250});
    Child(u"Button", u"", BS_OWNERDRAW, 167, RECT{90, 180, 138, 212});
    ppdui::ui::PumpMessages();
    ASSERT_NE(std::find(gDrawn.begin(), gDrawn.end(), 167u), gDrawn.end());
    EXPECT_NE(Pixel(60, 155), RGB(0, 0, 255));

    context_->settings.dm.dmDefaultSource = 1;
    gDrawn.clear();
    InvalidateRect(GetDlgItem(page_, 168), nullptr, FALSE);
    ppdui::ui::PumpMessages();
    ASSERT_FALSE(gDrawn.empty());
    EXPECT_EQ(gDrawn.front(), 168u);
    EXPECT_EQ(gDrawn.back(), 167u);
    // The cassette's highlight is blue; the copies picture's front sheet is white.
    EXPECT_EQ(Pixel(60, 155), RGB(0, 0, 255));
    EXPECT_EQ(Pixel(90 + 5, 180 + 27), RGB(255, 255, 255));
}

TEST_F(PageWindow, SupportPageModelNameOnTopOfItsPicture) {
    // The name's own static paints before the picture, which lies over it.
    Child(u"Static", u"KP-7350", 0, 457, RECT{40, 70, 170, 90});
    Child(u"Button", u"", BS_OWNERDRAW, 467, RECT{10, 10, 203, 104});
    ppdui::ui::PumpMessages();
    // Drawn after the picture: its corner white, its text dark.
    EXPECT_EQ(Pixel(168, 88), RGB(255, 255, 255));  // the picture leaves face grey there
    int dark = 0;
    for (int x = 40; x < 170; ++x)
        dark += Pixel(x, 80) != RGB(255, 255, 255);
    EXPECT_GT(dark, 0);
}

}  // namespace
