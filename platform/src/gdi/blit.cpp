// Block transfers: BitBlt and StretchBlt with ternary raster operations, the
// transparent blit, and device-independent rows drawn to a context.
#include <algorithm>
#include <cmath>
#include <optional>

#include "gdi/dib.h"
#include "gdi/draw.h"
#include "internal/last_error.h"
#include "platform/error.h"

using namespace ppdui::gdi;

namespace {

struct Transfer {
    Dc* dst = nullptr;
    Canvas canvas;
    const Raster* src = nullptr;
    std::uint32_t srcBk = 0xFFFFFF;  // the source context's background colour
    unsigned code = 0xCC;
    int stretchMode = BLACKONWHITE;
    std::optional<std::uint32_t> transparent;
};

// The source-copy code: the source pixel whatever the pattern and destination.
constexpr unsigned kSourceCopy = 0xCC;

bool UsesSource(unsigned code) {
    return ((code >> 2) & 0x33) != (code & 0x33);
}

// A source pixel as the destination sees it (monochrome ↔ colour conversion).
std::uint32_t Convert(const Transfer& t, std::uint32_t p) {
    bool srcMono = t.src->monochrome, dstMono = t.canvas.raster->monochrome;
    if (srcMono && !dstMono)
        return p ? ToPixel(t.dst->state.bkColor) : ToPixel(t.dst->state.textColor);
    if (!srcMono && dstMono) return p == t.srcBk ? 0xFFFFFFu : 0u;
    return p;
}

// Combines the source pixels of one block when shrinking, by the stretch mode.
std::uint32_t Sample(const Transfer& t, int x0, int x1, int y0, int y1) {
    if (t.stretchMode == COLORONCOLOR || (x1 - x0 <= 1 && y1 - y0 <= 1)) {
        return t.src->Row(y0)[x0];
    }
    std::uint32_t andValue = 0xFFFFFF, orValue = 0;
    unsigned long r = 0, g = 0, b = 0, n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            std::uint32_t p = t.src->Row(y)[x];
            andValue &= p;
            orValue |= p;
            r += (p >> 16) & 0xFF;
            g += (p >> 8) & 0xFF;
            b += p & 0xFF;
            ++n;
        }
    }
    switch (t.stretchMode) {
        case BLACKONWHITE:
            return andValue;
        case WHITEONBLACK:
            return orValue;
        default:
            return static_cast<std::uint32_t>(((r / n) << 16) | ((g / n) << 8) | (b / n));
    }
}

// Maps destination rectangle `d` (surface coordinates, x0 < x1) onto source
// rectangle `s`; negative source or destination extents mirror.
void Run(Transfer& t, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh) {
    bool mirrorX = (dw < 0) != (sw < 0), mirrorY = (dh < 0) != (sh < 0);
    if (dw < 0) {
        dx += dw;
        dw = -dw;
    }
    if (dh < 0) {
        dy += dh;
        dh = -dh;
    }
    if (sw < 0) {
        sx += sw;
        sw = -sw;
    }
    if (sh < 0) {
        sy += sh;
        sh = -sh;
    }
    if (dw == 0 || dh == 0) return;
    BrushPaint brush = PaintOf(*t.dst, t.dst->state.brushObject.get());
    bool needSource = t.src && UsesSource(t.code);
    if (needSource && (sw == 0 || sh == 0)) return;
    // A plain copy of colour pixels at their size from another raster: every pixel
    // is its source pixel, so whole runs are copied.
    if (needSource && t.code == kSourceCopy && !t.transparent && sw == dw && sh == dh && !mirrorX &&
        !mirrorY && t.src != t.canvas.raster && !t.src->monochrome &&
        !t.canvas.raster->monochrome) {
        const int shift = sx - dx;
        const int x0 = std::max(dx, -shift), x1 = std::min(dx + dw, t.src->width - shift);
        for (int j = 0; j < dh; ++j) {
            const int row = sy + j;
            if (row < 0 || row >= t.src->height) continue;
            t.canvas.CopyRow(dy + j, x0, x1, t.src->Row(row), shift);
        }
        return;
    }
    for (int j = 0; j < dh; ++j) {
        int y = dy + j;
        int row0 = 0, row1 = 0;
        if (needSource) {
            int jj = mirrorY ? dh - 1 - j : j;
            if (sh <= dh) {
                row0 =
                    sy + static_cast<int>((2 * static_cast<std::int64_t>(jj) + 1) * sh / (2 * dh));
                row1 = row0 + 1;
            } else {
                row0 = sy + static_cast<int>(static_cast<std::int64_t>(jj) * sh / dh);
                row1 = sy + static_cast<int>((static_cast<std::int64_t>(jj) + 1) * sh / dh);
            }
            if (row0 < 0 || row0 >= t.src->height) continue;
            row1 = std::clamp(row1, row0 + 1, t.src->height);
        }
        t.canvas.Span(y, dx, dx + dw, [&](std::uint32_t* px, int x) {
            std::uint32_t s = 0;
            if (needSource) {
                int i = x - dx;
                int ii = mirrorX ? dw - 1 - i : i;
                int col0, col1;
                if (sw <= dw) {
                    col0 = sx + static_cast<int>((2 * static_cast<std::int64_t>(ii) + 1) * sw /
                                                 (2 * dw));
                    col1 = col0 + 1;
                } else {
                    col0 = sx + static_cast<int>(static_cast<std::int64_t>(ii) * sw / dw);
                    col1 = sx + static_cast<int>((static_cast<std::int64_t>(ii) + 1) * sw / dw);
                }
                if (col0 < 0 || col0 >= t.src->width) return;
                col1 = std::clamp(col1, col0 + 1, t.src->width);
                std::uint32_t raw = Sample(t, col0, col1, row0, row1);
                s = Convert(t, raw);
                if (t.transparent && s == *t.transparent) return;
            }
            bool draw = true;
            std::uint32_t p = brush.visible ? brush.At(x, y, &draw) : 0;
            t.canvas.Store(px, Rop3(t.code, p, s, *px));
        });
    }
}

bool Begin(Transfer& t, HDC dest, HDC src, DWORD rop) {
    t.dst = LookupDc(dest);
    if (!t.dst) {
        SetErrorInvalidHandle();
        return false;
    }
    t.code = (rop >> 16) & 0xFF;
    t.stretchMode = t.dst->state.stretchMode;
    if (UsesSource(t.code)) {
        Dc* s = LookupDc(src);
        if (!s || !s->surface) {
            SetErrorInvalidHandle();
            return false;
        }
        t.src = s->surface.get();
        t.srcBk = ToPixel(s->state.bkColor);
    }
    return true;
}

POINT SrcSurface(HDC src, int x, int y) {
    Dc* s = LookupDc(src);
    POINT d = ToDevice(*s, x, y);
    return POINT{d.x + s->origin.x, d.y + s->origin.y};
}

}  // namespace

extern "C" {

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                int srcWidth, int srcHeight, DWORD rop) {
    std::lock_guard lock(Lock());
    Transfer t;
    if (!Begin(t, dest, src, rop)) return FALSE;
    if (!MakeCanvas(*t.dst, t.canvas)) return TRUE;
    POINT d = t.canvas.Surface(ToDevice(*t.dst, x, y));
    POINT s = t.src ? SrcSurface(src, srcX, srcY) : POINT{0, 0};
    Run(t, d.x, d.y, width, height, s.x, s.y, srcWidth, srcHeight);
    return TRUE;
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
    std::lock_guard lock(Lock());
    Transfer t;
    if (!Begin(t, dest, src, rop)) return FALSE;
    if (width < 0 || height < 0) {
        // BitBlt does not mirror: a negative extent starts the rectangle further left.
        if (width < 0) {
            x += width;
            srcX += width;
            width = -width;
        }
        if (height < 0) {
            y += height;
            srcY += height;
            height = -height;
        }
    }
    t.stretchMode = COLORONCOLOR;
    if (!MakeCanvas(*t.dst, t.canvas)) return TRUE;
    POINT d = t.canvas.Surface(ToDevice(*t.dst, x, y));
    POINT s = t.src ? SrcSurface(src, srcX, srcY) : POINT{0, 0};
    Run(t, d.x, d.y, width, height, s.x, s.y, width, height);
    return TRUE;
}

BOOL TransparentBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                    int srcWidth, int srcHeight, UINT transparent) {
    std::lock_guard lock(Lock());
    if (width < 0 || height < 0 || srcWidth < 0 || srcHeight < 0) {
        return platform::FailWith(ERROR_INVALID_PARAMETER);
    }
    Transfer t;
    if (!Begin(t, dest, src, SRCCOPY)) return FALSE;
    t.stretchMode = COLORONCOLOR;
    t.transparent = ToPixel(transparent);
    if (!MakeCanvas(*t.dst, t.canvas)) return TRUE;
    POINT d = t.canvas.Surface(ToDevice(*t.dst, x, y));
    POINT s = SrcSurface(src, srcX, srcY);
    Run(t, d.x, d.y, width, height, s.x, s.y, srcWidth, srcHeight);
    return TRUE;
}

int StretchDIBits(HDC hdc, int x, int y, int width, int height, int srcX, int srcY, int srcWidth,
                  int srcHeight, const void* bits, const BITMAPINFO* info, UINT, DWORD rop) {
    std::lock_guard lock(Lock());
    Transfer t;
    t.dst = LookupDc(hdc);
    if (!t.dst) {
        SetErrorInvalidHandle();
        return 0;
    }
    Raster decoded;
    if (!info || !bits || !DecodeDib(info, bits, DibImageBytes(info->bmiHeader), decoded)) {
        return platform::FailWith(ERROR_INVALID_PARAMETER, 0);
    }
    t.src = &decoded;
    t.code = (rop >> 16) & 0xFF;
    t.stretchMode = t.dst->state.stretchMode;
    // A bottom-up DIB counts its source rows from the bottom.
    int top = info->bmiHeader.biHeight > 0 ? decoded.height - srcY - srcHeight : srcY;
    if (MakeCanvas(*t.dst, t.canvas)) {
        POINT d = t.canvas.Surface(ToDevice(*t.dst, x, y));
        Run(t, d.x, d.y, width, height, srcX, top, srcWidth, srcHeight);
    }
    return std::abs(srcHeight);
}

}  // extern "C"
