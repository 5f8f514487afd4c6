#include "sheets/drawing/frames.h"

#include <initializer_list>

#include "platform/syscolors.h"

namespace sheets {
namespace {

// A one-pixel line from (x0, y0) to (x1, y1), the end point left out.
void Line(HDC dc, COLORREF color, int x0, int y0, int x1, int y1) {
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
    SelectObject(dc, old);
    DeleteObject(pen);
}

// One ring of a frame: `topLeft` on the top and left edges, `bottomRight` on the
// bottom and right edges.
void Ring(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight) {
    Line(dc, topLeft, r.left, r.bottom - 1, r.left, r.top);
    Line(dc, topLeft, r.left, r.top, r.right, r.top);
    Line(dc, bottomRight, r.left, r.bottom - 1, r.right, r.bottom - 1);
    Line(dc, bottomRight, r.right - 1, r.top, r.right - 1, r.bottom - 1);
}

RECT Inset(const RECT& r, int by) {
    return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by};
}

void Rectangle1(HDC dc, const RECT& r, COLORREF color) {
    Ring(dc, r, color, color);
}

// The lines of styles 1-3 run along the item's top; on an item taller than wide (a
// vertical separator) they run down its left side instead.
void Lines(HDC dc, const RECT& r, std::initializer_list<COLORREF> colors) {
    const bool vertical = r.bottom - r.top > r.right - r.left;
    int offset = 0;
    for (const COLORREF color : colors) {
        if (vertical) {
            Line(dc, color, r.left + offset, r.top, r.left + offset, r.bottom);
        } else {
            Line(dc, color, r.left, r.top + offset, r.right, r.top + offset);
        }
        ++offset;
    }
}

}  // namespace

void FillButtonFace(HDC dc, const RECT& rect) {
    FillRect(dc, &rect, GetSysColorBrush(COLOR_BTNFACE));
}

void DrawFrame(HDC dc, const RECT& r, int style, DrawTrace* trace) {
    const COLORREF shadow = GetSysColor(COLOR_3DSHADOW);
    const COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);
    const COLORREF highlight = GetSysColor(COLOR_3DHIGHLIGHT);
    const COLORREF light = GetSysColor(COLOR_3DLIGHT);
    switch (style) {
        case kFrameTopLine:
            Lines(dc, r, {shadow});
            break;
        case kFrameEtched:
            Lines(dc, r, {shadow, highlight});
            break;
        case kFrameTriple:
            Lines(dc, r, {shadow, dark, highlight});
            break;
        case kFrameSunken:
            Ring(dc, r, shadow, highlight);
            Ring(dc, Inset(r, 1), dark, light);
            break;
        case kFrameSunkenDark:
            Ring(dc, r, dark, highlight);
            Ring(dc, Inset(r, 1), shadow, light);
            break;
        case kFrameRaised:
            Ring(dc, r, highlight, dark);
            Ring(dc, Inset(r, 1), light, shadow);
            break;
        case kFrameFocused:
            Rectangle1(dc, r, dark);
            Ring(dc, Inset(r, 1), highlight, dark);
            Ring(dc, Inset(r, 2), light, shadow);
            break;
        case kFramePressed:
            Rectangle1(dc, r, dark);
            Rectangle1(dc, Inset(r, 1), shadow);
            break;
        default:
            return;
    }
    if (trace) trace->frames.push_back({style, r});
}

}  // namespace sheets
