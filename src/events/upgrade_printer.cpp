// The driver upgrade: the printer's stored forms, printer record and tray table put
// into the current format while no printer context of this process loads the
// description.
#include <mutex>

#include "config/forms.h"
#include "config/printer_data.h"
#include "config/tray_form_store.h"
#include "core/shared_description.h"
#include "events/entry_points.h"
#include "platform/driver_events.h"
#include "platform/error.h"
#include "platform/spooler.h"

using namespace basics;
using namespace settings;
using namespace config;
using namespace core;

// Works at level 1 only. A printer that cannot be opened is reported as ERROR_INVALID_PARAMETER,
// whatever error OpenPrinterW had set. From then on each way out closes the handle, and the
// description is released before it.
extern "C" PPDUI_EXPORT BOOL DrvUpgradePrinter(DWORD level, LPBYTE info) {
    if (level != 1 || !info) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const auto* upgrade = reinterpret_cast<const DRIVER_UPGRADE_INFO_1*>(info);
    HANDLE printer = nullptr;
    PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
    if (!OpenPrinterW(upgrade->pPrinterName, &printer, &defaults)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    description::PackedDescription* description = AcquireDescription(printer, 0);
    if (!description) {
        ClosePrinter(printer);
        return FALSE;
    }
    const DescriptionFacts facts = ReadDescriptionFacts(*description);
    bool ok = false;
    {
        // The lock is taken only after AcquireDescription has returned and is dropped at the end
        // of the block, before ReleaseDescription.
        std::lock_guard<std::mutex> hold(CacheLock());
        UpgradeForms(printer, facts);
        // The tray table is converted only once the printer record has been rebased. The outcome
        // of UpgradeForms does not enter into the result.
        ok = RebasePrinterData(printer, facts) && ConvertTrayFormTable(printer);
    }
    ReleaseDescription(description);
    ClosePrinter(printer);
    return ok ? TRUE : FALSE;
}
