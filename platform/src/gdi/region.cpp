#include "gdi/region.h"

#include <algorithm>

#include "platform/gdi.h"

namespace ppdui::gdi {

bool RectEmpty(const RECT& r) {
    return r.left >= r.right || r.top >= r.bottom;
}

RECT RectIntersection(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    if (RectEmpty(r)) r = RECT{0, 0, 0, 0};
    return r;
}

namespace {

// Appends the parts of `a` outside `b` (at most four rectangles).
void AppendDifference(const RECT& a, const RECT& b, std::vector<RECT>& out) {
    RECT i = RectIntersection(a, b);
    if (RectEmpty(i)) {
        out.push_back(a);
        return;
    }
    if (a.top < i.top) out.push_back(RECT{a.left, a.top, a.right, i.top});
    if (i.bottom < a.bottom) out.push_back(RECT{a.left, i.bottom, a.right, a.bottom});
    if (a.left < i.left) out.push_back(RECT{a.left, i.top, i.left, i.bottom});
    if (i.right < a.right) out.push_back(RECT{i.right, i.top, a.right, i.bottom});
}

}  // namespace

RECT Region::Bounds() const {
    if (rects_.empty()) return RECT{0, 0, 0, 0};
    RECT b = rects_.front();
    for (const RECT& r : rects_) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

bool Region::Contains(int x, int y) const {
    for (const RECT& r : rects_) {
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    }
    return false;
}

int Region::Kind() const {
    if (rects_.empty()) return NULLREGION;
    return rects_.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

void Region::Add(const RECT& r) {
    if (RectEmpty(r)) return;
    std::vector<RECT> pieces{r};
    for (const RECT& existing : rects_) {
        std::vector<RECT> next;
        for (const RECT& p : pieces)
            AppendDifference(p, existing, next);
        pieces.swap(next);
        if (pieces.empty()) return;
    }
    rects_.insert(rects_.end(), pieces.begin(), pieces.end());
}

void Region::Subtract(const RECT& r) {
    if (RectEmpty(r)) return;
    std::vector<RECT> next;
    for (const RECT& existing : rects_)
        AppendDifference(existing, r, next);
    rects_.swap(next);
}

void Region::Union(const Region& other) {
    for (const RECT& r : other.rects_)
        Add(r);
}

void Region::Intersect(const Region& other) {
    std::vector<RECT> next;
    for (const RECT& a : rects_) {
        for (const RECT& b : other.rects_) {
            RECT i = RectIntersection(a, b);
            if (!RectEmpty(i)) next.push_back(i);
        }
    }
    rects_.swap(next);
}

void Region::IntersectRect(const RECT& r) {
    Intersect(Region(r));
}

void Region::SubtractRegion(const Region& other) {
    for (const RECT& r : other.rects_)
        Subtract(r);
}

void Region::Offset(int dx, int dy) {
    for (RECT& r : rects_) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    }
}

}  // namespace ppdui::gdi
