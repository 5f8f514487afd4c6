// Device contexts: memory contexts, window-surface contexts, saved states,
// attributes, coordinate origins and device capabilities.
#include <algorithm>

#include "gdi/objects.h"
#include "gdi/surface.h"
#include "internal/last_error.h"
#include "platform/error.h"

namespace ppdui::gdi {

void RetainSaved(DcState& s);
void ReleaseSaved(DcState& s);

namespace {

// The 1 × 1 monochrome bitmap every new memory context starts with.
std::shared_ptr<Bitmap> DefaultBitmap(HGDIOBJ* handle) {
    static HGDIOBJ h = nullptr;
    static std::shared_ptr<Bitmap>* bitmap = nullptr;
    if (!bitmap) {
        auto b = std::make_shared<Bitmap>();
        b->raster = std::make_shared<Raster>();
        b->raster->Allocate(1, 1, 0);
        b->raster->monochrome = true;
        b->stock = true;
        h = Register(b);
        bitmap = new std::shared_ptr<Bitmap>(b);
    }
    *handle = h;
    return *bitmap;
}

template <class T, class F>
T WithDc(HDC hdc, T failure, F&& f) {
    std::lock_guard lock(Lock());
    Dc* dc = LookupDc(hdc);
    if (!dc) {
        SetErrorInvalidHandle();
        return failure;
    }
    return f(*dc);
}

}  // namespace

HDC CreateSurfaceDC(std::shared_ptr<Raster> surface, POINT origin, const Region& clip) {
    std::lock_guard lock(Lock());
    auto dc = std::make_shared<Dc>();
    ResetState(dc->state);
    dc->surface = std::move(surface);
    dc->origin = origin;
    dc->systemClip = clip;
    return RegisterDc(std::move(dc));
}

bool LimitSurfaceClip(HDC hdc, const RECT& r) {
    return WithDc(hdc, false, [&](Dc& dc) {
        if (!dc.systemClip)
            dc.systemClip = Region(RECT{-dc.origin.x, -dc.origin.y, dc.surface->width - dc.origin.x,
                                        dc.surface->height - dc.origin.y});
        dc.systemClip->IntersectRect(r);
        return true;
    });
}

std::shared_ptr<Raster> SurfaceOf(HDC hdc) {
    return WithDc(hdc, std::shared_ptr<Raster>(), [](Dc& dc) { return dc.surface; });
}

std::shared_ptr<Raster> RasterOf(HGDIOBJ bitmap) {
    std::lock_guard lock(Lock());
    auto b = LookupAs<Bitmap>(bitmap, Kind::Bitmap);
    return b ? b->raster : nullptr;
}

HGDIOBJ BitmapFromRaster(const Raster& raster) {
    std::lock_guard lock(Lock());
    auto b = std::make_shared<Bitmap>();
    b->raster = std::make_shared<Raster>();
    b->raster->Allocate(raster.width, raster.height, 0);
    b->raster->monochrome = raster.monochrome;
    for (int y = 0; y < raster.height; ++y) {
        std::copy_n(raster.Row(y), raster.width, b->raster->Row(y));
    }
    return Register(b);
}

}  // namespace ppdui::gdi

using namespace ppdui::gdi;

extern "C" {

HDC CreateCompatibleDC(HDC hdc) {
    std::lock_guard lock(Lock());
    if (hdc && !LookupDc(hdc)) {
        SetErrorInvalidHandle();
        return nullptr;
    }
    auto dc = std::make_shared<Dc>();
    dc->memory = true;
    ResetState(dc->state);
    dc->bitmapObject = DefaultBitmap(&dc->bitmap);
    ++dc->bitmapObject->selections;
    dc->surface = dc->bitmapObject->raster;
    return RegisterDc(std::move(dc));
}

BOOL DeleteDC(HDC hdc) {
    std::lock_guard lock(Lock());
    Dc* dc = LookupDc(hdc);
    if (!dc) {
        SetErrorInvalidHandle();
        return FALSE;
    }
    ReleaseSelections(*dc);
    UnregisterDc(hdc);
    return TRUE;
}

int SaveDC(HDC hdc) {
    return WithDc(hdc, 0, [](Dc& dc) {
        dc.saved.push_back(dc.state);
        RetainSaved(dc.saved.back());
        return static_cast<int>(dc.saved.size());
    });
}

BOOL RestoreDC(HDC hdc, int saved) {
    return WithDc(hdc, FALSE, [&](Dc& dc) {
        int n = static_cast<int>(dc.saved.size());
        int index = saved < 0 ? n + saved : saved - 1;  // negative: relative to the latest
        if (index < 0 || index >= n) return FALSE;
        ReleaseSaved(dc.state);
        dc.state = dc.saved[static_cast<std::size_t>(index)];
        for (int i = index; i < n; ++i) {
            if (i != index) ReleaseSaved(dc.saved[static_cast<std::size_t>(i)]);
        }
        dc.saved.resize(static_cast<std::size_t>(index));
        return TRUE;
    });
}

int GetDeviceCaps(HDC hdc, int index) {
    return WithDc(hdc, 0, [&](Dc& dc) {
        bool mono = dc.memory && dc.surface && dc.surface->monochrome;
        switch (index) {
            case DRIVERVERSION:
                return 0x4000;
            case TECHNOLOGY:
                return DT_RASDISPLAY;
            case HORZRES:
            case DESKTOPHORZRES:
                return kScreenWidth;
            case VERTRES:
            case DESKTOPVERTRES:
                return kScreenHeight;
            case HORZSIZE:
                return kScreenWidth * 254 / (kPixelsPerInch * 10);
            case VERTSIZE:
                return kScreenHeight * 254 / (kPixelsPerInch * 10);
            case BITSPIXEL:
                return mono ? 1 : 32;
            case PLANES:
                return 1;
            case NUMBRUSHES:
            case NUMPENS:
            case NUMCOLORS:
                return mono ? 2 : -1;
            case NUMFONTS:
                return 0;
            case ASPECTX:
            case ASPECTY:
                return 36;
            case ASPECTXY:
                return 51;
            case RASTERCAPS:
                return RC_BITBLT | RC_STRETCHBLT | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHDIB;
            case LOGPIXELSX:
            case LOGPIXELSY:
                return kPixelsPerInch;
            case SIZEPALETTE:
                return 0;
            case COLORRES:
                return 24;
            default:
                return 0;
        }
    });
}

#define ATTRIBUTE(Type, SetName, GetName, field, failure)                         \
    Type SetName(HDC hdc, Type value) {                                           \
        return WithDc(hdc, static_cast<Type>(failure), [&](Dc& dc) {              \
            Type old = static_cast<Type>(dc.state.field);                         \
            dc.state.field = value;                                               \
            return old;                                                           \
        });                                                                       \
    }                                                                             \
    Type GetName(HDC hdc) {                                                       \
        return WithDc(hdc, static_cast<Type>(failure),                            \
                      [&](Dc& dc) { return static_cast<Type>(dc.state.field); }); \
    }

ATTRIBUTE(COLORREF, SetTextColor, GetTextColor, textColor, CLR_INVALID)
ATTRIBUTE(COLORREF, SetBkColor, GetBkColor, bkColor, CLR_INVALID)
ATTRIBUTE(UINT, SetTextAlign, GetTextAlign, textAlign, GDI_ERROR)
#undef ATTRIBUTE

namespace {
int SetMode(HDC hdc, int value, int low, int high, int DcState::*field) {
    return WithDc(hdc, 0, [&](Dc& dc) {
        if (value < low || value > high) {
            return platform::FailWith(ERROR_INVALID_PARAMETER, 0);
        }
        int old = dc.state.*field;
        dc.state.*field = value;
        return old;
    });
}
int GetMode(HDC hdc, int DcState::*field) {
    return WithDc(hdc, 0, [&](Dc& dc) { return dc.state.*field; });
}
}  // namespace

int SetBkMode(HDC hdc, int mode) {
    return SetMode(hdc, mode, TRANSPARENT, OPAQUE, &DcState::bkMode);
}
int GetBkMode(HDC hdc) {
    return GetMode(hdc, &DcState::bkMode);
}
int SetROP2(HDC hdc, int rop2) {
    return SetMode(hdc, rop2, R2_BLACK, R2_WHITE, &DcState::rop2);
}
int GetROP2(HDC hdc) {
    return GetMode(hdc, &DcState::rop2);
}
int SetPolyFillMode(HDC hdc, int mode) {
    return SetMode(hdc, mode, ALTERNATE, WINDING, &DcState::polyFill);
}
int SetStretchBltMode(HDC hdc, int mode) {
    return SetMode(hdc, mode, BLACKONWHITE, HALFTONE, &DcState::stretchMode);
}
int GetStretchBltMode(HDC hdc) {
    return GetMode(hdc, &DcState::stretchMode);
}

COLORREF SetDCBrushColor(HDC hdc, COLORREF color) {
    return WithDc(hdc, static_cast<COLORREF>(CLR_INVALID), [&](Dc& dc) {
        COLORREF old = dc.state.dcBrushColor;
        dc.state.dcBrushColor = color;
        return old;
    });
}

COLORREF SetDCPenColor(HDC hdc, COLORREF color) {
    return WithDc(hdc, static_cast<COLORREF>(CLR_INVALID), [&](Dc& dc) {
        COLORREF old = dc.state.dcPenColor;
        dc.state.dcPenColor = color;
        return old;
    });
}

namespace {
BOOL SetOrigin(HDC hdc, POINT DcState::*field, int x, int y, LPPOINT old, bool relative) {
    return WithDc(hdc, FALSE, [&](Dc& dc) {
        POINT& p = dc.state.*field;
        if (old) *old = p;
        p = relative ? POINT{p.x + x, p.y + y} : POINT{x, y};
        return TRUE;
    });
}
}  // namespace

BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old) {
    return SetOrigin(hdc, &DcState::viewportOrg, x, y, old, false);
}
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT old) {
    return SetOrigin(hdc, &DcState::viewportOrg, dx, dy, old, true);
}
BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT old) {
    return SetOrigin(hdc, &DcState::windowOrg, x, y, old, false);
}
BOOL GetViewportOrgEx(HDC hdc, LPPOINT origin) {
    return WithDc(hdc, FALSE, [&](Dc& dc) {
        if (origin) *origin = dc.state.viewportOrg;
        return TRUE;
    });
}
BOOL GetWindowOrgEx(HDC hdc, LPPOINT origin) {
    return WithDc(hdc, FALSE, [&](Dc& dc) {
        if (origin) *origin = dc.state.windowOrg;
        return TRUE;
    });
}

}  // extern "C"
