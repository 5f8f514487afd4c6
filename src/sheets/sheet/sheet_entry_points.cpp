// The exported entry points that can show a sheet: the document and printer
// sheets' callbacks, the printer properties, and the document-properties calls,
// whose path without a prompt is the settings entry points'.
#include "entry/exports.h"
#include "sheets/sheet/device_sheet.h"
#include "sheets/sheet/document_sheet.h"

namespace {

constexpr DWORD kAdvancedMode = DM_COPY | DM_PROMPT | DM_ADVANCED;

// A positive result is OK (1), 0 is Cancel (2), a failure stays negative.
LONG DocumentPropertiesResult(LONG result) {
    return result > 0 ? 1 : result == 0 ? 2 : result;
}

}  // namespace

extern "C" PPDUI_EXPORT LONG DrvDocumentProperties(HWND window, HANDLE printer, LPWSTR deviceName,
                                                   DEVMODEW* output, DEVMODEW* input, DWORD mode) {
    if (mode == 0 || !output) return sizeof(settings::DriverDevmode);
    return DocumentPropertiesResult(
        sheets::PromptDocumentProperties(window, printer, deviceName, output, input, mode));
}

extern "C" PPDUI_EXPORT LONG DrvAdvancedDocumentProperties(HWND window, HANDLE printer,
                                                           LPWSTR deviceName, DEVMODEW* output,
                                                           DEVMODEW* input) {
    if (!output) return sizeof(settings::DriverDevmode);
    return sheets::PromptDocumentProperties(window, printer, deviceName, output, input,
                                            kAdvancedMode) > 0
               ? 1
               : 0;
}

extern "C" PPDUI_EXPORT LONG DrvDocumentPropertySheets(PPROPSHEETUI_INFO info, LPARAM lParam) {
    return sheets::DocumentPropertySheets(info, lParam);
}

extern "C" PPDUI_EXPORT LONG DrvDevicePropertySheets(PPROPSHEETUI_INFO info, LPARAM lParam) {
    return sheets::DevicePropertySheets(info, lParam);
}

extern "C" PPDUI_EXPORT BOOL PrinterProperties(HWND window, HANDLE printer) {
    return sheets::ShowPrinterProperties(window, printer);
}
