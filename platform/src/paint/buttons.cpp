// Push buttons, check boxes, radio buttons and group boxes.
#include <algorithm>
#include <cmath>

#include "paint/look.h"

namespace ppdui::paint {

namespace {

// Paints a button of any kind from a ButtonLook, using system colours. PaintButton is the entry:
// it selects the font, then draws a push button, a group box, or a check or radio mark with text
// beside it. The helpers draw into the caller's device context and rely on the font already being
// selected there. The previous font is put back on all three ways out.
constexpr int kMark = 13;  // check box and radio button size

HGDIOBJ UseFont(HDC dc, HFONT font) {
    // Returns the previously selected font, which the caller must select again when done.
    return SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
}

void CheckMark(HDC dc, int x, int y, COLORREF color) {
    // Seven columns: down three, then up four, three pixels thick.
    HBRUSH b = CreateSolidBrush(color);
    // Top row of the stroke in each column: column 0 fills rows 2 to 4, column 2 rows 4 to 6,
    // column 6 rows 0 to 2. The mark is thus 7 by 7 pixels.
    static const int kDrop[7] = {2, 3, 4, 3, 2, 1, 0};
    for (int i = 0; i < 7; ++i) {
        RECT r{x + i, y + kDrop[i], x + i + 1, y + kDrop[i] + 3};
        FillRect(dc, &r, b);
    }
    DeleteObject(b);
}

void CheckBox(HDC dc, int x, int y, const ButtonLook& look) {
    RECT box{x, y, x + kMark, y + kMark};
    RECT inside = DrawEdgeRect(dc, box, Edge::Sunken);
    // Check state 2 gives a grey box with a grey mark, even when the button is enabled.
    bool grey = look.pushed || !look.enabled || look.check == 2;
    FillColor(dc, inside, GetSysColor(grey ? COLOR_BTNFACE : COLOR_WINDOW));
    if (look.check) {
        COLORREF ink = (!look.enabled || look.check == 2) ? GetSysColor(COLOR_GRAYTEXT)
                                                          : GetSysColor(COLOR_WINDOWTEXT);
        CheckMark(dc, inside.left + 1, inside.top + 1, ink);
    }
}

void RadioMark(HDC dc, int x, int y, const ButtonLook& look) {
    // A ring of two pixels whose colours split along the diagonal, like the edges.
    const double c = (kMark - 1) / 2.0;
    COLORREF fill = GetSysColor((look.pushed || !look.enabled) ? COLOR_BTNFACE : COLOR_WINDOW);
    for (int py = 0; py < kMark; ++py) {
        for (int px = 0; px < kMark; ++px) {
            // Distance from the centre picks the band. In the middle row, pixel 0 is 6 away (outer
            // ring), pixel 1 is 5 away (inner ring) and pixel 2 is 4 away (fill). The corners,
            // about 8.5 away, are skipped and keep the background.
            double d = std::hypot(px - c, py - c);
            // Pixels on the diagonal itself, where px + py is 12, count as lower right.
            bool upperLeft = px + py < kMark - 1;
            COLORREF color;
            if (d > 6.2) {
                continue;
            } else if (d > 5.2) {
                color = GetSysColor(upperLeft ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
            } else if (d > 4.2) {
                color = GetSysColor(upperLeft ? COLOR_3DDKSHADOW : COLOR_3DLIGHT);
            } else {
                color = fill;
            }
            SetPixel(dc, x + px, y + py, color);
        }
    }
    if (look.check) {
        COLORREF ink = GetSysColor(look.enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
        for (int py = 0; py < kMark; ++py) {
            for (int px = 0; px < kMark; ++px) {
                // Radius 2 gives a dot five pixels across at its widest, 13 pixels in all.
                if (std::hypot(px - c, py - c) <= 2.0) SetPixel(dc, x + px, y + py, ink);
            }
        }
    }
}

void FocusAround(HDC dc, RECT text, const std::u16string& s, UINT format) {
    RECT measure = text;
    // Measures without drawing. Vertical alignment is left out because the position is worked out
    // below from the measured height.
    DrawTextW(dc, s.c_str(), static_cast<int>(s.size()), &measure,
              (format & ~DT_VCENTER & ~DT_BOTTOM) | DT_CALCRECT);
    int h = measure.bottom - measure.top, w = measure.right - measure.left;
    // Text 14 high in a rectangle 20 high starts 3 pixels down.
    int top = text.top + (text.bottom - text.top - h) / 2;
    int left = text.left;
    if (format & DT_CENTER) left = text.left + (text.right - text.left - w) / 2;
    if (format & DT_RIGHT) left = text.right - w;
    RECT f{left - 1, top - 1, left + w + 1, top + h + 1};
    DrawFocusRect(dc, &f);
}

void PaintPush(HDC dc, RECT r, const ButtonLook& look) {
    FillColor(dc, r, GetSysColor(COLOR_BTNFACE));
    // A push-like button that is checked stays down after release; below it gets the Sunken edge,
    // while one being pressed gets Pushed.
    bool pushed = look.pushed || (look.pushLike && look.check == 1);
    if (look.defaultButton || look.focused) {
        HBRUSH frame = CreateSolidBrush(GetSysColor(COLOR_WINDOWFRAME));
        FrameRect(dc, &r, frame);
        DeleteObject(frame);
        // The frame takes the outermost pixel, so the edge must be drawn one pixel further in.
        InflateRect(&r, -1, -1);
    }
    RECT inside = pushed ? DrawEdgeRect(dc, r, look.pushed ? Edge::Pushed : Edge::Sunken)
                         : DrawEdgeRect(dc, r, look.flat ? Edge::RaisedOuter : Edge::Raised);
    RECT content = inside;
    // Moves the text or bitmap with the press; the focus rectangle uses the unmoved inside.
    if (pushed) OffsetRect(&content, 1, 1);
    if (look.bitmap) {
        BITMAP bm{};
        GetObjectW(look.bitmap, sizeof bm, &bm);
        HDC mem = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(mem, look.bitmap);
        // Centred at its own size, not scaled: a bitmap 16 wide in a content area of 60 starts 22
        // pixels in.
        int x = content.left + (content.right - content.left - bm.bmWidth) / 2;
        int y = content.top + (content.bottom - content.top - bm.bmHeight) / 2;
        BitBlt(dc, x, y, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
        // Must be selected out before the DC goes, since a bitmap can be in just one DC at a time
        // and the next paint needs it again.
        SelectObject(mem, old);
        DeleteDC(mem);
    } else {
        // DrawText honours vertical alignment for single lines, so valign is dropped when the text
        // wraps.
        UINT format = look.align | (look.multiLine ? DT_WORDBREAK : (DT_SINGLELINE | look.valign));
        ControlText(dc, look.text, content, format, look.enabled, GetSysColor(COLOR_BTNTEXT));
    }
    if (look.focused) {
        RECT f = inside;
        InflateRect(&f, -2, -2);
        DrawFocusRect(dc, &f);
    }
}

}  // namespace

void PaintButton(HDC dc, const RECT& client, const ButtonLook& look) {
    HGDIOBJ oldFont = UseFont(dc, look.font);
    // Tested before the other kinds, so a push-like check box or radio button is drawn as a push
    // button.
    if (look.kind == ButtonLook::Push || look.pushLike) {
        PaintPush(dc, client, look);
        SelectObject(dc, oldFont);
        return;
    }
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    if (look.kind == ButtonLook::Group) {
        // The etched frame starts half a line down; the caption interrupts it.
        RECT frame = client;
        // With a line height of 16 the frame's top edge lies 8 pixels down, behind the middle of
        // the caption.
        frame.top += tm.tmHeight / 2;
        DrawEdgeRect(dc, frame, Edge::Etched);
        if (!look.text.empty()) {
            RECT text{client.left + 8, client.top, client.right - 8, client.top + tm.tmHeight};
            RECT measure = text;
            // Finds the caption's real width, so the gap erases no more of the frame than needed.
            // A caption too long for the box is capped at text.right below.
            DrawTextW(dc, look.text.c_str(), static_cast<int>(look.text.size()), &measure,
                      DT_SINGLELINE | DT_CALCRECT);
            // One row more than the text: a disabled caption's highlight lies a pixel
            // lower, and must go when the box is enabled again.
            RECT gap{text.left - 2, text.top, std::min(measure.right, text.right) + 2,
                     text.bottom + 1};
            if (look.background) {
                FillRect(dc, &gap, look.background);
            } else {
                FillColor(dc, gap, GetSysColor(COLOR_BTNFACE));
            }
            ControlText(dc, look.text, text, DT_SINGLELINE | DT_LEFT, look.enabled,
                        GetSysColor(COLOR_BTNTEXT));
        }
        SelectObject(dc, oldFont);
        return;
    }
    if (look.background) {
        FillRect(dc, &client, look.background);
    } else {
        FillColor(dc, client, GetSysColor(COLOR_BTNFACE));
    }
    // In a client area 21 high, the 13-pixel mark starts 4 pixels down.
    int markY = client.top + (client.bottom - client.top - kMark) / 2;
    int markX = look.textLeft ? client.right - kMark : client.left;
    if (look.kind == ButtonLook::Check) {
        CheckBox(dc, markX, markY, look);
    } else {
        RadioMark(dc, markX, markY, look);
    }
    RECT text = client;
    if (look.textLeft) {
        text.right -= kMark + 4;
    } else {
        // Leaves 4 pixels between the mark and the text.
        text.left += kMark + 4;
    }
    // Centred text is drawn left-aligned here, which keeps it next to its mark.
    UINT format = (look.align == DT_CENTER ? DT_LEFT : look.align) |
                  (look.multiLine ? DT_WORDBREAK : (DT_SINGLELINE | DT_VCENTER));
    ControlText(dc, look.text, text, format, look.enabled, GetSysColor(COLOR_BTNTEXT));
    // Takes the same rectangle and format as the text, so the focus frame follows its alignment.
    if (look.focused && !look.text.empty()) FocusAround(dc, text, look.text, format);
    SelectObject(dc, oldFont);
}

}  // namespace ppdui::paint
