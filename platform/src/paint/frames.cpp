// Window frames with their caption, and the message box icons.
#include <algorithm>

#include "paint/look.h"

namespace ppdui::paint {

// Paints the non-client part of a window, and separately the message box icons. PaintFrame works
// from the outside in: each border shrinks the rectangle that the next step uses, the caption
// takes the band left above the client area, and scroll bars go just outside the client's right
// and bottom sides. A captioned or dialog frame first fills the whole rectangle, client area
// included, so client contents must be painted afterwards.
void PaintFrame(HDC dc, const RECT& whole, const RECT& client, const FrameLook& look) {
    RECT r = whole;
    if (look.dialogFrame || look.caption) {
        FillColor(dc, r, GetSysColor(COLOR_BTNFACE));
        r = DrawEdgeRect(dc, r, Edge::Raised);
    } else if (look.thinBorder) {
        HBRUSH b = CreateSolidBrush(GetSysColor(COLOR_WINDOWFRAME));
        FrameRect(dc, &r, b);
        DeleteObject(b);
        r = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    }
    // Both edges may be set; the static edge then lies inside the client edge.
    if (look.clientEdge) r = DrawEdgeRect(dc, r, Edge::Sunken);
    if (look.staticEdge) r = DrawEdgeRect(dc, r, Edge::SunkenOuter);
    // Without room above the client area the caption is left out altogether.
    if (look.caption && client.top > r.top) {
        // The caption fills the band between the border and the client area, less one
        // pixel of face colour below it.
        RECT bar{r.left + 1, r.top + 1, r.right - 1, client.top - 1};
        // A dialog frame lines the bar up with the client's sides rather than with the border.
        if (look.dialogFrame) bar = RECT{client.left, r.top + 1, client.right, client.top - 1};
        FillColor(dc, bar, GetSysColor(look.active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
        LOGFONTW lf{};
        // A negative height asks for the character height instead of the cell height.
        lf.lfHeight = -11;
        lf.lfWeight = FW_BOLD;
        std::u16string face = u"MS Sans Serif";
        // The structure was zeroed, so the shorter name is already terminated.
        std::copy(face.begin(), face.end(), lf.lfFaceName);
        HFONT font = CreateFontIndirectW(&lf);
        HGDIOBJ old = SelectObject(dc, font);
        // The 20 pixels at the right are kept free for the close box, even when there is none.
        RECT text{bar.left + 4, bar.top, bar.right - 20, bar.bottom};
        ControlText(dc, look.title, text,
                    DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS, true,
                    GetSysColor(look.active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
        // The font has to leave the context before it can be deleted.
        SelectObject(dc, old);
        DeleteObject(font);
        if (look.closeBox && bar.bottom - bar.top >= 8) {
            // A bar 18 pixels high gives h = 14 and a box of 16 × 14, two pixels wider than high.
            int h = bar.bottom - bar.top - 4;
            RECT box{bar.right - 2 - (h + 2), bar.top + 2, bar.right - 2, bar.bottom - 2};
            FillColor(dc, box, GetSysColor(COLOR_BTNFACE));
            RECT in = DrawEdgeRect(dc, box, Edge::Raised);
            // The cross: two diagonals two pixels thick.
            int size = std::min<int>(in.right - in.left, in.bottom - in.top) - 4;
            int x0 = in.left + (in.right - in.left - size) / 2,
                y0 = in.top + (in.bottom - in.top - size) / 2;
            for (int i = 0; i < size; ++i) {
                for (int t = 0; t < 2; ++t) {
                    SetPixel(dc, x0 + i + t, y0 + i, GetSysColor(COLOR_BTNTEXT));
                    SetPixel(dc, x0 + size - 1 - i + t, y0 + i, GetSysColor(COLOR_BTNTEXT));
                }
            }
        }
    }
    if (look.vscroll) {
        // The bars lie beyond the client rectangle, so `client` must already exclude them.
        RECT bar{client.right, client.top, client.right + kScrollBarSize, client.bottom};
        PaintScrollBar(dc, bar, look.vbar);
    }
    if (look.hscroll) {
        RECT bar{client.left, client.bottom, client.right, client.bottom + kScrollBarSize};
        PaintScrollBar(dc, bar, look.hbar);
    }
    // With both bars a square remains at the corner that neither of them covers.
    if (look.vscroll && look.hscroll) {
        FillColor(dc,
                  RECT{client.right, client.bottom, client.right + kScrollBarSize,
                       client.bottom + kScrollBarSize},
                  GetSysColor(COLOR_BTNFACE));
    }
}

void PaintMessageIcon(HDC dc, int x, int y, int kind) {
    // One save covers brush, pen, font, text colour and background mode, so the results of
    // SelectObject below need not be kept.
    int saved = SaveDC(dc);
    COLORREF body, ink;
    const char16_t* mark;
    switch (kind) {
        case 0:
            body = RGB(255, 0, 0), ink = RGB(255, 255, 255), mark = u"X";
            break;
        case 1:
            body = RGB(0, 0, 255), ink = RGB(255, 255, 255), mark = u"?";
            break;
        case 2:
            body = RGB(255, 255, 0), ink = RGB(0, 0, 0), mark = u"!";
            break;
        // Kinds other than 0, 1 and 2, negative ones included, give the information icon.
        default:
            body = RGB(0, 0, 255), ink = RGB(255, 255, 255), mark = u"i";
            break;
    }
    HBRUSH brush = CreateSolidBrush(body);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    SelectObject(dc, brush);
    SelectObject(dc, pen);
    if (kind == 2) {
        POINT triangle[3] = {{x + 15, y + 1}, {x + 30, y + 29}, {x + 1, y + 29}};
        Polygon(dc, triangle, 3);
    } else {
        Ellipse(dc, x + 1, y + 1, x + 31, y + 31);
    }
    LOGFONTW lf{};
    lf.lfHeight = -20;
    lf.lfWeight = FW_BOLD;
    std::u16string face = u"Arial";
    std::copy(face.begin(), face.end(), lf.lfFaceName);
    HFONT font = CreateFontIndirectW(&lf);
    SelectObject(dc, font);
    // The triangle is wider towards its base, so its mark is centred lower, around y + 18 instead
    // of y + 16.
    RECT r{x, y + (kind == 2 ? 5 : 1), x + 32, y + 31};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ink);
    DrawTextW(dc, reinterpret_cast<LPCWSTR>(mark), 1, &r,
              DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
    // Must come before the deletions: it takes the font, brush and pen out of the context, and GDI
    // objects may not be deleted while selected.
    RestoreDC(dc, saved);
    DeleteObject(font);
    DeleteObject(brush);
    DeleteObject(pen);
}

}  // namespace ppdui::paint
