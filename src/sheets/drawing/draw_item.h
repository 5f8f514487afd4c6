// The one drawing operation of the driver's pages: every page hands it the
// draw-item messages of its owner-drawn controls, and it draws the pictures, frames,
// icons and list items those controls stand for.
#pragma once

#include "core/ui_context.h"
#include "platform/controls.h"
#include "sheets/drawing/draw_trace.h"

namespace sheets {

// The Advanced page's sub-page kinds.
enum SubPageKind : int {
    kNoSubPage = -1,
    kPrintQualityKind = 0,
    kDuplexKind = 1,
    kWatermarkKind = 2,
    kPageSettingKind = 3,
    kDeviceOptionsKind = 4,
    kDestinationKind = 5,
};

// Draws the watermark preview (the watermark sub-page's own picture) into its item.
using WatermarkPreview = void (*)(HWND page, const DRAWITEMSTRUCT& item,
                                  const core::UiContext& context);

// What of the Advanced page frame the drawing depends on; other pages pass the
// default (no sub-page showing, no icons).
struct SubPageView {
    int showingKind = kNoSubPage;     // the kind whose sub-page is showing
    const WORD* iconPages = nullptr;  // the kind of icon i (buttons 191-196), six entries
    WatermarkPreview watermarkPreview = nullptr;  // the watermark sub-page's preview
};

// Draws the control of `item` on `page`. Returns false for controls it does not draw
// (left to the platform). `trace`, when given, records the bitmaps and frames drawn.
bool DrawOwnerItem(HWND page, const DRAWITEMSTRUCT& item, const core::UiContext& context,
                   const SubPageView& view = {}, DrawTrace* trace = nullptr);

}  // namespace sheets
