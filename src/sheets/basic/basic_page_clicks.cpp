// The click areas of the Basic page's pictures: the drawn sheet of the page picture
// switches between one and two pages per sheet; the trays of the printer picture
// choose the first-page source.
#include <iterator>

#include "basics/resource_texts.h"
#include "platform/window.h"
#include "resource_ids.h"
#include "settings/sheet_lie.h"
#include "sheets/basic/basic_page_parts.h"
#include "sheets/common/combo_items.h"
#include "sheets/common/picture_areas.h"

using namespace core;

namespace sheets::basic {
namespace {

constexpr Area kTrays[5] = {
    {{27, 97, 73, 108}, {29, 127, 74, 137}},  {{32, 138, 77, 149}, {32, 154, 77, 165}},
    {{32, 154, 77, 165}, {32, 170, 77, 181}}, {{32, 170, 77, 181}, {32, 186, 77, 197}},
    {{32, 186, 77, 197}, {32, 202, 77, 213}},
};

// Per family, the areas in the order they are tested: area, source code and the
// option bits of which one must be installed (0: none needed).
struct TrayChoice {
    int area;
    SHORT code;
    WORD needs;
};
constexpr TrayChoice kFamily0[] = {{0, 258, 0}, {1, 1, 0}, {2, 2, 0x01}};
constexpr TrayChoice kFamily1[] = {
    {0, 258, 0}, {1, 1, 0}, {2, 2, 0x01}, {3, 256, 0x02}, {4, 257, 0x04}};
constexpr TrayChoice kFamily2[] = {
    {1, 1, 0}, {2, 2, 0}, {3, 256, 0x05}, {4, 257, 0x02}, {0, 258, 0x08}};

// The drawn sheet of the page picture: upright for portrait one-up and for
// landscape two-up, else on its side.
RECT DrawnSheet(const UiContext& c) {
    return settings::SheetLieOf(c.settings) == settings::SheetLie::kOnItsSide ? RECT{3, 13, 75, 66}
                                                                              : RECT{13, 3, 66, 75};
}

bool OnPageSheet(HWND page, const UiContext& c, POINT at) {
    if (c.settings.priv.scalingMode != 0 || !c.ownProcessor || !c.editable) return false;
    const POINT p = PointInControl(page, ids::kPagePicture, at);
    const RECT r = DrawnSheet(c);
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// The source code of the tray under the point, 0 when none.
SHORT TrayAt(HWND page, const UiContext& c, POINT at) {
    const auto& p = c.settings.priv;
    if (c.settings.dm.dmPaperSize == 256 || (p.scalingMode == 1 && p.outputPaper == 256) ||
        !c.editable)
        return 0;
    const POINT in = PointInControl(page, ids::kPrinterPicture, at);
    const TrayChoice* choices = kFamily1;
    std::size_t count = std::size(kFamily1);
    switch (settings::ModelFamily(p)) {
        case 0:
            choices = kFamily0;
            count = std::size(kFamily0);
            break;
        case 2:
            choices = kFamily2;
            count = std::size(kFamily2);
            break;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const TrayChoice& t = choices[i];
        if (t.needs && !(p.installedOptions & t.needs)) continue;
        if (kTrays[t.area].Contains(in)) return t.code;
    }
    return 0;
}

}  // namespace

bool PictureMouseMove(HWND page, const UiContext& c, POINT at) {
    const bool active = OnPageSheet(page, c, at) || TrayAt(page, c, at) != 0;
    if (active) {
        SetCursor(LoadCursorW(basics::ResourceModule(), MAKEINTRESOURCEW(ids::IDC_HAND_POINTER)));
        if (GetCapture() != page) SetCapture(page);
    } else if (GetCapture() == page) {
        ReleaseCapture();
    }
    return active;
}

bool PictureClick(HWND page, UiContext& c, POINT at) {
    if (OnPageSheet(page, c, at)) {
        HWND list = GetDlgItem(page, ids::kMultiplePageList);
        // Pages per sheet 0 (imported from Quick Print Setup without a value) shows
        // as "Normal" and is clicked as it.
        const SHORT pages = c.settings.priv.pagesPerSheet;
        SendMessageW(list, CB_SETCURSEL, (pages == 1 || pages == 0) ? 1 : 0, 0);
        PostComboChange(list);
        SetFocus(list);
        return true;
    }
    if (const SHORT code = TrayAt(page, c, at)) {
        HWND list = GetDlgItem(page, ids::kFirstPageList);
        if (FindComboData(list, code) < 0) return false;
        SelectComboData(list, code);
        PostComboChange(list);
        SetFocus(list);
        return true;
    }
    return false;
}

}  // namespace sheets::basic
