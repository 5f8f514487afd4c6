// The exported entry points of the settings and query calls: each hands over to the
// module's own routine and maps its result to what the caller expects.
#include "entry/exports.h"
#include "entry/device_capabilities.h"
#include "entry/print_check.h"
#include "entry/settings_entry_points.h"

using namespace basics;
using namespace settings;
using namespace entry;

namespace {

constexpr DWORD kAdvancedMode = DM_OUT_BUFFER | DM_IN_PROMPT | DM_ADVANCED;

// A positive result is the OK button, 0 the Cancel button; a failure stays negative.
LONG DocumentPropertiesResult(LONG result) {
    return result > 0 ? IDOK : result == 0 ? IDCANCEL : result;
}

}  // namespace

extern "C" PPDUI_EXPORT DWORD DrvDeviceCapabilities(HANDLE printer, LPWSTR deviceName,
                                                    WORD capability, void* output,
                                                    DEVMODEW* settings) {
    return static_cast<DWORD>(
        DeviceCapabilitiesOf(printer, deviceName, capability, output, settings));
}

extern "C" PPDUI_EXPORT BOOL DevQueryPrintEx(PDEVQUERYPRINT_INFO query) {
    return query ? QueryPrint(*query) : TRUE;
}

extern "C" PPDUI_EXPORT LONG DrvDocumentProperties(HWND window, HANDLE printer, LPWSTR deviceName,
                                                   DEVMODEW* output, DEVMODEW* input, DWORD mode) {
    if (mode == 0 || !output) return sizeof(DriverDevmode);
    return DocumentPropertiesResult(
        DocumentProperties(window, printer, deviceName, output, input, mode));
}

extern "C" PPDUI_EXPORT LONG DrvAdvancedDocumentProperties(HWND window, HANDLE printer,
                                                           LPWSTR deviceName, DEVMODEW* output,
                                                           DEVMODEW* input) {
    if (!output) return sizeof(DriverDevmode);
    return DocumentProperties(window, printer, deviceName, output, input, kAdvancedMode) > 0 ? 1
                                                                                             : 0;
}

extern "C" PPDUI_EXPORT BOOL DrvConvertDevMode(LPWSTR printerName, DEVMODEW* input,
                                               DEVMODEW* output, LONG* neededSize, DWORD mode) {
    return ConvertDevMode(printerName, input, output, neededSize, mode);
}

extern "C" PPDUI_EXPORT LONG DrvDocumentPropertySheets(PPROPSHEETUI_INFO info, LPARAM lParam) {
    // Without sheet information the call is the document-properties request of the
    // header in lParam, answered without a dialog.
    if (!info) {
        auto* header = reinterpret_cast<DOCUMENTPROPERTYHEADER*>(lParam);
        if (!header) return -1;
        return DocumentProperties(nullptr, header->hPrinter, header->pszPrinterName, header->pdmOut,
                                  header->pdmIn, header->fMode);
    }
    // The property sheets themselves are not part of this module yet.
    return -1;
}
