/*
 * Works out and paints a small sheet showing how a page will lie on its paper. PreviewPaper gives
 * the paper's proportions, PreviewSheetRect fits them into a frame, and PreviewImageRect places
 * the page image within the sheet. DrawPreviewSheet takes the item rectangle as the sheet, calls
 * PreviewImageRect itself and paints in layers, so later steps cover earlier ones.
 */
#include "sheets/drawing/page_preview.h"

#include <utility>

#include "settings/paper_info.h"
#include "sheets/drawing/module_bitmaps.h"
#include "sheets/drawing/picture_tables.h"

namespace sheets {
namespace {

constexpr BYTE kMirror = 0x01;
constexpr BYTE kReverse = 0x02;

void Frame(HDC dc, const RECT& r, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FrameRect(dc, &r, brush);
    DeleteObject(brush);
}

void Fill(HDC dc, const RECT& r, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

}  // namespace

// The result has both sides above zero, which PreviewSheetRect needs for its divisions. The lookup
// works on a copy, so the caller's settings stay as they were.
SIZE PreviewPaper(const settings::DriverDevmode& settings,
                  const settings::DescriptionFacts* facts) {
    SIZE paper{settings.dm.dmPaperWidth, settings.dm.dmPaperLength};
    if (facts) {
        settings::DriverDevmode copy = settings;
        settings::PaperForm form;
        if (settings::PaperInfoFromSettings(copy, *facts, form) != settings::PaperKind::kNone &&
            form.info.Size.cx > 0 && form.info.Size.cy > 0) {
            paper = SIZE{form.info.Size.cx, form.info.Size.cy};
        }
    }
    if (paper.cx <= 0 || paper.cy <= 0) paper = SIZE{2100, 2970};  // no size known: A4
    // The swap comes last, so it turns the looked-up size, the settings' own size and the A4
    // default alike.
    if (settings.dm.dmOrientation == 2) std::swap(paper.cx, paper.cy);
    return paper;
}

// In a 100 x 100 frame, 2100 x 2970 paper gets height 95 and width 95 * 2100 / 2970 = 67, placed
// at left 16 and top 2. Square paper takes the width branch. The products are formed in 64 bits
// because LONG has only 32.
RECT PreviewSheetRect(const RECT& frame, SIZE paper) {
    const LONG frameWidth = frame.right - frame.left;
    const LONG frameHeight = frame.bottom - frame.top;
    LONG width, height;
    if (paper.cy > paper.cx) {
        height = frameHeight * 95 / 100;
        width = static_cast<LONG>(static_cast<long long>(height) * paper.cx / paper.cy);
    } else {
        width = frameWidth * 95 / 100;
        height = static_cast<LONG>(static_cast<long long>(width) * paper.cy / paper.cx);
    }
    const LONG left = frame.left + (frameWidth - width) / 2;
    const LONG top = frame.top + (frameHeight - height) / 2;
    return RECT{left, top, left + width, top + height};
}

RECT PreviewImageRect(const RECT& area, const settings::DriverDevmode& settings) {
    if (settings.priv.scalingMode != 2) return area;
    const LONG width = (area.right - area.left) * settings.priv.scalePercent / 100;
    const LONG height = (area.bottom - area.top) * settings.priv.scalePercent / 100;
    // Other effect bits are masked off, so the equality tests below see just these two.
    const BYTE effects = settings.priv.printEffects & (kMirror | kReverse);
    // Mirror moves the image to the right, reverse to the bottom; both together
    // turn the mirrored image over, to the bottom left.
    const bool right = effects == kMirror || effects == kReverse;
    const bool bottom = (effects & kReverse) != 0;
    const LONG left = right ? area.right - width : area.left;
    const LONG top = bottom ? area.bottom - height : area.top;
    return RECT{left, top, left + width, top + height};
}

void DrawPreviewSheet(HDC dc, const RECT& item, const settings::DriverDevmode& settings, SIZE paper,
                      DrawTrace* trace) {
    // Two pixels at the right and bottom are kept for the grey shadow. For an item of 0,0,100,100
    // the sheet is 0,0,98,98 and the shadow strips start 2 pixels in from the top and left.
    const RECT area{item.left, item.top, item.right - 2, item.bottom - 2};
    const BYTE mode = settings.priv.scalingMode;
    // Under mode 2 the image may cover only part of the sheet, so the rest is whitened first; in
    // other modes the image fills it.
    if (mode == 2) Fill(dc, area, RGB(255, 255, 255));
    const RECT image = PreviewImageRect(area, settings);
    const bool upright = paper.cy > paper.cx;
    StretchModuleBitmap(dc, PreviewPageId(upright, settings.priv.printEffects), image, trace);
    if (mode == 1 || mode == 2) {
        const RECT inner{image.left + 2, image.top + 2, image.right - 2, image.bottom - 2};
        Frame(dc, inner, RGB(0, 0, 255));
    }
    // Drawn after the image, which would otherwise paint over the sheet's border.
    Frame(dc, area, RGB(0, 0, 0));
    Fill(dc, RECT{area.right, item.top + 2, item.right, item.bottom}, RGB(0x80, 0x80, 0x80));
    Fill(dc, RECT{item.left + 2, area.bottom, item.right, item.bottom}, RGB(0x80, 0x80, 0x80));
}

}  // namespace sheets
