// The page-setting preview: a sheet in the proportions of the paper, placed inside
// its frame, with the page image sized and anchored as the settings say.
#pragma once

#include "platform/gdi.h"
#include "settings/description_facts.h"
#include "settings/driver_devmode.h"
#include "sheets/drawing/draw_trace.h"

namespace sheets {

// The paper's width and height in any one unit, turned for landscape: the settings'
// paper of the description, the user-defined size, or the settings' own width and
// length when they name no paper. `facts` may be null.
SIZE PreviewPaper(const settings::DriverDevmode& settings, const settings::DescriptionFacts* facts);

// The drawn sheet inside `frame`: 95 % of the frame's height when it is taller than
// wide, else 95 % of its width, in the paper's proportions, centred.
RECT PreviewSheetRect(const RECT& frame, SIZE paper);

// Where the page image goes inside `area`: all of it, or the scale percent of it
// under free scaling, anchored by the print effects (none top-left, mirror top-right,
// reverse bottom-right, both bottom-left).
RECT PreviewImageRect(const RECT& area, const settings::DriverDevmode& settings);

// Draws the sheet picture into the item rectangle.
void DrawPreviewSheet(HDC dc, const RECT& item, const settings::DriverDevmode& settings, SIZE paper,
                      DrawTrace* trace);

}  // namespace sheets
