#include "entry/settings_entry_points.h"

#include <memory>
#include <mutex>

#include "config/locale_family.h"
#include "config/printer_settings.h"
#include "config/spooler_info.h"
#include "core/shared_description.h"
#include "core/ui_context.h"
#include "description/load_description.h"
#include "platform/error.h"
#include "platform/text.h"
#include "settings/settings_copy.h"

using namespace basics;
using namespace description;
using namespace settings;
using namespace config;
using namespace core;

namespace entry {

namespace {

// The older record format the spooler converts to.
constexpr WORD kOlderSpecVersion = 0x0320;
constexpr WORD kOlderPublicSize = 188;
constexpr WORD kOlderDriverVersion = 848;
constexpr WORD kOlderPrivateSize = 112;
constexpr LONG kOlderRecordSize = kOlderPublicSize + kOlderPrivateSize;
constexpr LONG kRecordSize = sizeof(DriverDevmode);

BOOL Fail(DWORD error) {
    SetLastError(error);
    return FALSE;
}

// The printer's default settings, built from its description read afresh (under the
// cache lock, since descriptions are never read at the same time).
bool DriverDefaults(const WCHAR* printerName, DEVMODEW* output) {
    PrinterHandle opened;
    if (!OpenPrinterW(printerName, opened.receive(), nullptr)) return false;
    HANDLE printer = opened.get();
    auto driver = GetDriverInfo2(printer);
    if (!driver || !driver->pDataFile) return false;
    // The cache lock keeps the packed file beside the PPD from being written twice at
    // once; the description read is this call's own, so the lock ends with the read.
    // (Building the defaults loads resource texts, which takes the loader's lock; the
    // loader holds its lock while it empties the cache, so the two never nest.)
    std::unique_ptr<PackedDescription, void (*)(PackedDescription*)> d(
        nullptr, description::FreeDescription);
    {
        std::lock_guard lock(CacheLock());
        d.reset(description::LoadDescription(driver->pDataFile));
    }
    if (!d) return false;
    BuildDefaultSettings(*reinterpret_cast<DriverDevmode*>(output), ppdui::WideView(driver->pName),
                         ReadDescriptionFacts(*d), UserLocaleIsMetric(), printer);
    return true;
}

}  // namespace

LONG DocumentProperties(HWND, HANDLE printer, const WCHAR*, DEVMODEW* output, const DEVMODEW* input,
                        DWORD mode) {
    if (mode == 0 || !output) return kRecordSize;
    if (mode & DM_IN_PROMPT) return -1;
    UiContext* context = CreateUiContext(printer, input);
    if (!context) return -1;
    if (mode & (DM_OUT_DEFAULT | DM_OUT_BUFFER))
        TransferSettings(&context->settings.dm, input, output);
    DestroyUiContext(context);
    return 1;
}

BOOL ConvertDevMode(const WCHAR* printerName, const DEVMODEW* input, DEVMODEW* output,
                    LONG* neededSize, DWORD mode) {
    if (!neededSize) return Fail(ERROR_INVALID_PARAMETER);
    switch (mode) {
        case CDM_CONVERT: {
            if (!output) return Fail(ERROR_INVALID_PARAMETER);
            const LONG size = LONG{output->dmSize} + output->dmDriverExtra;
            if (*neededSize < size || CopySettings(input, output) <= 0)
                return Fail(ERROR_INVALID_PARAMETER);
            *neededSize = size;
            return TRUE;
        }
        case CDM_CONVERT351:
            if (*neededSize < kOlderRecordSize || !output) {
                *neededSize = kOlderRecordSize;
                return Fail(ERROR_INSUFFICIENT_BUFFER);
            }
            output->dmSpecVersion = kOlderSpecVersion;
            output->dmSize = kOlderPublicSize;
            output->dmDriverVersion = kOlderDriverVersion;
            output->dmDriverExtra = kOlderPrivateSize;
            if (CopySettings(input, output) <= 0) return Fail(ERROR_INVALID_PARAMETER);
            *neededSize = kOlderRecordSize;
            return TRUE;
        case CDM_DRIVER_DEFAULT:
            if (*neededSize < kRecordSize || !output) {
                *neededSize = kRecordSize;
                return Fail(ERROR_INSUFFICIENT_BUFFER);
            }
            *neededSize = kRecordSize;
            return DriverDefaults(printerName, output) ? TRUE : FALSE;
        default:
            return FALSE;
    }
}

}  // namespace entry
