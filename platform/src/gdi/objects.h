// The graphics objects behind the handles (pens, brushes, fonts, bitmaps, regions),
// the device contexts, and the handle tables that validate every handle passed in.
#pragma once

#include <algorithm>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "gdi/raster.h"
#include "gdi/region.h"
#include "platform/gdi.h"

namespace ppdui::fonts {
struct Realized;
}

namespace ppdui::gdi {

enum class Kind { Pen, Brush, Font, Bitmap, Region };

struct Object {
    explicit Object(Kind k) : kind(k) {}
    virtual ~Object() = default;
    Kind kind;
    bool stock = false;
    int selections = 0;  // device contexts that have it selected
};

struct Pen : Object {
    Pen() : Object(Kind::Pen) {}
    LOGPEN log{};
    bool dcPen = false;  // the stock DC pen: colour comes from the context
};

struct Brush : Object {
    Brush() : Object(Kind::Brush) {}
    LOGBRUSH log{};
    std::shared_ptr<Raster> pattern;  // BS_PATTERN: a copy of the bitmap
    bool dcBrush = false;
};

struct Font : Object {
    Font() : Object(Kind::Font) {}
    LOGFONTW log{};
    std::shared_ptr<fonts::Realized> realized;  // made on first use
};

struct Bitmap : Object {
    Bitmap() : Object(Kind::Bitmap) {}
    std::shared_ptr<Raster> raster;
    bool dibSection = false;
    BITMAPINFOHEADER dib{};
};

struct RegionObject : Object {
    RegionObject() : Object(Kind::Region) {}
    Region region;
};

// The attributes of a device context that SaveDC keeps.
struct DcState {
    HGDIOBJ pen = nullptr;
    HGDIOBJ brush = nullptr;
    HGDIOBJ font = nullptr;
    std::shared_ptr<Pen> penObject;
    std::shared_ptr<Brush> brushObject;
    std::shared_ptr<Font> fontObject;
    COLORREF textColor = 0;
    COLORREF bkColor = 0xFFFFFF;
    COLORREF dcBrushColor = 0xFFFFFF;
    COLORREF dcPenColor = 0;
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int polyFill = ALTERNATE;
    int stretchMode = BLACKONWHITE;
    UINT textAlign = TA_LEFT | TA_TOP;
    POINT position{};
    POINT viewportOrg{};
    POINT windowOrg{};
    std::optional<Region> clip;  // the application's clip, in device coordinates
};

struct Dc {
    bool memory = false;
    // Memory contexts: the selected bitmap.
    HGDIOBJ bitmap = nullptr;
    std::shared_ptr<Bitmap> bitmapObject;
    // What the context draws on: the selected bitmap's raster, or a window's raster.
    std::shared_ptr<Raster> surface;
    POINT origin{};                    // device (0, 0) on the surface
    std::optional<Region> systemClip;  // visible part, in device coordinates
    DcState state;
    std::vector<DcState> saved;
};

// One lock for every object and context of the process.
std::recursive_mutex& Lock();

HGDIOBJ Register(std::shared_ptr<Object> object);
std::shared_ptr<Object> Lookup(HGDIOBJ handle);
template <class T>
std::shared_ptr<T> LookupAs(HGDIOBJ handle, Kind kind) {
    auto o = Lookup(handle);
    if (!o || o->kind != kind) return nullptr;
    return std::static_pointer_cast<T>(o);
}
bool Unregister(HGDIOBJ handle);

HDC RegisterDc(std::shared_ptr<Dc> dc);
Dc* LookupDc(HDC hdc);
bool UnregisterDc(HDC hdc);

// Stock objects, created on first use.
std::shared_ptr<Object> StockObject(int index, HGDIOBJ* handle);
// A fresh context state with the stock pen, brush and font selected.
void ResetState(DcState& state);
// Drops a context's selections (before it is deleted).
void ReleaseSelections(Dc& dc);

// Logical to device coordinates.
inline POINT ToDevice(const Dc& dc, int x, int y) {
    return POINT{x - dc.state.windowOrg.x + dc.state.viewportOrg.x,
                 y - dc.state.windowOrg.y + dc.state.viewportOrg.y};
}
RECT ToDevice(const Dc& dc, const RECT& r);

// What one drawing operation writes to: the surface with the context's clip, all in
// surface coordinates.
struct Canvas {
    Raster* raster = nullptr;
    std::vector<RECT> clip;
    POINT origin{};  // device (0, 0) on the surface
    POINT Surface(POINT device) const { return POINT{device.x + origin.x, device.y + origin.y}; }
    bool Visible(int x, int y) const;
    // Calls run(row, a, b) for every visible run [a, b) of row y in [x0, x1), with the
    // row's first pixel.
    template <class F>
    void Runs(int y, int x0, int x1, F&& run) {
        if (x0 >= x1) return;
        for (const RECT& c : clip) {
            if (y < c.top || y >= c.bottom) continue;
            int a = x0 > c.left ? x0 : c.left;
            int b = x1 < c.right ? x1 : c.right;
            if (a < b) run(raster->Row(y), a, b);
        }
    }
    // Calls f(pixel pointer, x) for every visible pixel of row y in [x0, x1).
    template <class F>
    void Span(int y, int x0, int x1, F&& f) {
        Runs(y, x0, x1, [&](std::uint32_t* row, int a, int b) {
            for (int x = a; x < b; ++x)
                f(row + x, x);
        });
    }
    void Store(std::uint32_t* px, std::uint32_t value) const {
        *px = raster->monochrome ? ToMono(value) : value;
    }
    // Copies source[x + shift] to every visible pixel x of row y in [x0, x1), a run
    // at a time (a colour raster; the caller keeps x + shift inside the source row).
    void CopyRow(int y, int x0, int x1, const std::uint32_t* source, int shift) {
        Runs(y, x0, x1, [&](std::uint32_t* row, int a, int b) {
            std::copy(source + (a + shift), source + (b + shift), row + a);
        });
    }
    // Stores one value in every visible pixel of row y in [x0, x1), a run at a time.
    void Fill(int y, int x0, int x1, std::uint32_t value) {
        const std::uint32_t stored = raster->monochrome ? ToMono(value) : value;
        Runs(y, x0, x1,
             [&](std::uint32_t* row, int a, int b) { std::fill(row + a, row + b, stored); });
    }
};
// False when the context draws nowhere.
bool MakeCanvas(Dc& dc, Canvas& canvas);

// The brush colour at a surface pixel (solid, pattern and hatch brushes); false for
// the null brush.
struct BrushPaint {
    // The same colour at every pixel: a solid brush (or the null brush, which draws
    // nothing).
    bool solid() const { return !pattern && hatch < 0; }
    bool visible = false;
    std::uint32_t color = 0;
    std::uint32_t hatchBack = 0;
    bool hatchOpaque = false;
    int hatch = -1;
    std::shared_ptr<Raster> pattern;
    std::uint32_t At(int x, int y, bool* draw) const;
};
BrushPaint PaintOf(const Dc& dc, const Brush* brush);
// The pen's colour (resolving the DC pen); the style and width.
struct PenPaint {
    bool visible = false;
    std::uint32_t color = 0;
    int style = PS_SOLID;
    int width = 1;
};
PenPaint PaintOf(const Dc& dc, const Pen* pen);

void SetErrorInvalidHandle();

}  // namespace ppdui::gdi
