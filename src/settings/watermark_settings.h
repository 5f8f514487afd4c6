// The watermark parameters carried by the job settings. The settings never name the
// watermark; the user's watermark file links the printer to it.
#pragma once

#include <cstddef>

#include "platform/gdi.h"
#include "platform/types.h"

namespace settings {

struct WatermarkSettings {
    DWORD flags;     // bit 0: watermark on
    char text[44];   // 8-bit text, NUL-terminated, at most 31 bytes
    LOGFONTW font;   // lfHeight in points, lfEscapement in tenths of a degree
    DWORD darkness;  // 0-100 percent
    LONG offsetX;    // -100..100 percent of half the page width, right of centre
    LONG offsetY;    // -100..100 percent of half the page height, above centre
    DWORD rasterOp;  // background or front drawing
    BYTE unused156;
    BYTE outline;     // 1: text drawn as outline
    WORD scale;       // bitmap scale in percent, 25-999
    DWORD pageFlags;  // 0 all, 1 first, 4 from second, 16 custom; 2 from second copy
};

static_assert(sizeof(WatermarkSettings) == 164);
// The named fields of the watermark in order with their offsets, F(name, offset).
#define PPDUI_WATERMARK_FIELDS(F) \
    F(flags, 0)                   \
    F(text, 4)                    \
    F(font, 48)                   \
    F(darkness, 140)              \
    F(offsetX, 144)               \
    F(offsetY, 148)               \
    F(rasterOp, 152)              \
    F(outline, 157)               \
    F(scale, 158)                 \
    F(pageFlags, 160)

#define PPDUI_WATERMARK_AT(field, offset) \
    static_assert(offsetof(WatermarkSettings, field) == (offset), #field);
PPDUI_WATERMARK_FIELDS(PPDUI_WATERMARK_AT)
#undef PPDUI_WATERMARK_AT

constexpr DWORD kWatermarkOn = 0x01;
constexpr DWORD kWatermarkBackground = 0x8800C6;
constexpr DWORD kWatermarkFront = 0xCC0020;
constexpr DWORD kWatermarkFromSecondCopy = 0x02;

}  // namespace settings
