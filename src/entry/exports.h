// The module's exported entry points, with C linkage.
#pragma once

#include "basics/platform_records.h"
#include "platform/printer_driver_ui.h"
#include "platform/propsheet.h"

#define PPDUI_EXPORT __attribute__((visibility("default")))

extern "C" {
PPDUI_EXPORT BOOL DllInitialize(HINSTANCE instance, DWORD reason, LPVOID reserved);
PPDUI_EXPORT DWORD DrvDeviceCapabilities(HANDLE printer, LPWSTR deviceName, WORD capability,
                                         void* output, DEVMODEW* settings);
PPDUI_EXPORT BOOL DevQueryPrintEx(PDEVQUERYPRINT_INFO query);
PPDUI_EXPORT LONG DrvDocumentProperties(HWND window, HANDLE printer, LPWSTR deviceName,
                                        DEVMODEW* output, DEVMODEW* input, DWORD mode);
PPDUI_EXPORT LONG DrvAdvancedDocumentProperties(HWND window, HANDLE printer, LPWSTR deviceName,
                                                DEVMODEW* output, DEVMODEW* input);
PPDUI_EXPORT BOOL DrvConvertDevMode(LPWSTR printerName, DEVMODEW* input, DEVMODEW* output,
                                    LONG* neededSize, DWORD mode);
PPDUI_EXPORT LONG DrvDocumentPropertySheets(PPROPSHEETUI_INFO info, LPARAM lParam);
PPDUI_EXPORT LONG DrvDevicePropertySheets(PPROPSHEETUI_INFO info, LPARAM lParam);
PPDUI_EXPORT BOOL PrinterProperties(HWND window, HANDLE printer);
}
