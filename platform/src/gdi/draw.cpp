#include "gdi/draw.h"

#include <algorithm>
#include <cmath>

namespace ppdui::gdi {

// The pattern-copy code: the brush colour whatever was there.
constexpr unsigned kPatternCopy = 0xF0;

void FillSpan(Canvas& canvas, int y, int x0, int x1, const BrushPaint& brush, int rop2) {
    if (!brush.visible) return;
    if (brush.solid()) {
        const std::uint32_t c = brush.color;
        if (rop2 == R2_COPYPEN) {
            canvas.Fill(y, x0, x1, c);
        } else {
            canvas.Span(y, x0, x1,
                        [&](std::uint32_t* px, int) { canvas.Store(px, Rop2(rop2, c, *px)); });
        }
        return;
    }
    canvas.Span(y, x0, x1, [&](std::uint32_t* px, int x) {
        bool draw = true;
        std::uint32_t c = brush.At(x, y, &draw);
        if (draw) canvas.Store(px, Rop2(rop2, c, *px));
    });
}

void FillRectRop3(Canvas& canvas, const RECT& r, const BrushPaint& brush, unsigned code) {
    if (!brush.visible || brush.solid()) {
        // One pattern colour for the whole rectangle: rows of runs.
        const std::uint32_t p = brush.visible ? brush.color : 0;
        for (int y = r.top; y < r.bottom; ++y) {
            if (code == kPatternCopy) {
                canvas.Fill(y, r.left, r.right, p);
            } else {
                canvas.Span(y, r.left, r.right, [&](std::uint32_t* px, int) {
                    canvas.Store(px, Rop3(code, p, 0, *px));
                });
            }
        }
        return;
    }
    for (int y = r.top; y < r.bottom; ++y) {
        canvas.Span(y, r.left, r.right, [&](std::uint32_t* px, int x) {
            bool draw = true;
            std::uint32_t p = brush.visible ? brush.At(x, y, &draw) : 0;
            if (draw) canvas.Store(px, Rop3(code, p, 0, *px));
        });
    }
}

LineDrawer::LineDrawer(Canvas& canvas, const PenPaint& pen, int rop2, bool opaqueGaps,
                       std::uint32_t gapColor)
    : canvas_(canvas), pen_(pen), rop2_(rop2), opaqueGaps_(opaqueGaps), gapColor_(gapColor) {
    if (pen.width <= 1) {
        switch (pen.style) {
            case PS_DASH:
                pattern_ = {18, 6};
                break;
            case PS_DOT:
                pattern_ = {3, 3};
                break;
            case PS_DASHDOT:
                pattern_ = {9, 6, 3, 6};
                break;
            case PS_DASHDOTDOT:
                pattern_ = {9, 3, 3, 3, 3, 3};
                break;
            case PS_ALTERNATE:
                pattern_ = {1, 1};
                break;
            default:
                break;
        }
    }
}

bool LineDrawer::On() {
    if (pattern_.empty()) return true;
    int total = 0;
    for (int v : pattern_)
        total += v;
    int pos = patternPos_ % total;
    patternPos_ = (patternPos_ + 1) % total;
    for (std::size_t i = 0; i < pattern_.size(); ++i) {
        if (pos < pattern_[i]) return i % 2 == 0;
        pos -= pattern_[i];
    }
    return true;
}

void LineDrawer::Plot(int x, int y, std::uint32_t color) {
    int w = pen_.width;
    int x0 = x - (w - 1) / 2, y0 = y - (w - 1) / 2;
    for (int yy = y0; yy < y0 + w; ++yy) {
        canvas_.Span(yy, x0, x0 + w,
                     [&](std::uint32_t* px, int) { canvas_.Store(px, Rop2(rop2_, color, *px)); });
    }
}

void LineDrawer::Line(POINT a, POINT b) {
    if (!pen_.visible) return;
    long dx = std::labs(static_cast<long>(b.x) - a.x),
         dy = -std::labs(static_cast<long>(b.y) - a.y);
    int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    long err = dx + dy;
    int x = a.x, y = a.y;
    while (!(x == b.x && y == b.y)) {
        if (On()) {
            Plot(x, y, pen_.color);
        } else if (opaqueGaps_) {
            Plot(x, y, gapColor_);
        }
        long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void FillPolygon(Canvas& canvas, const std::vector<POINT>& pts, int rule, const BrushPaint& brush,
                 int rop2) {
    if (pts.size() < 3 || !brush.visible) return;
    int top = pts[0].y, bottom = pts[0].y;
    for (const POINT& p : pts) {
        top = std::min<int>(top, p.y);
        bottom = std::max<int>(bottom, p.y);
    }
    struct Crossing {
        double x;
        int dir;
    };
    std::vector<Crossing> xs;
    for (int y = top; y < bottom; ++y) {
        double yc = y + 0.5;
        xs.clear();
        for (std::size_t i = 0; i < pts.size(); ++i) {
            POINT p = pts[i], q = pts[(i + 1) % pts.size()];
            if (p.y == q.y) continue;
            int dir = q.y > p.y ? 1 : -1;
            double y0 = std::min(p.y, q.y), y1 = std::max(p.y, q.y);
            if (yc < y0 || yc >= y1) continue;
            double x = p.x + (yc - p.y) * (q.x - p.x) / static_cast<double>(q.y - p.y);
            xs.push_back({x, dir});
        }
        std::sort(xs.begin(), xs.end(),
                  [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
        int winding = 0;
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            winding += xs[i].dir;
            bool inside = rule == WINDING ? winding != 0 : (i % 2 == 0);
            if (!inside) continue;
            // Pixels whose centres lie in [xa, xb).
            int x0 = static_cast<int>(std::ceil(xs[i].x - 0.5));
            int x1 = static_cast<int>(std::ceil(xs[i + 1].x - 0.5));
            FillSpan(canvas, y, x0, x1, brush, rop2);
        }
    }
}

}  // namespace ppdui::gdi
