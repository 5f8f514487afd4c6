// The dialog manager's record of each dialog window.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/dialog_source.h"

#include "platform/dialog.h"
#include "window/window_state.h"

namespace platform::dialog {

struct DialogState {
    DLGPROC proc = nullptr;
    HFONT font = nullptr;
    int baseX = 6;  // dialog base units of the dialog's font
    int baseY = 13;
    int defaultId = 0;
    HWND focusSave = nullptr;
    // The dialog's own keys (a property sheet's page switching), asked before the
    // dialog manager's: true when it took the key.
    bool (*keys)(HWND dialog, const MSG& msg) = nullptr;
    bool modal = false;
    bool ended = false;
    INT_PTR result = 0;
};

DialogState* StateOf(HWND dialog);
// Whether the window is a dialog of this manager.
bool IsDialog(HWND hwnd);
// Moves the focus to a control the way the dialog manager does: an edit field gets
// its text selected, and the default push button follows the focus.
void SetDialogFocus(HWND dialog, HWND control);
// The controls of a dialog in tab order, descending into child dialogs that hold
// controls of their own (WS_EX_CONTROLPARENT).
std::vector<HWND> DialogControls(HWND dialog);
// The usable control with a tab stop after (or before) `control` in `order`, going
// round; `control` itself when there is none.
HWND NextTabStop(const std::vector<HWND>& order, HWND control, bool previous);

// A module's dialog template by name (its resources, then registered templates).
std::optional<ppdui::ui::DialogSource> LoadTemplate(HINSTANCE instance, LPCWSTR name);
// Creates a modeless dialog from a description (the property sheet builds its
// frame and its pages this way).
HWND CreateFromSource(HINSTANCE instance, const ppdui::ui::DialogSource& source, HWND owner,
                      DLGPROC proc, LPARAM param);

}  // namespace platform::dialog
