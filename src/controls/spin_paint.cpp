/*
 * Draws the spin control as a frame with a divider and two buttons, and tells which half of the
 * window belongs to which button. Both jobs take the divider from the same midpoint, so the halves
 * that react to the mouse match the ones on screen. Painting makes its pens and brushes anew each
 * time, draws the buttons from the style and state bits, then restores the device context and
 * deletes what it made.
 */
#include "controls/spin_paint.h"

#include <initializer_list>

namespace controls {
namespace {

enum class Arrow { kUp, kDown, kLeft, kRight };

// Rounds toward `low` when `high` isn't below it: 0 and 21 give 10.
int Middle(int low, int high) {
    return low + (high - low) / 2;
}

// The button inside the outer frame, without the divider line.
RECT ButtonFace(const RECT& c, bool vertical, bool first) {
    // For a client area 31 high, the middle is 15: the upper face covers rows 1 to 14, the divider
    // row 15 and the lower face rows 16 to 29. Rows 0 and 30 are the frame.
    if (vertical) {
        const int mid = Middle(c.top, c.bottom);
        return first ? RECT{c.left + 1, c.top + 1, c.right - 1, mid}
                     : RECT{c.left + 1, mid + 1, c.right - 1, c.bottom - 1};
    }
    const int mid = Middle(c.left, c.right);
    return first ? RECT{c.left + 1, c.top + 1, mid, c.bottom - 1}
                 : RECT{mid + 1, c.top + 1, c.right - 1, c.bottom - 1};
}

// A raised edge two pixels wide: highlight on the top and left, shadow on the bottom
// and right.
void RaisedEdge(HDC dc, const RECT& r, HPEN highlight, HPEN shadow) {
    for (int i = 0; i < 2; ++i) {
        SelectObject(dc, highlight);
        MoveToEx(dc, r.left + i, r.bottom - 2 - i, nullptr);
        LineTo(dc, r.left + i, r.top + i);
        LineTo(dc, r.right - 1 - i, r.top + i);
        SelectObject(dc, shadow);
        // The shadow starts in the bottom-left corner and aims one pixel above the top, since
        // LineTo leaves out its end point. Both shared corners thus end up in the shadow colour.
        MoveToEx(dc, r.left + i, r.bottom - 1 - i, nullptr);
        LineTo(dc, r.right - 1 - i, r.bottom - 1 - i);
        LineTo(dc, r.right - 1 - i, r.top + i - 1);
    }
}

// A row (y0 == y1) or column of pixels from (x0, y0) to (x1, y1), both included, in
// the selected pen; a line leaves out its end point, so it ends one further.
void Run(HDC dc, int x0, int y0, int x1, int y1) {
    MoveToEx(dc, x0, y0, nullptr);
    if (y0 == y1) {
        LineTo(dc, x1 + 1, y0);
    } else {
        LineTo(dc, x0, y1 + 1);
    }
}

// A triangle seven pixels across its base and four deep, centred on (cx, cy), drawn
// as runs across the arrow: whole runs when filled, else their two ends and the base.
void Triangle(HDC dc, Arrow arrow, int cx, int cy, bool filled) {
    // Run k is 2k + 1 pixels long. An up arrow with cy 10 has 1, 3, 5 and 7 pixels in rows 8 to
    // 11; a down arrow has the same runs in rows 12 down to 9.
    for (int k = 0; k < 4; ++k) {
        const bool whole = filled || k == 3;
        switch (arrow) {
            case Arrow::kUp:
            case Arrow::kDown: {
                const int y = arrow == Arrow::kUp ? cy - 2 + k : cy + 2 - k;
                if (whole) {
                    Run(dc, cx - k, y, cx + k, y);
                } else {
                    Run(dc, cx - k, y, cx - k, y);
                    Run(dc, cx + k, y, cx + k, y);
                }
                break;
            }
            case Arrow::kLeft:
            case Arrow::kRight: {
                const int x = arrow == Arrow::kLeft ? cx - 2 + k : cx + 2 - k;
                if (whole) {
                    Run(dc, x, cy - k, x, cy + k);
                } else {
                    Run(dc, x, cy - k, x, cy - k);
                    Run(dc, x, cy + k, x, cy + k);
                }
                break;
            }
        }
    }
}

}  // namespace

// Unlike the painted faces, the halves leave no gap, and the divider counts as part of the first.
// With a height of 31, rows 0 to 15 are the first half and 16 to 30 the second.
RECT SpinHalf(const RECT& c, bool vertical, bool first) {
    if (vertical) {
        const int mid = Middle(c.top, c.bottom);
        return first ? RECT{c.left, c.top, c.right, mid + 1}
                     : RECT{c.left, mid + 1, c.right, c.bottom};
    }
    const int mid = Middle(c.left, c.right);
    return first ? RECT{c.left, c.top, mid + 1, c.bottom} : RECT{mid + 1, c.top, c.right, c.bottom};
}

void PaintSpin(HDC dc, const RECT& c, const SpinState& spin) {
    const bool vertical = (spin.style & kSpinVertical) != 0;
    const bool disabled = (spin.state & kSpinDisabled) != 0;
    const COLORREF arrowColor = spin.colors.Resolve(kArrowColor);
    HPEN framePen = CreatePen(PS_SOLID, 1, spin.colors.Resolve(kFrameColor));
    HPEN highlightPen = CreatePen(PS_SOLID, 1, spin.colors.Resolve(kHighlightColor));
    HPEN shadowPen = CreatePen(PS_SOLID, 1, spin.colors.Resolve(kShadowColor));
    HPEN arrowPen = CreatePen(PS_SOLID, 1, arrowColor);
    HBRUSH faceBrush = CreateSolidBrush(spin.colors.Resolve(kFaceColor));
    HBRUSH shadowBrush = CreateSolidBrush(spin.colors.Resolve(kShadowColor));

    HGDIOBJ oldPen = SelectObject(dc, framePen);
    HGDIOBJ oldBrush = SelectObject(dc, faceBrush);
    // Outlines with the frame pen and fills with the face brush in one call, covering the whole
    // client area; this is why the window can skip erasing its background.
    Rectangle(dc, c.left, c.top, c.right, c.bottom);
    if (vertical) {
        const int mid = Middle(c.top, c.bottom);
        MoveToEx(dc, c.left, mid, nullptr);
        LineTo(dc, c.right, mid);
    } else {
        const int mid = Middle(c.left, c.right);
        MoveToEx(dc, mid, c.top, nullptr);
        LineTo(dc, mid, c.bottom);
    }

    for (const bool first : {true, false}) {
        const RECT face = ButtonFace(c, vertical, first);
        const DWORD pressedBit = first ? kSpinFirstPressed : kSpinSecondPressed;
        // A pressed button is drawn raised while the pointer is outside it, although its bit stays
        // set.
        const bool down = (spin.state & pressedBit) && !(spin.state & kSpinPointerOut);
        if (down) {
            FrameRect(dc, &face, shadowBrush);
        } else {
            RaisedEdge(dc, face, highlightPen, shadowPen);
        }
        const Arrow arrow =
            vertical ? (first ? Arrow::kUp : Arrow::kDown) : (first ? Arrow::kLeft : Arrow::kRight);
        const int shift = down ? 1 : 0;
        // `right - 1` is the last column of the face, so columns 1 to 18 centre on 9. A pressed
        // button moves its arrow one pixel right and down.
        const int cx = Middle(face.left, face.right - 1) + shift;
        const int cy = Middle(face.top, face.bottom - 1) + shift;
        if (disabled) {
            // The highlight copy goes first, one pixel right and down, so the arrow's own outline
            // lies on top of it and looks engraved.
            SelectObject(dc, highlightPen);
            Triangle(dc, arrow, cx + 1, cy + 1, false);
            SelectObject(dc, arrowPen);
            Triangle(dc, arrow, cx, cy, false);
        } else {
            SelectObject(dc, arrowPen);
            Triangle(dc, arrow, cx, cy, true);
        }
    }

    // The original pen and brush go back first, because GDI objects must not be deleted while
    // selected.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(framePen), static_cast<HGDIOBJ>(highlightPen),
                           static_cast<HGDIOBJ>(shadowPen), static_cast<HGDIOBJ>(arrowPen),
                           static_cast<HGDIOBJ>(faceBrush), static_cast<HGDIOBJ>(shadowBrush)}) {
        DeleteObject(object);
    }
}

}  // namespace controls
