// Creating pens and brushes.
#include <algorithm>

#include "gdi/objects.h"
#include "internal/last_error.h"
#include "platform/error.h"

using namespace ppdui::gdi;

extern "C" {

HPEN CreatePenIndirect(const LOGPEN* log) {
    if (!log) {
        return platform::FailWith(ERROR_INVALID_PARAMETER, nullptr);
    }
    int style = static_cast<int>(log->lopnStyle & PS_STYLE_MASK);
    if (style > PS_ALTERNATE || style == 7) {
        return platform::FailWith(ERROR_INVALID_PARAMETER, nullptr);
    }
    std::lock_guard lock(Lock());
    auto p = std::make_shared<Pen>();
    p->log = *log;
    p->log.lopnWidth.y = 0;
    // Styled lines exist only one pixel wide; wider ones are drawn solid.
    if (p->log.lopnWidth.x > 1 && style >= PS_DASH && style <= PS_DASHDOTDOT) {
        p->log.lopnStyle = (p->log.lopnStyle & ~static_cast<UINT>(PS_STYLE_MASK)) | PS_SOLID;
    }
    return Register(p);
}

HPEN CreatePen(int style, int width, COLORREF color) {
    LOGPEN log{};
    log.lopnStyle = static_cast<UINT>(style);
    log.lopnWidth.x = std::max(0, width);
    log.lopnColor = color;
    return CreatePenIndirect(&log);
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* log) {
    if (!log) {
        return platform::FailWith(ERROR_INVALID_PARAMETER, nullptr);
    }
    std::lock_guard lock(Lock());
    auto b = std::make_shared<Brush>();
    b->log = *log;
    switch (log->lbStyle) {
        case BS_SOLID:
        case BS_NULL:
            break;
        case BS_HATCHED:
            if (log->lbHatch > static_cast<ULONG_PTR>(HS_DIAGCROSS)) return nullptr;
            break;
        case BS_PATTERN: {
            auto bitmap = LookupAs<Bitmap>(reinterpret_cast<HGDIOBJ>(log->lbHatch), Kind::Bitmap);
            if (!bitmap) {
                SetErrorInvalidHandle();
                return nullptr;
            }
            // The brush keeps its own copy: the bitmap may be deleted afterwards.
            auto copy = std::make_shared<Raster>();
            const Raster& src = *bitmap->raster;
            copy->Allocate(src.width, src.height, 0);
            copy->monochrome = src.monochrome;
            for (int y = 0; y < src.height; ++y)
                std::copy_n(src.Row(y), src.width, copy->Row(y));
            b->pattern = copy;
            break;
        }
        default:
            return platform::FailWith(ERROR_INVALID_PARAMETER, nullptr);
    }
    return Register(b);
}

HBRUSH CreateSolidBrush(COLORREF color) {
    LOGBRUSH log{BS_SOLID, color, 0};
    return CreateBrushIndirect(&log);
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
    LOGBRUSH log{BS_HATCHED, color, static_cast<ULONG_PTR>(hatch)};
    return CreateBrushIndirect(&log);
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
    LOGBRUSH log{BS_PATTERN, 0, reinterpret_cast<ULONG_PTR>(bitmap)};
    return CreateBrushIndirect(&log);
}

}  // extern "C"
