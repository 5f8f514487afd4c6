// A page's or dialog's help: its topic or the pop-up help of a control opened from
// it, remembered on the window, and the help engine told to quit when the window
// that opened it is left. Without a help file nothing is opened.
#pragma once

#include "core/ui_context.h"

namespace sheets {

// Opens the help file at `topic` from `window`.
void OpenPageHelp(HWND window, const core::UiContext& context, ULONG_PTR topic);

// Opens the help file's pop-up of `topic` from `window`.
void OpenPagePopup(HWND window, const core::UiContext& context, ULONG_PTR topic);

// The pop-up help for WM_HELP or WM_CONTEXTMENU sent to `window`, with its table of
// control ids and help ids (pairs, ending in 0, 0).
void ShowPopupHelp(HWND window, const core::UiContext& context, UINT message, WPARAM wParam,
                   LPARAM lParam, const DWORD* helpIds);

// Tells the help engine to quit when the help was opened from `window`.
void QuitPageHelp(HWND window, const core::UiContext& context);

}  // namespace sheets
