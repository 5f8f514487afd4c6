// Handle tables, stock objects and the object calls (select, delete, describe).
#include "gdi/objects.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>

#include "platform/error.h"
#include "platform/text.h"

namespace ppdui::gdi {

namespace {

std::unordered_map<HGDIOBJ, std::shared_ptr<Object>>& Objects() {
    static auto* table = new std::unordered_map<HGDIOBJ, std::shared_ptr<Object>>();
    return *table;
}
std::unordered_map<HDC, std::shared_ptr<Dc>>& Dcs() {
    static auto* table = new std::unordered_map<HDC, std::shared_ptr<Dc>>();
    return *table;
}

struct StockEntry {
    HGDIOBJ handle = nullptr;
    std::shared_ptr<Object> object;
};
std::array<StockEntry, 20>& Stock() {
    static auto* stock = new std::array<StockEntry, 20>();
    return *stock;
}

std::shared_ptr<Object> MakeStockFont(LONG height, LONG weight, BYTE pitch, const char* face) {
    auto f = std::make_shared<Font>();
    f->log.lfHeight = height;
    f->log.lfWeight = weight;
    f->log.lfPitchAndFamily = pitch;
    std::u16string name = ToUtf16(face);
    std::copy(name.begin(), name.end(), f->log.lfFaceName);
    return f;
}

std::shared_ptr<Object> MakeStock(int index) {
    auto brush = [](UINT style, COLORREF c) {
        auto b = std::make_shared<Brush>();
        b->log.lbStyle = style;
        b->log.lbColor = c;
        return b;
    };
    auto pen = [](int style, COLORREF c) {
        auto p = std::make_shared<Pen>();
        p->log.lopnStyle = static_cast<UINT>(style);
        p->log.lopnWidth.x = 1;
        p->log.lopnColor = c;
        return p;
    };
    switch (index) {
        case WHITE_BRUSH:
            return brush(BS_SOLID, RGB(255, 255, 255));
        case LTGRAY_BRUSH:
            return brush(BS_SOLID, RGB(192, 192, 192));
        case GRAY_BRUSH:
            return brush(BS_SOLID, RGB(128, 128, 128));
        case DKGRAY_BRUSH:
            return brush(BS_SOLID, RGB(64, 64, 64));
        case BLACK_BRUSH:
            return brush(BS_SOLID, RGB(0, 0, 0));
        case NULL_BRUSH:
            return brush(BS_NULL, 0);
        case WHITE_PEN:
            return pen(PS_SOLID, RGB(255, 255, 255));
        case BLACK_PEN:
            return pen(PS_SOLID, RGB(0, 0, 0));
        case NULL_PEN:
            return pen(PS_NULL, 0);
        case OEM_FIXED_FONT:
            return MakeStockFont(12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Terminal");
        case ANSI_FIXED_FONT:
            return MakeStockFont(12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier");
        case ANSI_VAR_FONT:
            return MakeStockFont(12, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
        case SYSTEM_FONT:
        case DEVICE_DEFAULT_FONT:
            return MakeStockFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System");
        case SYSTEM_FIXED_FONT:
            return MakeStockFont(15, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Fixedsys");
        case DEFAULT_GUI_FONT:
            return MakeStockFont(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Shell Dlg");
        case DC_BRUSH: {
            auto b = brush(BS_SOLID, RGB(255, 255, 255));
            b->dcBrush = true;
            return b;
        }
        case DC_PEN: {
            auto p = pen(PS_SOLID, 0);
            p->dcPen = true;
            return p;
        }
        default:
            return nullptr;
    }
}

}  // namespace

std::recursive_mutex& Lock() {
    static auto* m = new std::recursive_mutex();
    return *m;
}

void SetErrorInvalidHandle() {
    SetLastError(ERROR_INVALID_HANDLE);
}

HGDIOBJ Register(std::shared_ptr<Object> object) {
    if (!object) return nullptr;
    auto h = reinterpret_cast<HGDIOBJ>(object.get());
    Objects()[h] = std::move(object);
    return h;
}

std::shared_ptr<Object> Lookup(HGDIOBJ handle) {
    if (!handle) return nullptr;
    auto& t = Objects();
    auto it = t.find(handle);
    return it == t.end() ? nullptr : it->second;
}

bool Unregister(HGDIOBJ handle) {
    return Objects().erase(handle) > 0;
}

HDC RegisterDc(std::shared_ptr<Dc> dc) {
    auto h = reinterpret_cast<HDC>(dc.get());
    Dcs()[h] = std::move(dc);
    return h;
}

Dc* LookupDc(HDC hdc) {
    if (!hdc) return nullptr;
    auto& t = Dcs();
    auto it = t.find(hdc);
    return it == t.end() ? nullptr : it->second.get();
}

bool UnregisterDc(HDC hdc) {
    return Dcs().erase(hdc) > 0;
}

std::shared_ptr<Object> StockObject(int index, HGDIOBJ* handle) {
    if (index < 0 || index >= static_cast<int>(Stock().size())) return nullptr;
    StockEntry& e = Stock()[static_cast<std::size_t>(index)];
    if (!e.object) {
        e.object = MakeStock(index);
        if (!e.object) return nullptr;
        e.object->stock = true;
        e.handle = Register(e.object);
    }
    if (handle) *handle = e.handle;
    return e.object;
}

void ResetState(DcState& s) {
    s = DcState{};
    s.penObject = std::static_pointer_cast<Pen>(StockObject(BLACK_PEN, &s.pen));
    s.brushObject = std::static_pointer_cast<Brush>(StockObject(WHITE_BRUSH, &s.brush));
    s.fontObject = std::static_pointer_cast<Font>(StockObject(SYSTEM_FONT, &s.font));
    ++s.penObject->selections;
    ++s.brushObject->selections;
    ++s.fontObject->selections;
}

namespace {
void ReleaseState(DcState& s) {
    if (s.penObject) --s.penObject->selections;
    if (s.brushObject) --s.brushObject->selections;
    if (s.fontObject) --s.fontObject->selections;
}
void RetainState(DcState& s) {
    if (s.penObject) ++s.penObject->selections;
    if (s.brushObject) ++s.brushObject->selections;
    if (s.fontObject) ++s.fontObject->selections;
}
}  // namespace

void ReleaseSelections(Dc& dc) {
    ReleaseState(dc.state);
    for (DcState& s : dc.saved)
        ReleaseState(s);
    dc.saved.clear();
    if (dc.bitmapObject) --dc.bitmapObject->selections;
    dc.bitmapObject.reset();
}

RECT ToDevice(const Dc& dc, const RECT& r) {
    POINT a = ToDevice(dc, r.left, r.top);
    POINT b = ToDevice(dc, r.right, r.bottom);
    return RECT{a.x, a.y, b.x, b.y};
}

bool Canvas::Visible(int x, int y) const {
    for (const RECT& c : clip) {
        if (x >= c.left && x < c.right && y >= c.top && y < c.bottom) return true;
    }
    return false;
}

bool MakeCanvas(Dc& dc, Canvas& canvas) {
    if (!dc.surface || dc.surface->width <= 0 || dc.surface->height <= 0) return false;
    canvas.raster = dc.surface.get();
    canvas.origin = dc.origin;
    Region clip(RECT{0, 0, dc.surface->width, dc.surface->height});
    if (dc.systemClip) {
        Region sys = *dc.systemClip;
        sys.Offset(dc.origin.x, dc.origin.y);
        clip.Intersect(sys);
    }
    if (dc.state.clip) {
        Region app = *dc.state.clip;
        app.Offset(dc.origin.x, dc.origin.y);
        clip.Intersect(app);
    }
    canvas.clip = clip.Rects();
    return !canvas.clip.empty();
}

std::uint32_t BrushPaint::At(int x, int y, bool* draw) const {
    *draw = true;
    if (pattern) {
        int px = ((x % pattern->width) + pattern->width) % pattern->width;
        int py = ((y % pattern->height) + pattern->height) % pattern->height;
        return pattern->Row(py)[px];
    }
    if (hatch >= 0) {
        int a = x & 7, b = y & 7;
        bool on = false;
        switch (hatch) {
            case HS_HORIZONTAL:
                on = b == 0;
                break;
            case HS_VERTICAL:
                on = a == 0;
                break;
            case HS_FDIAGONAL:
                on = a == b;
                break;
            case HS_BDIAGONAL:
                on = a == 7 - b;
                break;
            case HS_CROSS:
                on = a == 0 || b == 0;
                break;
            default:
                on = a == b || a == 7 - b;
                break;
        }
        if (on) return color;
        *draw = hatchOpaque;
        return hatchBack;
    }
    return color;
}

BrushPaint PaintOf(const Dc& dc, const Brush* brush) {
    BrushPaint p;
    if (!brush || brush->log.lbStyle == BS_NULL) return p;
    p.visible = true;
    p.color = ToPixel(brush->dcBrush ? dc.state.dcBrushColor : brush->log.lbColor);
    if (brush->log.lbStyle == BS_PATTERN) {
        p.pattern = brush->pattern;
        if (p.pattern && p.pattern->monochrome) {
            // A monochrome pattern takes the context's text and background colours.
            auto colored = std::make_shared<Raster>(*p.pattern);
            colored->top = colored->storage.data();
            colored->stride = colored->width;
            colored->monochrome = false;
            for (int y = 0; y < colored->height; ++y) {
                const std::uint32_t* src = p.pattern->Row(y);
                std::uint32_t* dst = colored->Row(y);
                for (int x = 0; x < colored->width; ++x) {
                    dst[x] = src[x] ? ToPixel(dc.state.bkColor) : ToPixel(dc.state.textColor);
                }
            }
            p.pattern = colored;
        }
        if (!p.pattern || p.pattern->width <= 0 || p.pattern->height <= 0) p.visible = false;
    } else if (brush->log.lbStyle == BS_HATCHED) {
        p.hatch = static_cast<int>(brush->log.lbHatch);
        p.hatchBack = ToPixel(dc.state.bkColor);
        p.hatchOpaque = dc.state.bkMode == OPAQUE;
    }
    return p;
}

PenPaint PaintOf(const Dc& dc, const Pen* pen) {
    PenPaint p;
    if (!pen || (pen->log.lopnStyle & PS_STYLE_MASK) == PS_NULL) return p;
    p.visible = true;
    p.color = ToPixel(pen->dcPen ? dc.state.dcPenColor : pen->log.lopnColor);
    p.style = static_cast<int>(pen->log.lopnStyle & PS_STYLE_MASK);
    p.width = std::max<LONG>(1, pen->log.lopnWidth.x);
    return p;
}

}  // namespace ppdui::gdi

using namespace ppdui::gdi;

extern "C" {

HGDIOBJ GetStockObject(int index) {
    std::lock_guard lock(Lock());
    HGDIOBJ h = nullptr;
    StockObject(index, &h);
    return h;
}

DWORD GetObjectType(HGDIOBJ handle) {
    std::lock_guard lock(Lock());
    if (Dc* dc = LookupDc(reinterpret_cast<HDC>(handle))) return dc->memory ? OBJ_MEMDC : OBJ_DC;
    auto o = Lookup(handle);
    if (!o) {
        SetErrorInvalidHandle();
        return 0;
    }
    switch (o->kind) {
        case Kind::Pen:
            return OBJ_PEN;
        case Kind::Brush:
            return OBJ_BRUSH;
        case Kind::Font:
            return OBJ_FONT;
        case Kind::Bitmap:
            return OBJ_BITMAP;
        case Kind::Region:
            return OBJ_REGION;
    }
    return 0;
}

BOOL DeleteObject(HGDIOBJ handle) {
    std::lock_guard lock(Lock());
    auto o = Lookup(handle);
    if (!o) {
        SetErrorInvalidHandle();
        return FALSE;
    }
    if (o->stock) return TRUE;  // stock objects are never deleted
    if (o->selections > 0) return FALSE;
    Unregister(handle);
    return TRUE;
}

int GetObjectW(HGDIOBJ handle, int size, LPVOID buffer) {
    std::lock_guard lock(Lock());
    auto o = Lookup(handle);
    if (!o) {
        SetErrorInvalidHandle();
        return 0;
    }
    auto give = [&](const void* record, int recordSize) {
        if (!buffer) return recordSize;
        int n = std::min(size, recordSize);
        if (n <= 0) return 0;
        std::memcpy(buffer, record, static_cast<std::size_t>(n));
        return n;
    };
    switch (o->kind) {
        case Kind::Pen:
            return give(&static_cast<Pen*>(o.get())->log, sizeof(LOGPEN));
        case Kind::Brush:
            return give(&static_cast<Brush*>(o.get())->log, sizeof(LOGBRUSH));
        case Kind::Font:
            return give(&static_cast<Font*>(o.get())->log, sizeof(LOGFONTW));
        case Kind::Bitmap: {
            auto* b = static_cast<Bitmap*>(o.get());
            DIBSECTION ds{};
            const Raster& r = *b->raster;
            ds.dsBm.bmWidth = r.width;
            ds.dsBm.bmHeight = r.height;
            ds.dsBm.bmPlanes = 1;
            ds.dsBm.bmBitsPixel = r.monochrome ? 1 : 32;
            ds.dsBm.bmWidthBytes = r.monochrome ? ((r.width + 15) / 16) * 2 : r.width * 4;
            if (b->dibSection) {
                ds.dsBm.bmBits =
                    r.storage.empty() ? nullptr : const_cast<std::uint32_t*>(r.storage.data());
                ds.dsBmih = b->dib;
                if (buffer && size >= static_cast<int>(sizeof(DIBSECTION))) {
                    return give(&ds, sizeof(DIBSECTION));
                }
            }
            return give(&ds.dsBm, sizeof(BITMAP));
        }
        case Kind::Region:
            return 0;
    }
    return 0;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ handle) {
    std::lock_guard lock(Lock());
    Dc* dc = LookupDc(hdc);
    auto o = Lookup(handle);
    if (!dc || !o) {
        SetErrorInvalidHandle();
        return nullptr;
    }
    DcState& s = dc->state;
    auto swap = [&](HGDIOBJ& slotHandle, auto& slotObject, auto typed) {
        HGDIOBJ old = slotHandle;
        if (slotObject) --slotObject->selections;
        slotHandle = handle;
        slotObject = typed;
        ++slotObject->selections;
        return old;
    };
    switch (o->kind) {
        case Kind::Pen:
            return swap(s.pen, s.penObject, std::static_pointer_cast<Pen>(o));
        case Kind::Brush:
            return swap(s.brush, s.brushObject, std::static_pointer_cast<Brush>(o));
        case Kind::Font:
            return swap(s.font, s.fontObject, std::static_pointer_cast<Font>(o));
        case Kind::Bitmap: {
            if (!dc->memory) return nullptr;
            auto b = std::static_pointer_cast<Bitmap>(o);
            if (b == dc->bitmapObject) return handle;
            if (b->selections > 0 && !b->stock) return nullptr;  // selected in another context
            HGDIOBJ old = dc->bitmap;
            if (dc->bitmapObject) --dc->bitmapObject->selections;
            dc->bitmap = handle;
            dc->bitmapObject = b;
            ++b->selections;
            dc->surface = b->raster;
            dc->state.clip.reset();
            return old;
        }
        case Kind::Region: {
            int kind = SelectClipRgn(hdc, handle);
            return reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(kind));
        }
    }
    return nullptr;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
    std::lock_guard lock(Lock());
    Dc* dc = LookupDc(hdc);
    if (!dc) return nullptr;
    switch (type) {
        case OBJ_PEN:
            return dc->state.pen;
        case OBJ_BRUSH:
            return dc->state.brush;
        case OBJ_FONT:
            return dc->state.font;
        case OBJ_BITMAP:
            return dc->bitmap;
        default:
            return nullptr;
    }
}

}  // extern "C"

namespace ppdui::gdi {
// Keeps RestoreDC's selection counting next to the other selection helpers.
void RetainSaved(DcState& s) {
    RetainState(s);
}
void ReleaseSaved(DcState& s) {
    ReleaseState(s);
}
}  // namespace ppdui::gdi
