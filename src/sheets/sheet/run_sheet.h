// Reaching the common property-sheet component, which is loaded for each sheet.
#pragma once

#include "platform/propsheet.h"

namespace sheets {

// Loads "compstui.dll", calls its CommonPropertySheetUIW with the four arguments and
// unloads it again. -1 when the library or its entry cannot be found; `result` is
// then left as it was.
LONG RunCommonPropertySheet(HWND owner, PFNPROPSHEETUI sheetFunction, LPARAM lParam, DWORD* result);

}  // namespace sheets
