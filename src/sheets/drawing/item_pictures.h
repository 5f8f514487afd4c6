// The owner-drawn items that are more than one bitmap or frame: the border-line list
// items, the Advanced page's sub-page icons, the Support page buttons and the
// composed printer picture.
#pragma once

#include "platform/controls.h"
#include "settings/driver_devmode.h"
#include "sheets/drawing/draw_trace.h"
#include "sheets/drawing/picture_tables.h"

namespace sheets {

// Item 0 a solid line, item 1 five dashes, item 2 the text "None".
void DrawBorderLineItem(const DRAWITEMSTRUCT& item);

// The dash pattern of a border-line item: `segments` strokes with gaps of the same
// length between them, centred in the item; returns the stroke length and the
// first stroke's left edge.
struct DashPattern {
    int length;
    int start;
};
DashPattern BorderDashes(const RECT& item, int segments);

// A sub-page icon of bitmap 13040 + kind; `current` when its kind is showing.
void DrawSubPageIcon(const DRAWITEMSTRUCT& item, int kind, bool current, DrawTrace* trace);

// A Support page button with its 48-pixel picture.
void DrawSupportButton(const DRAWITEMSTRUCT& item, DrawTrace* trace);

// The printer picture composed off-screen and copied to the item once.
void DrawPrinterPicture(const DRAWITEMSTRUCT& item, const settings::DriverDevmode& settings,
                        PrinterVariant variant, DrawTrace* trace);

// The Support page's model name (static 457) painted over its picture: its rectangle
// white, its text centred in a small bold face, through the page's own context.
void PaintModelName(HWND page);

}  // namespace sheets
