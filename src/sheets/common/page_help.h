// A page's or dialog's help: its topic or the pop-up help of a control opened from
// it, remembered in a flag the window keeps, and the help engine told to quit when
// the window that opened it is left. Without a help file nothing is opened.
#pragma once

#include "core/ui_context.h"

namespace sheets {

// Opens the help file at `topic`; `opened` (may be null) is set when it opened.
void OpenPageHelp(HWND window, const core::UiContext& context, ULONG_PTR topic, bool* opened);

// The pop-up help for WM_HELP or WM_CONTEXTMENU with the window's table of control
// ids and help ids (pairs, ending in 0, 0); `opened` (may be null) is set when it
// opened.
void ShowPopupHelp(const core::UiContext& context, UINT message, WPARAM wParam, LPARAM lParam,
                   const DWORD* helpIds, bool* opened);

// Tells the help engine to quit when the help was opened from this window, and
// clears `opened` (may be null).
void QuitPageHelp(HWND window, const core::UiContext& context, bool* opened);

}  // namespace sheets
