// The entry points that hand job settings to callers without a dialog: document
// properties (their no-prompt path) and the spooler's settings conversion.
#pragma once

#include "platform/printer_driver_ui.h"
#include "settings/driver_devmode.h"

namespace entry {

// The document-properties call as the exported entry point makes it, before its
// result is mapped: the record size for a missing mode or output, 1 for settings
// handed out, -1 when no printer context can be made. The prompting path answers -1
// while the property sheets cannot be shown.
LONG DocumentProperties(HWND window, HANDLE printer, const WCHAR* deviceName, DEVMODEW* output,
                        const DEVMODEW* input, DWORD mode);

// The spooler's conversion and driver-default request; FALSE with the last error set.
BOOL ConvertDevMode(const WCHAR* printerName, const DEVMODEW* input, DEVMODEW* output,
                    LONG* neededSize, DWORD mode);

}  // namespace entry
