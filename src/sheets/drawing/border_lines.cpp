// The border-line list: a solid line, a dashed line and "None".
#include <string>

#include "basics/resource_texts.h"
#include "platform/syscolors.h"
#include "sheets/drawing/item_pictures.h"

namespace sheets {
namespace {

constexpr UINT kNoneText = 3004;

COLORREF Ink(UINT state) {
    if (state & ODS_DISABLED) return RGB(0xC0, 0xC0, 0xC0);
    return (state & ODS_SELECTED) ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

void Stroke(HDC dc, COLORREF color, int x0, int x1, int y) {
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, x0, y, nullptr);
    LineTo(dc, x1, y);
    SelectObject(dc, old);
    DeleteObject(pen);
}

}  // namespace

DashPattern BorderDashes(const RECT& item, int segments) {
    const int width = item.right - item.left;
    const int length = (width - 6) / (2 * segments - 1);
    const int pattern = length * (2 * segments - 1);
    return DashPattern{length, item.left + (width - pattern) / 2};
}

void DrawBorderLineItem(const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    const RECT& r = item.rcItem;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillRect(dc, &r, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const COLORREF ink = Ink(item.itemState);
    const int middle = (r.top + r.bottom) / 2;
    switch (item.itemID) {
        case 0:
        case 1: {
            // The item's own text would be drawn in the fill colour, so it is not
            // drawn at all; the line stands for it.
            const int segments = item.itemID == 0 ? 1 : 5;
            const DashPattern dashes = BorderDashes(r, segments);
            for (int i = 0; i < segments; ++i) {
                const int x = dashes.start + 2 * i * dashes.length;
                Stroke(dc, ink, x, x + dashes.length, middle);
            }
            break;
        }
        case 2: {
            std::u16string text = basics::LoadResourceText(kNoneText);
            if (text.empty()) text = u"None";
            RECT box{r.left + 3, r.top, r.right, r.bottom};
            const int oldMode = SetBkMode(dc, TRANSPARENT);
            const COLORREF oldColor = SetTextColor(dc, ink);
            DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
                      DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
            SetTextColor(dc, oldColor);
            SetBkMode(dc, oldMode);
            break;
        }
        default:
            break;
    }
}

}  // namespace sheets
