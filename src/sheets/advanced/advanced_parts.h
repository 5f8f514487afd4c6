// The parts of the Advanced page's frame shared by its files: the page's own state,
// the icon bar and the sheet's notifications.
#pragma once

#include "core/ui_context.h"
#include "platform/controls.h"

namespace sheets::advanced {

// What the frame keeps besides the context: the brush of the coloured statics and
// the background, whether it opened the help file, and the icon under the mouse.
struct FrameState {
    HBRUSH brush = nullptr;
    int hoverIcon = 0;  // 1-6 while the hover timer runs for that icon
};

FrameState* State(HWND page);

// The icon bar at page start: square icons, their captions with the kinds' names,
// the first iconCount of them shown, each watched for the hover help.
void SetUpIconBar(HWND page, core::UiContext& context);
// A click on icon `index` (0-5).
void IconClicked(HWND page, core::UiContext& context, int index);
// The hover timer: the label below the icon under the mouse is drawn again.
void IconHoverTick(HWND page, const core::UiContext& context);
// The mouse is over the page itself: no timer and no label.
void StopIconHover(HWND page);
// Draws the hover label (control 197).
void DrawIconLabel(const DRAWITEMSTRUCT& item);

// False when a sub-page keeps the user where he is (a job-spooling name is missing
// while names are demanded); the sub-page has told the user why.
bool SubPagesMayLeave(HWND page, core::UiContext& context);

// The sheet's notifications; the dialog result is set on the page.
INT_PTR Notified(HWND page, core::UiContext& context, UINT code);
// WM_HELP and WM_CONTEXTMENU.
void PopupHelp(HWND page, const core::UiContext& context, UINT message, WPARAM wParam,
               LPARAM lParam);

// The hover timer's id and period.
constexpr UINT_PTR kHoverTimer = 77;
constexpr UINT kHoverPeriodMs = 300;

}  // namespace sheets::advanced
