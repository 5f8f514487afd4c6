#include "drawing_fixture.h"

namespace drawing_test {

Canvas::Canvas(int width, int height) {
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateBitmap(width, height, 1, 32, nullptr);
    old_ = SelectObject(dc_, bitmap_);
    RECT all{0, 0, width, height};
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(dc_, &all, white);
    DeleteObject(white);
}

Canvas::~Canvas() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

DrawingTest::DrawingTest() : context_(std::make_unique<core::UiContext>()) {
    settings::DriverDevmode& s = context_->settings;
    s.dm.dmOrientation = 1;
    s.dm.dmCopies = 1;
    s.dm.dmPrintQuality = 600;
    s.priv.pagesPerSheet = 1;
    s.priv.scalePercent = 100;
    s.priv.modelFlags = 0x1D;
    s.dm.dmDefaultSource = 7;
}

sheets::DrawTrace DrawingTest::Draw(UINT id, const sheets::SubPageView& view, UINT action,
                                    UINT state, int width, int height) {
    Canvas canvas(width, height);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = id;
    item.itemAction = action;
    item.itemState = state;
    item.hDC = canvas.dc();
    item.rcItem = RECT{0, 0, width, height};
    sheets::DrawTrace trace;
    handled_ = sheets::DrawOwnerItem(nullptr, item, *context_, view, &trace);
    return trace;
}

std::vector<int> DrawingTest::Ids(const sheets::DrawTrace& trace) {
    std::vector<int> ids;
    for (const sheets::DrawnBitmap& b : trace.bitmaps)
        ids.push_back(b.id);
    return ids;
}

}  // namespace drawing_test
