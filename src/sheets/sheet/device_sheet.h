// The printer sheet: one information page about the driver.
#pragma once

#include "platform/printer_driver_ui.h"
#include "platform/propsheet.h"

namespace sheets {

// The common component's page-building callback of the printer sheet; 1 for
// success, -1 for failure. Nothing is saved at its result.
LONG DevicePropertySheets(PPROPSHEETUI_INFO info, LPARAM lParam);

// The printer sheet as the printer folder opens it: a refused trial write of
// "Permission" opens it read-only. True when the sheet could be shown.
BOOL ShowPrinterProperties(HWND owner, HANDLE printer);

}  // namespace sheets
