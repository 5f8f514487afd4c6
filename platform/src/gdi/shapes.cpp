// Lines, rectangles, ellipses, polygons and the rectangle fills. Shapes exclude their
// right and bottom edges; lines exclude their end point.
#include <algorithm>
#include <cmath>

#include "gdi/draw.h"
#include "platform/error.h"

using namespace ppdui::gdi;

namespace {

struct Context {
    Dc* dc = nullptr;
    Canvas canvas;
    bool visible = false;
};

bool Open(HDC hdc, Context& c) {
    c.dc = LookupDc(hdc);
    if (!c.dc) {
        SetErrorInvalidHandle();
        return false;
    }
    c.visible = MakeCanvas(*c.dc, c.canvas);
    return true;
}

LineDrawer MakePen(Context& c) {
    return LineDrawer(c.canvas, PaintOf(*c.dc, c.dc->state.penObject.get()), c.dc->state.rop2,
                      c.dc->state.bkMode == OPAQUE, ToPixel(c.dc->state.bkColor));
}

POINT ToSurface(const Context& c, int x, int y) {
    return c.canvas.Surface(ToDevice(*c.dc, x, y));
}

RECT NormalSurfaceRect(const Context& c, int l, int t, int r, int b) {
    POINT a = ToSurface(c, std::min(l, r), std::min(t, b));
    POINT z = ToSurface(c, std::max(l, r), std::max(t, b));
    return RECT{a.x, a.y, z.x, z.y};
}

// A brush argument may be a system colour index plus one.
std::shared_ptr<Brush> BrushArgument(HBRUSH brush) {
    auto value = reinterpret_cast<std::uintptr_t>(brush);
    if (value > 0 && value <= 31) brush = GetSysColorBrush(static_cast<int>(value) - 1);
    return LookupAs<Brush>(brush, Kind::Brush);
}

// Fills and outlines a shape given by a pixel test over its bounds: the outline is
// the pen on the shape's border pixels, the inside is the brush.
template <class Inside>
void CoverageShape(Context& c, const RECT& bounds, Inside&& inside) {
    PenPaint pen = PaintOf(*c.dc, c.dc->state.penObject.get());
    BrushPaint brush = PaintOf(*c.dc, c.dc->state.brushObject.get());
    LineDrawer drawer(c.canvas, pen, c.dc->state.rop2, false, 0);
    for (int y = bounds.top; y < bounds.bottom; ++y) {
        for (int x = bounds.left; x < bounds.right; ++x) {
            if (!inside(x, y)) continue;
            bool edge =
                !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            if (edge && pen.visible) {
                drawer.Plot(x, y, pen.color);
            } else {
                FillSpan(c.canvas, y, x, x + 1, brush, c.dc->state.rop2);
            }
        }
    }
}

}  // namespace

extern "C" {

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
    std::lock_guard lock(Lock());
    Context c;
    if (!Open(hdc, c)) return CLR_INVALID;
    POINT p = ToSurface(c, x, y);
    if (!c.visible || !c.canvas.Visible(p.x, p.y)) return CLR_INVALID;
    std::uint32_t* px = c.canvas.raster->Row(p.y) + p.x;
    c.canvas.Store(px, ToPixel(color));
    return ToColorRef(*px);
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    std::lock_guard lock(Lock());
    Context c;
    if (!Open(hdc, c)) return CLR_INVALID;
    POINT p = ToSurface(c, x, y);
    if (!c.visible || !c.canvas.Visible(p.x, p.y)) return CLR_INVALID;
    return ToColorRef(c.canvas.raster->Row(p.y)[p.x]);
}

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT old) {
    std::lock_guard lock(Lock());
    Dc* dc = LookupDc(hdc);
    if (!dc) return FALSE;
    if (old) *old = dc->state.position;
    dc->state.position = POINT{x, y};
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
    std::lock_guard lock(Lock());
    Context c;
    if (!Open(hdc, c)) return FALSE;
    if (c.visible) {
        LineDrawer pen = MakePen(c);
        pen.Line(ToSurface(c, c.dc->state.position.x, c.dc->state.position.y), ToSurface(c, x, y));
    }
    c.dc->state.position = POINT{x, y};
    return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count) {
    std::lock_guard lock(Lock());
    Context c;
    if (!Open(hdc, c)) return FALSE;
    if (!points || count < 2) return FALSE;
    if (!c.visible) return TRUE;
    LineDrawer pen = MakePen(c);
    for (int i = 0; i + 1 < count; ++i) {
        pen.Line(ToSurface(c, points[i].x, points[i].y),
                 ToSurface(c, points[i + 1].x, points[i + 1].y));
    }
    return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* points, int count) {
    std::lock_guard lock(Lock());
    Context c;
    if (!Open(hdc, c)) return FALSE;
    if (!points || count < 2) return FALSE;
    if (!c.visible) return TRUE;
    std::vector<POINT> pts;
    for (int i = 0; i < count; ++i)
        pts.push_back(ToSurface(c, points[i].x, points[i].y));
    FillPolygon(c.canvas, pts, c.dc->state.polyFill, PaintOf(*c.dc, c.dc->state.brushObject.get()),
                c.dc->state.rop2);
    LineDrawer pen = MakePen(c);
    for (std::size_t i = 0; i < pts.size(); ++i)
        pen.Line(pts[i], pts[(i + 1) % pts.size()]);
    return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    std::lock_guard lock(Lock());
    Context c;
    if (!Open(hdc, c)) return FALSE;
    if (!c.visible) return TRUE;
    RECT r = NormalSurfaceRect(c, left, top, right, bottom);
    if (r.right - r.left < 1 || r.bottom - r.top < 1) return TRUE;
    PenPaint penPaint = PaintOf(*c.dc, c.dc->state.penObject.get());
    BrushPaint brush = PaintOf(*c.dc, c.dc->state.brushObject.get());
    if (!penPaint.visible) {
        // Without a pen the filled area is one pixel smaller on the right and bottom.
        for (int y = r.top; y < r.bottom - 1; ++y)
            FillSpan(c.canvas, y, r.left, r.right - 1, brush, c.dc->state.rop2);
        return TRUE;
    }
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        FillSpan(c.canvas, y, r.left + 1, r.right - 1, brush, c.dc->state.rop2);
    }
    LineDrawer pen = MakePen(c);
    POINT corners[4] = {
        {r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}};
    if (r.right - r.left == 1 || r.bottom - r.top == 1) {
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x)
                pen.Plot(x, y, penPaint.color);
        }
        return TRUE;
    }
    for (int i = 0; i < 4; ++i)
        pen.Line(corners[i], corners[(i + 1) % 4]);
    return TRUE;
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
    std::lock_guard lock(Lock());
    Context c;
    if (!Open(hdc, c)) return FALSE;
    if (!c.visible) return TRUE;
    RECT r = NormalSurfaceRect(c, left, top, right, bottom);
    double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
    double rx = (r.right - r.left) / 2.0, ry = (r.bottom - r.top) / 2.0;
    if (rx <= 0 || ry <= 0) return TRUE;
    CoverageShape(c, r, [&](int x, int y) {
        if (x < r.left || x >= r.right || y < r.top || y >= r.bottom) return false;
        double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
        return u * u + v * v <= 1.0;
    });
    return TRUE;
}

BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height) {
    std::lock_guard lock(Lock());
    Context c;
    if (!Open(hdc, c)) return FALSE;
    if (!c.visible) return TRUE;
    RECT r = NormalSurfaceRect(c, left, top, right, bottom);
    double rx = std::min(std::abs(width), static_cast<int>(r.right - r.left)) / 2.0;
    double ry = std::min(std::abs(height), static_cast<int>(r.bottom - r.top)) / 2.0;
    CoverageShape(c, r, [&](int x, int y) {
        if (x < r.left || x >= r.right || y < r.top || y >= r.bottom) return false;
        if (rx <= 0 || ry <= 0) return true;
        double px = x + 0.5, py = y + 0.5;
        double cx = std::clamp(px, r.left + rx, r.right - rx);
        double cy = std::clamp(py, r.top + ry, r.bottom - ry);
        double u = (px - cx) / rx, v = (py - cy) / ry;
        return u * u + v * v <= 1.0;
    });
    return TRUE;
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    std::lock_guard lock(Lock());
    Context c;
    if (!Open(hdc, c) || !rect) return 0;
    auto b = BrushArgument(brush);
    if (!b) {
        SetErrorInvalidHandle();
        return 0;
    }
    if (!c.visible) return 1;
    RECT r = NormalSurfaceRect(c, rect->left, rect->top, rect->right, rect->bottom);
    if (rect->right <= rect->left || rect->bottom <= rect->top) return 1;
    FillRectRop3(c.canvas, r, PaintOf(*c.dc, b.get()), 0xF0);
    return 1;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    std::lock_guard lock(Lock());
    Context c;
    if (!Open(hdc, c) || !rect) return 0;
    auto b = BrushArgument(brush);
    if (!b) {
        SetErrorInvalidHandle();
        return 0;
    }
    if (!c.visible || rect->right <= rect->left || rect->bottom <= rect->top) return 1;
    RECT r = NormalSurfaceRect(c, rect->left, rect->top, rect->right, rect->bottom);
    BrushPaint paint = PaintOf(*c.dc, b.get());
    FillRectRop3(c.canvas, RECT{r.left, r.top, r.right, r.top + 1}, paint, 0xF0);
    FillRectRop3(c.canvas, RECT{r.left, r.bottom - 1, r.right, r.bottom}, paint, 0xF0);
    FillRectRop3(c.canvas, RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, paint, 0xF0);
    FillRectRop3(c.canvas, RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}, paint, 0xF0);
    return 1;
}

BOOL InvertRect(HDC hdc, const RECT* rect) {
    std::lock_guard lock(Lock());
    Context c;
    if (!Open(hdc, c) || !rect) return FALSE;
    if (!c.visible) return TRUE;
    RECT r = NormalSurfaceRect(c, rect->left, rect->top, rect->right, rect->bottom);
    FillRectRop3(c.canvas, r, BrushPaint{}, 0x55);
    return TRUE;
}

BOOL DrawFocusRect(HDC hdc, const RECT* rect) {
    std::lock_guard lock(Lock());
    Context c;
    if (!Open(hdc, c) || !rect) return FALSE;
    if (!c.visible || rect->right <= rect->left || rect->bottom <= rect->top) return TRUE;
    RECT r = NormalSurfaceRect(c, rect->left, rect->top, rect->right, rect->bottom);
    // Every other pixel of the border is inverted, so drawing it twice removes it.
    auto dot = [&](int x, int y) {
        if ((x + y) % 2 != 0) return;
        c.canvas.Span(y, x, x + 1,
                      [&](std::uint32_t* px, int) { c.canvas.Store(px, ~*px & 0xFFFFFFu); });
    };
    for (int x = r.left; x < r.right; ++x) {
        dot(x, r.top);
        if (r.bottom - 1 > r.top) dot(x, r.bottom - 1);
    }
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        dot(r.left, y);
        if (r.right - 1 > r.left) dot(r.right - 1, y);
    }
    return TRUE;
}

BOOL FillRgn(HDC hdc, HRGN region, HBRUSH brush) {
    std::lock_guard lock(Lock());
    Context c;
    if (!Open(hdc, c)) return FALSE;
    auto rgn = LookupAs<RegionObject>(region, Kind::Region);
    auto b = BrushArgument(brush);
    if (!rgn || !b) return FALSE;
    if (!c.visible) return TRUE;
    BrushPaint paint = PaintOf(*c.dc, b.get());
    for (RECT r : rgn->region.Rects()) {
        OffsetRect(&r, c.canvas.origin.x, c.canvas.origin.y);  // regions are in device units
        FillRectRop3(c.canvas, r, paint, 0xF0);
    }
    return TRUE;
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
    std::lock_guard lock(Lock());
    Context c;
    if (!Open(hdc, c)) return FALSE;
    if (!c.visible) return TRUE;
    RECT r = NormalSurfaceRect(c, x, y, x + width, y + height);
    FillRectRop3(c.canvas, r, PaintOf(*c.dc, c.dc->state.brushObject.get()), (rop >> 16) & 0xFF);
    return TRUE;
}

}  // extern "C"
