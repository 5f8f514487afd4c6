// The dialog procedures of the document sheet's four pages. Each page starts as a
// frame: it keeps its context, gives up its own frame buttons and answers the
// sheet's notifications; the pages' own controls are filled in their own files.
#pragma once

#include "platform/dialog.h"

namespace sheets {

INT_PTR CALLBACK BasicPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK AdvancedPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK AccessoriesPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK SupportPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace sheets
