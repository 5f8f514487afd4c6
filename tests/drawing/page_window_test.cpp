// The drawing operation on a real page: owner-drawn buttons of a window send their
// draw-item messages, the page hands them over, and what lies on top stays on top.
#include <vector>

#include "basics/resource_texts.h"
#include "drawing_fixture.h"
#include "platform/controls.h"
#include "platform/dialog.h"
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
    // As in the page's template: the picture first, so it lies over the name's own
    // static, which paints before it.
    Child(u"Button", u"", BS_OWNERDRAW, 467, RECT{10, 10, 203, 104});
    Child(u"Static", u"KP-7350", 0, 457, RECT{40, 70, 170, 90});
    ppdui::ui::PumpMessages();
    // Drawn after the picture: its corner white, its text dark.
    EXPECT_EQ(Pixel(168, 88), RGB(255, 255, 255));  // the picture leaves face grey there
    int dark = 0;
    for (int x = 40; x < 170; ++x)
        dark += Pixel(x, 80) != RGB(255, 255, 255);
    EXPECT_GT(dark, 0);
}

// Drawing the preview's frame places the sheet picture inside it in the paper's
// proportions: A4 standing, then lying for landscape.
TEST_F(PageWindow, PreviewFramePlacesTheSheetPicture) {
    HWND frame = Child(u"Static", u"", SS_OWNERDRAW, 202, RECT{20, 30, 220, 180});  // 200 x 150
    HWND sheet = Child(u"Static", u"", SS_OWNERDRAW, 203, RECT{0, 0, 10, 10});
    context_->settings.dm.dmPaperWidth = 2100;
    context_->settings.dm.dmPaperLength = 2970;
    sheets::SubPageView view;
    view.showingKind = sheets::kPageSettingKind;
    auto place = [&] {
        HDC dc = GetDC(frame);
        DRAWITEMSTRUCT item{ODT_STATIC,           202, 0, ODA_DRAWENTIRE, 0, frame, dc,
                            RECT{0, 0, 200, 150}, 0};
        EXPECT_TRUE(sheets::DrawOwnerItem(page_, item, *context_, view));
        ReleaseDC(frame, dc);
        RECT r;
        GetWindowRect(sheet, &r);
        MapWindowPoints(nullptr, page_, reinterpret_cast<POINT*>(&r), 2);
        return r;
    };
    const RECT upright = place();
    EXPECT_EQ(upright.bottom - upright.top, 142);
    EXPECT_EQ(upright.right - upright.left, 142 * 2100 / 2970);
    EXPECT_EQ(upright.left, 20 + (200 - 142 * 2100 / 2970) / 2);
    EXPECT_EQ(upright.top, 30 + (150 - 142) / 2);
    context_->settings.dm.dmOrientation = 2;
    const RECT lying = place();
    EXPECT_EQ(lying.right - lying.left, 190);
    EXPECT_EQ(lying.bottom - lying.top, 190 * 2100 / 2970);
}

int gPreviewCalls = 0;
void CountingPreview(HWND, const DRAWITEMSTRUCT& item, const core::UiContext&) {
    if (item.CtlID == 282) ++gPreviewCalls;
}

// The watermark preview is drawn by the sub-page's own drawer while the watermark
// sub-page shows, and the text beside it names the settings' paper.
TEST_F(PageWindow, WatermarkPreviewThroughTheSubPagesDrawer) {
    Child(u"Static", u"", 0, 280, RECT{10, 200, 200, 230});
    HWND preview = Child(u"Static", u"", SS_OWNERDRAW, 282, RECT{10, 10, 110, 150});
    context_->settings.dm.dmPaperSize = 9;
    gPreviewCalls = 0;
    sheets::SubPageView view;
    view.watermarkPreview = CountingPreview;
    for (const int showing : {sheets::kDuplexKind, sheets::kWatermarkKind}) {
        view.showingKind = showing;
        HDC dc = GetDC(preview);
        DRAWITEMSTRUCT item{ODT_STATIC,           282, 0, ODA_DRAWENTIRE, 0, preview, dc,
                            RECT{0, 0, 100, 140}, 0};
        EXPECT_TRUE(sheets::DrawOwnerItem(page_, item, *context_, view));
        ReleaseDC(preview, dc);
    }
    EXPECT_EQ(gPreviewCalls, 1);
    WCHAR text[64] = {};
    GetDlgItemTextW(page_, 280, text, 64);
    ASSERT_FALSE(basics::LoadResourceText(1097).empty());
    EXPECT_EQ(std::u16string(text), basics::LoadResourceText(1097));
}

}  // namespace
