// The frame styles of the owner-drawn controls, one pixel per line, in the system's
// three-dimensional colours.
#pragma once

#include "platform/gdi.h"
#include "sheets/drawing/draw_trace.h"

namespace sheets {

enum FrameStyle : int {
    kFrameTopLine = 1,     // shadow line along the top
    kFrameEtched = 2,      // shadow, highlight below it
    kFrameTriple = 3,      // shadow, dark shadow, highlight
    kFrameSunken = 4,      // sunken frame
    kFrameRaised = 5,      // raised button
    kFrameFocused = 6,     // raised button in a dark-shadow rectangle
    kFramePressed = 7,     // pressed button in a dark-shadow rectangle
    kFrameSunkenDark = 8,  // sunken frame with the top-left colours exchanged
};

void DrawFrame(HDC dc, const RECT& rect, int style, DrawTrace* trace);

// Fills a rectangle with the button-face colour.
void FillButtonFace(HDC dc, const RECT& rect);

}  // namespace sheets
