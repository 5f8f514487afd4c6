// The printer events: a printer of this driver initialised, or the client-side
// cache of a connected printer refreshed.
#include <string>

#include "basics/resource_texts.h"
#include "config/printer_data.h"
#include "core/shared_description.h"
#include "events/entry_points.h"
#include "events/print_processor.h"
#include "events/printer_setup.h"
#include "platform/driver_events.h"
#include "platform/modules.h"
#include "platform/spooler.h"

using namespace basics;
using namespace settings;
using namespace config;
using namespace core;
using namespace events;

namespace {

using RevertCall = HANDLE (*)();
using ImpersonateCall = BOOL (*)(HANDLE);

// The printer's own files as they are on disk now: for the initialisation the
// printer record is re-based and the printer configuration saved.
void RefreshConfiguration(HANDLE printer, bool initialize) {
    // The description is acquired for both events, but the printer data is re-based from it only
    // on initialisation. Each one acquired must be released again.
    description::PackedDescription* description = AcquireDescription(printer, 0);
    if (!description) return;
    if (initialize) RebasePrinterData(printer, ReadDescriptionFacts(*description));
    ReleaseDescription(description);
}

}  // namespace

// Both handled events share the steps in the middle and differ in how the printer is opened. If
// opening fails, those steps are skipped, but the cleanup at the end still runs and the result is
// TRUE.
extern "C" PPDUI_EXPORT BOOL DrvPrinterEvent(LPWSTR printerName, int event, DWORD, LPARAM) {
    HMODULE service = nullptr;
    RevertCall revert = nullptr;
    ImpersonateCall impersonate = nullptr;
    HANDLE printer = nullptr;
    HANDLE token = nullptr;
    if (event == PRINTER_EVENT_INITIALIZE) {
        // Full access is asked for because the printer's data and its print processor are changed
        // through this handle.
        PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
        if (!OpenPrinterW(printerName, &printer, &defaults)) printer = nullptr;
    } else if (event == PRINTER_EVENT_CACHE_REFRESH) {
        service = LoadLibraryW(u"spoolss.dll");
        if (service) {
            revert = reinterpret_cast<RevertCall>(
                reinterpret_cast<void (*)()>(GetProcAddress(service, "RevertToPrinterSelf")));
            impersonate = reinterpret_cast<ImpersonateCall>(
                reinterpret_cast<void (*)()>(GetProcAddress(service, "ImpersonatePrinterClient")));
        }
        // Both calls are needed before the identity is switched, since it could not be restored
        // without the second. Nothing has been changed yet, so releasing the library is enough.
        if (!revert || !impersonate) {
            if (service) FreeLibrary(service);
            return FALSE;
        }
        // The spooler's own identity is taken on before the printer is opened, and the client's
        // token is kept to go back to it later.
        token = revert();
        if (!OpenPrinterW(printerName, &printer, nullptr)) printer = nullptr;
    } else {
        return TRUE;
    }
    if (printer) {
        RefreshConfiguration(printer, event == PRINTER_EVENT_INITIALIZE);
        // The result is not used, so the remaining steps run even when the processor could not be
        // set.
        InstallPrintProcessor(printer);
        RegisterSpoolerLanguage();
        DeleteObsoleteProcessorKey();
        TidyWatermarkStore(printerName);
        RegisterHelpFolder();
        ClosePrinter(printer);
    }
    if (event == PRINTER_EVENT_CACHE_REFRESH) {
        // The client's identity is restored before the library is released, because the function
        // called lies in that library. This happens even when the printer could not be opened.
        if (token) impersonate(token);
        FreeLibrary(service);
    }
    return TRUE;
}
