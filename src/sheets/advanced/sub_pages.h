// The operations the Advanced page's frame calls on each of its six sub-pages. A
// sub-page fills in only what it needs; the frame skips missing operations. Each
// sub-page defines its own table in its own file; `SubPageOpsFor` hands them out by
// kind, so adding a sub-page never touches the frame.
#pragma once

#include "core/ui_context.h"
#include "sheets/drawing/draw_item.h"

namespace sheets {

struct SubPageOps {
    // At page start: fill the group's controls from the settings.
    void (*fill)(HWND page, core::UiContext& context) = nullptr;
    // When the sub-page is shown (after the frame showed and enabled its range) and
    // after changes that affect it: refresh the controls and apply the enabling rules.
    void (*refresh)(HWND page, core::UiContext& context) = nullptr;
    // The Default button while this sub-page is showing: reset its settings and controls.
    void (*setDefault)(HWND page, core::UiContext& context) = nullptr;
    // WM_COMMAND of a control; true when the control is this sub-page's and the
    // command was handled (the sub-page sends PSM_CHANGED itself for a change).
    bool (*command)(HWND page, core::UiContext& context, WORD id, WORD code,
                    HWND control) = nullptr;
    // Any other page message the frame does not keep for itself (scroll bars, timers,
    // mouse, keys, WM_CTLCOLOR…); true when handled, with the dialog result in `result`.
    bool (*message)(HWND page, core::UiContext& context, UINT message, WPARAM wParam, LPARAM lParam,
                    INT_PTR& result) = nullptr;
    // At activation of the page, for a `pendingRefresh` bit this sub-page answers
    // (0x02 Destination, 0x04 Duplex, 0x08 Device Options, 0x20 Page Setting).
    void (*pending)(HWND page, core::UiContext& context, BYTE bit) = nullptr;
    // At every activation of the page, after the pending bits.
    void (*activated)(HWND page, core::UiContext& context) = nullptr;
    // Leaving the page and apply: false keeps the user on the page (the sub-page has
    // told the user why).
    bool (*mayLeave)(HWND page, core::UiContext& context) = nullptr;
    // Apply, before the result is reported to the sheet.
    void (*apply)(HWND page, core::UiContext& context) = nullptr;
    // Apply, after the result was reported.
    void (*applied)(HWND page, core::UiContext& context) = nullptr;
    // The sub-page's own preview picture, drawn through the drawing entry.
    WatermarkPreview preview = nullptr;
};

// The operations of sub-page `kind` (0-5); an empty set for any other kind.
const SubPageOps& SubPageOpsFor(int kind);

// Each sub-page's table, defined in the sub-page's own file.
extern const SubPageOps kPrintQualitySubPage;
extern const SubPageOps kDuplexSubPage;
extern const SubPageOps kWatermarkSubPage;
extern const SubPageOps kPageSettingSubPage;
extern const SubPageOps kDeviceOptionsSubPage;
extern const SubPageOps kDestinationSubPage;

}  // namespace sheets
