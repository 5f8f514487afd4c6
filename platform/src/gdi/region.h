// A region: a set of pixels held as disjoint rectangles.
#pragma once

#include <vector>

#include "platform/types.h"

namespace ppdui::gdi {

class Region {
  public:
    Region() = default;
    explicit Region(const RECT& r) { Add(r); }

    const std::vector<RECT>& Rects() const { return rects_; }
    bool Empty() const { return rects_.empty(); }
    RECT Bounds() const;
    bool Contains(int x, int y) const;
    // NULLREGION, SIMPLEREGION or COMPLEXREGION.
    int Kind() const;

    void Add(const RECT& r);  // union with one rectangle
    void Subtract(const RECT& r);
    void Union(const Region& other);
    void Intersect(const Region& other);
    void IntersectRect(const RECT& r);
    void SubtractRegion(const Region& other);
    void Offset(int dx, int dy);
    void Clear() { rects_.clear(); }

  private:
    std::vector<RECT> rects_;
};

bool RectEmpty(const RECT& r);
RECT RectIntersection(const RECT& a, const RECT& b);

}  // namespace ppdui::gdi
