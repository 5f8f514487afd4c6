// Edges, fills, arrows and control text of the classic look.
#include <algorithm>

#include "paint/look.h"

namespace ppdui::paint {

// Supplies the basic drawing steps shared by the control and frame painters: solid fills, one or
// two pixel edges, control text and arrows. DrawEdgeRect builds an edge from nested rings, each
// made of four FillColor strips, and returns what is left inside, so callers can chain edges and
// contents. Brushes live only for the call that creates them, and ControlText restores the text
// colour and background mode it changes.
void FillColor(HDC dc, const RECT& r, COLORREF color) {
    HBRUSH b = CreateSolidBrush(color);
    FillRect(dc, &r, b);
    DeleteObject(b);
}

namespace {

// One ring: top and left in `topLeft`, bottom and right in `bottomRight`.
void Ring(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight) {
    // Stops empty or inverted rectangles, which Inset can produce from very small ones.
    if (r.right - r.left < 1 || r.bottom - r.top < 1) return;
    // The top and left strips stop one pixel short, so the top right and bottom left corners take
    // the second colour. In a 4 × 4 ring, 5 pixels are topLeft and 7 bottomRight.
    FillColor(dc, RECT{r.left, r.top, r.right - 1, r.top + 1}, topLeft);
    FillColor(dc, RECT{r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
    FillColor(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    FillColor(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

// There is no lower limit: a rectangle 3 wide inset by 2 comes back with a width of -1.
RECT Inset(RECT r, int n) {
    return RECT{r.left + n, r.top + n, r.right - n, r.bottom - n};
}

}  // namespace

// The inset returned matches the rings drawn, two pixels for Raised, Sunken and Etched and one for
// the others. Callers place their content by it, so a ring added here must change the inset too.
RECT DrawEdgeRect(HDC dc, RECT r, Edge edge) {
    COLORREF hi = GetSysColor(COLOR_BTNHIGHLIGHT), light = GetSysColor(COLOR_3DLIGHT);
    COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), dark = GetSysColor(COLOR_3DDKSHADOW);
    switch (edge) {
        case Edge::Raised:
            Ring(dc, r, hi, dark);
            Ring(dc, Inset(r, 1), light, shadow);
            return Inset(r, 2);
        case Edge::Sunken:
            Ring(dc, r, shadow, hi);
            Ring(dc, Inset(r, 1), dark, light);
            return Inset(r, 2);
        case Edge::Pushed:
            Ring(dc, r, shadow, shadow);
            return Inset(r, 1);
        case Edge::Etched:
            Ring(dc, r, shadow, hi);
            Ring(dc, Inset(r, 1), hi, shadow);
            return Inset(r, 2);
        case Edge::RaisedOuter:
            Ring(dc, r, hi, dark);
            return Inset(r, 1);
        case Edge::SunkenOuter:
            Ring(dc, r, shadow, hi);
            return Inset(r, 1);
    }
    // Reached only with a value outside the enum; nothing is drawn and the rectangle comes back
    // whole.
    return r;
}

void ControlText(HDC dc, const std::u16string& text, RECT r, UINT format, bool enabled,
                 COLORREF color) {
    // Without a transparent background the second pass of disabled text would wipe out the
    // highlight of the first.
    int mode = SetBkMode(dc, TRANSPARENT);
    if (enabled) {
        COLORREF old = SetTextColor(dc, color);
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
        SetTextColor(dc, old);
    } else {
        // Embossed: the highlight one pixel down and right, the shadow on top.
        RECT moved = r;
        // The whole rectangle moves, not just its corner, so centred or right-aligned text also
        // shifts by exactly one pixel. The `color` argument plays no part on this path.
        OffsetRect(&moved, 1, 1);
        COLORREF old = SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &moved, format);
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
        SetTextColor(dc, old);
    }
    SetBkMode(dc, mode);
}

void Arrow(HDC dc, const RECT& r, int direction, COLORREF color) {
    int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    // A 12 × 12 area gives size 3, so the strips are 5, 3 and 1 pixels long. Tiny areas still get
    // two strips.
    int size = std::max(2, std::min<int>(r.right - r.left, r.bottom - r.top) / 4);
    HBRUSH b = CreateSolidBrush(color);
    // Rows of decreasing length make a crisp triangle.
    for (int i = 0; i < size; ++i) {
        RECT line{};
        // Half the strip's length without its middle pixel; at the last strip it is 0, which makes
        // the tip. Each direction starts at the base and steps towards the tip.
        int half = size - 1 - i;
        switch (direction) {
            case 0:
                line = RECT{cx - half, cy - size / 2 + i, cx + half + 1, cy - size / 2 + i + 1};
                break;
            case 1:
                line = RECT{cx - half, cy + size / 2 - i, cx + half + 1, cy + size / 2 - i + 1};
                break;
            case 2:
                line = RECT{cx + size / 2 - i, cy - half, cx + size / 2 - i + 1, cy + half + 1};
                break;
            default:
                line = RECT{cx - size / 2 + i, cy - half, cx - size / 2 + i + 1, cy + half + 1};
                break;
        }
        FillRect(dc, &line, b);
    }
    DeleteObject(b);
}

}  // namespace ppdui::paint
