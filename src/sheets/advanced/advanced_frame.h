// What the Advanced page's frame offers its own files and its sub-pages: which
// sub-page is showing, switching between them, and the small steps every handled
// change ends with.
#pragma once

#include "core/ui_context.h"
#include "sheets/drawing/draw_item.h"

namespace sheets {

constexpr int kSubPageKinds = 6;
constexpr int kMaxIcons = 6;

// The kind whose sub-page is showing: the kind of the current icon.
int ShowingKind(const core::UiContext& context);
inline bool IsShowing(const core::UiContext& context, int kind) {
    return ShowingKind(context) == kind;
}

// Hides every group, then shows and enables the controls of `kind` and runs the
// sub-page's refresh. A kind outside 0-5 shows nothing.
void ShowSubPage(HWND page, core::UiContext& context, int kind);

// One control hidden (disabled, hidden, access key suppressed) or shown (enabled,
// shown, access key restored), as the frame treats whole groups.
void ShowGroupControl(HWND control, bool shown);

// Enables the controls `first`..`last` (those that exist) or disables them.
void EnableControls(HWND page, int first, int last, bool on);
void EnableControl(HWND page, int id, bool on);

// The sheet is told that the page changed something.
void MarkPageChanged(HWND page);
// One control of the page is drawn again.
void RedrawControl(HWND page, int id);

// The view of the frame the drawing entry needs.
SubPageView FrameView(const core::UiContext& context);

}  // namespace sheets
