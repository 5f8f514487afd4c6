// The module's own bitmaps drawn by the pictures' rule: loaded by id from the module,
// placed with their top-left corner at a point, magenta pixels left out (light grey
// for bitmap 13152). A bitmap the module lacks draws nothing.
#pragma once

#include "platform/gdi.h"
#include "sheets/drawing/draw_trace.h"

namespace sheets {

constexpr COLORREF kTransparentColor = RGB(255, 0, 255);

// The colour left out of a bitmap.
COLORREF TransparentColorOf(int id);

// Draws the bitmap at its own size with its origin at (x, y).
void DrawModuleBitmap(HDC dc, int id, int x, int y, DrawTrace* trace);

// Draws the bitmap as a square of `size` pixels centred in `rect`, moved by
// (`shift`, `shift`).
void DrawCentredSquare(HDC dc, int id, const RECT& rect, int size, int shift, DrawTrace* trace);

// Draws the bitmap stretched onto `dest`, without a transparent colour.
void StretchModuleBitmap(HDC dc, int id, const RECT& dest, DrawTrace* trace);

}  // namespace sheets
