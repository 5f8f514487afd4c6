// Region objects and the clip region of a device context.
#include "gdi/objects.h"
#include "platform/error.h"

using namespace ppdui::gdi;

namespace {

std::shared_ptr<RegionObject> RegionOf(HRGN h) {
    return LookupAs<RegionObject>(h, Kind::Region);
}

// The region a context can draw in, in device coordinates.
Region VisibleRegion(const Dc& dc) {
    Region r;
    if (!dc.surface) return r;
    r.Add(RECT{-dc.origin.x, -dc.origin.y, dc.surface->width - dc.origin.x,
               dc.surface->height - dc.origin.y});
    if (dc.systemClip) r.Intersect(*dc.systemClip);
    if (dc.state.clip) r.Intersect(*dc.state.clip);
    return r;
}

// The application clip to change: the current one, or everything visible when none.
Region& ClipToChange(Dc& dc) {
    if (!dc.state.clip) {
        Region all;
        all.Add(RECT{-(1 << 27), -(1 << 27), 1 << 27, 1 << 27});
        dc.state.clip = all;
    }
    return *dc.state.clip;
}

}  // namespace

extern "C" {

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    std::lock_guard lock(Lock());
    auto r = std::make_shared<RegionObject>();
    r->region.Add(RECT{std::min(left, right), std::min(top, bottom), std::max(left, right),
                       std::max(top, bottom)});
    return Register(r);
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
    if (!rect) return nullptr;
    return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
    std::lock_guard lock(Lock());
    auto r = RegionOf(region);
    if (!r) return FALSE;
    r->region.Clear();
    r->region.Add(RECT{std::min(left, right), std::min(top, bottom), std::max(left, right),
                       std::max(top, bottom)});
    return TRUE;
}

int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode) {
    std::lock_guard lock(Lock());
    auto d = RegionOf(dest);
    auto a = RegionOf(src1);
    auto b = mode == RGN_COPY ? a : RegionOf(src2);
    if (!d || !a || !b || mode < RGN_AND || mode > RGN_COPY) return ERROR;
    Region result = a->region;
    switch (mode) {
        case RGN_AND:
            result.Intersect(b->region);
            break;
        case RGN_OR:
            result.Union(b->region);
            break;
        case RGN_DIFF:
            result.SubtractRegion(b->region);
            break;
        case RGN_XOR: {
            Region other = b->region;
            other.SubtractRegion(a->region);
            result.SubtractRegion(b->region);
            result.Union(other);
            break;
        }
        default:
            break;
    }
    d->region = result;
    return d->region.Kind();
}

int OffsetRgn(HRGN region, int dx, int dy) {
    std::lock_guard lock(Lock());
    auto r = RegionOf(region);
    if (!r) return ERROR;
    r->region.Offset(dx, dy);
    return r->region.Kind();
}

int GetRgnBox(HRGN region, LPRECT rect) {
    std::lock_guard lock(Lock());
    auto r = RegionOf(region);
    if (!r || !rect) return ERROR;
    *rect = r->region.Bounds();
    return r->region.Kind();
}

BOOL PtInRegion(HRGN region, int x, int y) {
    std::lock_guard lock(Lock());
    auto r = RegionOf(region);
    return r && r->region.Contains(x, y) ? TRUE : FALSE;
}

int SelectClipRgn(HDC hdc, HRGN region) {
    std::lock_guard lock(Lock());
    Dc* dc = LookupDc(hdc);
    if (!dc) return ERROR;
    if (!region) {
        dc->state.clip.reset();
    } else {
        auto r = RegionOf(region);
        if (!r) return ERROR;
        dc->state.clip = r->region;  // a copy: the region may change or go afterwards
    }
    return VisibleRegion(*dc).Kind();
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
    std::lock_guard lock(Lock());
    Dc* dc = LookupDc(hdc);
    if (!dc) return ERROR;
    ClipToChange(*dc).IntersectRect(ToDevice(*dc, RECT{left, top, right, bottom}));
    return VisibleRegion(*dc).Kind();
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
    std::lock_guard lock(Lock());
    Dc* dc = LookupDc(hdc);
    if (!dc) return ERROR;
    ClipToChange(*dc).Subtract(ToDevice(*dc, RECT{left, top, right, bottom}));
    return VisibleRegion(*dc).Kind();
}

int GetClipBox(HDC hdc, LPRECT rect) {
    std::lock_guard lock(Lock());
    Dc* dc = LookupDc(hdc);
    if (!dc || !rect) return ERROR;
    Region v = VisibleRegion(*dc);
    RECT b = v.Bounds();
    // Back to logical coordinates.
    int dx = dc->state.windowOrg.x - dc->state.viewportOrg.x;
    int dy = dc->state.windowOrg.y - dc->state.viewportOrg.y;
    *rect = RECT{b.left + dx, b.top + dy, b.right + dx, b.bottom + dy};
    return v.Kind();
}

int GetClipRgn(HDC hdc, HRGN region) {
    std::lock_guard lock(Lock());
    Dc* dc = LookupDc(hdc);
    auto r = RegionOf(region);
    if (!dc || !r) return -1;
    if (!dc->state.clip) return 0;
    r->region = *dc->state.clip;
    return 1;
}

}  // extern "C"
