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
static_assert(offsetof(WatermarkSettings, flags) == 0);
static_assert(offsetof(WatermarkSettings, text) == 4);
static_assert(offsetof(WatermarkSettings, font) == 48);
static_assert(offsetof(WatermarkSettings, darkness) == 140);
static_assert(offsetof(WatermarkSettings, offsetX) == 144);
static_assert(offsetof(WatermarkSettings, offsetY) == 148);
static_assert(offsetof(WatermarkSettings, rasterOp) == 152);
static_assert(offsetof(WatermarkSettings, outline) == 157);
static_assert(offsetof(WatermarkSettings, scale) == 158);
static_assert(offsetof(WatermarkSettings, pageFlags) == 160);

constexpr DWORD kWatermarkOn = 0x01;
constexpr DWORD kWatermarkBackground = 0x8800C6;
constexpr DWORD kWatermarkFront = 0xCC0020;
constexpr DWORD kWatermarkFromSecondCopy = 0x02;

}  // namespace settings
