// The exported entry points of the settings and query calls: each hands over to the
// module's own routine and maps its result to what the caller expects.
#include "entry/device_capabilities.h"
#include "entry/exports.h"
#include "entry/print_check.h"
#include "entry/settings_entry_points.h"

using namespace basics;
using namespace settings;
using namespace entry;

extern "C" PPDUI_EXPORT DWORD DrvDeviceCapabilities(HANDLE printer, LPWSTR deviceName,
                                                    WORD capability, void* output,
                                                    DEVMODEW* settings) {
    return static_cast<DWORD>(
        DeviceCapabilitiesOf(printer, deviceName, capability, output, settings));
}

extern "C" PPDUI_EXPORT BOOL DevQueryPrintEx(PDEVQUERYPRINT_INFO query) {
    return query ? QueryPrint(*query) : TRUE;
}

extern "C" PPDUI_EXPORT BOOL DrvConvertDevMode(LPWSTR printerName, DEVMODEW* input,
                                               DEVMODEW* output, LONG* neededSize, DWORD mode) {
    return ConvertDevMode(printerName, input, output, neededSize, mode);
}
