// Click areas of the pages' pictures: quadrilaterals given by a top and a bottom
// edge, in the picture's own coordinates.
#pragma once

#include "platform/window.h"

namespace sheets {

// One edge of an area: a line from (x1, y1) to (x2, y2).
struct Edge {
    int x1, y1, x2, y2;
    // The edge's height at x (integer arithmetic, truncating toward zero).
    constexpr int YAt(int x) const { return x2 == x1 ? y1 : y1 + (y2 - y1) * (x - x1) / (x2 - x1); }
};

struct Area {
    Edge top, bottom;
    // On or below the top edge, strictly above the bottom edge, strictly right of
    // the left side and on or left of the right side.
    constexpr bool Contains(POINT p) const {
        if (p.y < top.YAt(p.x) || p.y >= bottom.YAt(p.x)) return false;
        // The sides join the ends of the two edges.
        const auto sideAt = [&](int xa, int ya, int xb, int yb) {
            return ya == yb ? xa : xa + (xb - xa) * (p.y - ya) / (yb - ya);
        };
        return p.x > sideAt(top.x1, top.y1, bottom.x1, bottom.y1) &&
               p.x <= sideAt(top.x2, top.y2, bottom.x2, bottom.y2);
    }
};

// A point of the page's client area in the coordinates of its control `id`.
inline POINT PointInControl(HWND page, int id, POINT at) {
    HWND control = GetDlgItem(page, id);
    ClientToScreen(page, &at);
    ScreenToClient(control, &at);
    return at;
}

}  // namespace sheets
