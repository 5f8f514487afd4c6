// Static controls: text, rectangles and frames, etched lines, pictures.
#include "paint/look.h"

namespace ppdui::paint {

// Picks one drawing path by look.kind. Shapes and pictures paint and return inside the switch;
// only Text breaks out of it and goes on to the background, edge and text below. The lambdas
// capture r by reference, so the background must be filled before the sunken edge changes r.
void PaintStatic(HDC dc, const RECT& client, const StaticLook& look) {
    RECT r = client;
    auto fillBackground = [&] {
        // A brush given in the look is only borrowed: it is not deleted here.
        if (look.background) {
            FillRect(dc, &r, look.background);
        } else {
            FillColor(dc, r, GetSysColor(COLOR_BTNFACE));
        }
    };
    // FrameRect draws just the border, so the inside of the frame keeps its pixels.
    auto frame = [&](int color) {
        HBRUSH b = CreateSolidBrush(GetSysColor(color));
        FrameRect(dc, &r, b);
        DeleteObject(b);
    };
    switch (look.kind) {
        case StaticLook::BlackRect:
            FillColor(dc, r, GetSysColor(COLOR_WINDOWFRAME));
            return;
        case StaticLook::GrayRect:
            FillColor(dc, r, GetSysColor(COLOR_BTNSHADOW));
            return;
        case StaticLook::WhiteRect:
            FillColor(dc, r, GetSysColor(COLOR_BTNHIGHLIGHT));
            return;
        case StaticLook::BlackFrame:
            frame(COLOR_WINDOWFRAME);
            return;
        case StaticLook::GrayFrame:
            frame(COLOR_BTNSHADOW);
            return;
        case StaticLook::WhiteFrame:
            frame(COLOR_BTNHIGHLIGHT);
            return;
        case StaticLook::EtchedHorz:
            // A shadow line with a highlight line right below it reads as a groove. It takes the
            // top two pixel rows, whatever the height of the control.
            FillColor(dc, RECT{r.left, r.top, r.right, r.top + 1}, GetSysColor(COLOR_BTNSHADOW));
            FillColor(dc, RECT{r.left, r.top + 1, r.right, r.top + 2},
                      GetSysColor(COLOR_BTNHIGHLIGHT));
            return;
        case StaticLook::EtchedVert:
            FillColor(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, GetSysColor(COLOR_BTNSHADOW));
            FillColor(dc, RECT{r.left + 1, r.top, r.left + 2, r.bottom},
                      GetSysColor(COLOR_BTNHIGHLIGHT));
            return;
        case StaticLook::EtchedFrame:
            DrawEdgeRect(dc, r, Edge::Etched);
            return;
        case StaticLook::Bitmap: {
            fillBackground();
            if (!look.bitmap) return;
            BITMAP bm{};
            GetObjectW(look.bitmap, sizeof bm, &bm);
            int x = r.left, y = r.top;
            if (look.centerImage) {
                // Half of the spare room goes before the bitmap: 40 pixels in a client 100 wide
                // start at 30. A bitmap larger than the client gets a negative offset, so its
                // middle shows.
                x += (r.right - r.left - bm.bmWidth) / 2;
                y += (r.bottom - r.top - bm.bmHeight) / 2;
            }
            HDC mem = CreateCompatibleDC(dc);
            HGDIOBJ old = SelectObject(mem, look.bitmap);
            BitBlt(dc, x, y, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
            // The bitmap must be out of the memory DC before that DC is deleted.
            SelectObject(mem, old);
            DeleteDC(mem);
            return;
        }
        case StaticLook::Icon:
            fillBackground();
            if (look.iconKind >= 0) PaintMessageIcon(dc, r.left, r.top, look.iconKind);
            return;
        case StaticLook::Text:
            break;
    }
    fillBackground();
    // The text is laid out in the rectangle that DrawEdgeRect returns.
    if (look.sunken) r = DrawEdgeRect(dc, r, Edge::SunkenOuter);
    HGDIOBJ oldFont = SelectObject(dc, look.font ? look.font : GetStockObject(DEFAULT_GUI_FONT));
    UINT format =
        look.align | (look.wrap ? DT_WORDBREAK : DT_SINGLELINE) | (look.prefix ? 0 : DT_NOPREFIX);
    // CLR_INVALID stands for "no colour chosen".
    COLORREF color = look.textColor != CLR_INVALID ? look.textColor : GetSysColor(COLOR_WINDOWTEXT);
    ControlText(dc, look.text, r, format, look.enabled, color);
    SelectObject(dc, oldFont);
}

}  // namespace ppdui::paint
