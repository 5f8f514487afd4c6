// The module's entry points for document and printer events and the driver upgrade.
#pragma once

#include "entry/exports.h"

extern "C" {
PPDUI_EXPORT int DrvDocumentEvent(HANDLE printer, HDC deviceContext, int event, ULONG inputSize,
                                  PVOID input, ULONG outputSize, PVOID output);
PPDUI_EXPORT BOOL DrvPrinterEvent(LPWSTR printerName, int event, DWORD flags, LPARAM lParam);
PPDUI_EXPORT BOOL DrvUpgradePrinter(DWORD level, LPBYTE upgradeInfo);
}
