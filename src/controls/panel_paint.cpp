// How the text panel looks: a sunken frame around a word-wrapped text, or without the
// text style as many nested one-pixel edges as its frame width.
#include <initializer_list>

#include "controls/panel_control.h"

namespace controls {
namespace {

// Moves each side inward, so width and height both drop by twice the amount: 100 by 40 shrunk by 3
// is 94 by 34.
void Shrink(RECT& r, int by) {
    r.left += by;
    r.top += by;
    r.right -= by;
    r.bottom -= by;
}

// A one-pixel edge: `topLeft` on the top and left, `bottomRight` on the bottom and right.
void Edge(HDC dc, const RECT& r, HPEN topLeft, HPEN bottomRight) {
    // LineTo leaves out its last pixel. The first path therefore ends at right - 1 and the second
    // at top + 1, and the bottom-left and top-right corners both keep the `topLeft` colour.
    SelectObject(dc, topLeft);
    MoveToEx(dc, r.left, r.bottom - 1, nullptr);
    LineTo(dc, r.left, r.top);
    LineTo(dc, r.right, r.top);
    SelectObject(dc, bottomRight);
    MoveToEx(dc, r.left + 1, r.bottom - 1, nullptr);
    LineTo(dc, r.right - 1, r.bottom - 1);
    LineTo(dc, r.right - 1, r.top);
}

}  // namespace

void PaintPanel(HDC dc, const RECT& client, const PanelState& panel) {
    HBRUSH faceBrush = CreateSolidBrush(panel.colors.Resolve(kFaceColor));
    HBRUSH frameBrush = CreateSolidBrush(panel.colors.Resolve(kFrameColor));
    HPEN shadowPen = CreatePen(PS_SOLID, 1, panel.colors.Resolve(kShadowColor));
    HPEN highlightPen = CreatePen(PS_SOLID, 1, panel.colors.Resolve(kHighlightColor));
    HPEN arrowPen = CreatePen(PS_SOLID, 1, panel.colors.Resolve(kArrowColor));
    // Edge selects pens without restoring them, so the original is kept here. It must go back
    // before the pens are deleted, since GDI can't delete a selected pen.
    HGDIOBJ oldPen = SelectObject(dc, shadowPen);

    RECT r = client;
    if (panel.style & kPanelShowsText) {
        FillRect(dc, &r, faceBrush);
        // The frame width is a plain margin here, and the sunken edge inside it is two pixels
        // wide. With a client area at 0 and a width of 3, the edges lie at 3 and 4 and the text
        // starts at x 10, y 8.
        Shrink(r, panel.frameWidth);
        for (int i = 0; i < 2; ++i) {
            Edge(dc, r, shadowPen, highlightPen);
            Shrink(r, 1);
        }
        if (panel.text[0]) {
            RECT textRect{r.left + 5, r.top + 3, r.right - 5, r.bottom - 2};
            HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
            const COLORREF oldText = SetTextColor(dc, panel.colors.Resolve(kFrameColor));
            const COLORREF oldBack = SetBkColor(dc, panel.colors.Resolve(kFaceColor));
            DrawTextW(dc, panel.text, -1, &textRect, DT_WORDBREAK);
            SetTextColor(dc, oldText);
            SetBkColor(dc, oldBack);
            SelectObject(dc, oldFont);
        }
    } else {
        if (panel.style & kPanelFilled) {
            FillRect(dc, &r, faceBrush);
            Shrink(r, 1);
        }
        const bool raised = (panel.style & kPanelRaised) != 0;
        for (int i = 0; i < panel.frameWidth; ++i) {
            if (raised) {
                Edge(dc, r, highlightPen, arrowPen);
            } else {
                Edge(dc, r, shadowPen, highlightPen);
            }
            Shrink(r, 1);
        }
        // Each pass above moved one pixel further in, so `r` now lies just inside the last edge.
        if (panel.style & kPanelInnerFrame) FrameRect(dc, &r, frameBrush);
    }

    SelectObject(dc, oldPen);
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(faceBrush), static_cast<HGDIOBJ>(frameBrush),
                           static_cast<HGDIOBJ>(shadowPen), static_cast<HGDIOBJ>(highlightPen),
                           static_cast<HGDIOBJ>(arrowPen)}) {
        DeleteObject(object);
    }
}

}  // namespace controls
