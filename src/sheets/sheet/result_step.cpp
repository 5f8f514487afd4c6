// What a document sheet confirmed with OK saves.
#include "config/accessory_values.h"
#include "config/spooler_info.h"
#include "events/status_monitor.h"
#include "settings/adjust_settings.h"
#include "settings/settings_copy.h"
#include "sheets/sheet/document_sheet.h"
#include "stores/quick_print_exchange.h"

using namespace config;
using namespace core;
using namespace events;
using namespace settings;
using namespace stores;

namespace sheets {
namespace {

std::u16string Text(const WCHAR* text) {
    return text ? std::u16string(text) : std::u16string();
}

}  // namespace

void ApplyDocumentResult(UiContext& context, const DOCUMENTPROPERTYHEADER& header) {
    DriverDevmode& settings = context.settings;
    // Each write stands on its own: a refused one does not keep the others back.
    WriteAccessoryValues(header.hPrinter, settings.priv);
    // Without the driver's print processor several pages per sheet cannot be scaled.
    if (!context.ownProcessor && settings.priv.pagesPerSheet > 1 && settings.dm.dmScale != 100)
        settings.dm.dmScale = 100;
    AdjustSettings(settings);
    if (auto info = GetPrinterInfo2(header.hPrinter)) {
        auto driver = GetDriverInfo2(header.hPrinter);
        ExportQuickPrintSetup(
            settings, QuickPrintPrinter{Text(info->pPrinterName), Text(info->pPrintProcessor),
                                        driver ? Text(driver->pDataFile) : u""});
    }
    LaunchStatusMonitor(header.hPrinter, settings.priv);
    if (header.pdmOut) TransferSettings(&settings.dm, header.pdmIn, header.pdmOut);
}

}  // namespace sheets
