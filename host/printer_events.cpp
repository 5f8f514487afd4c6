/*
 * Opens the printer, loads its driver module and passes it one event with zero flags and no
 * parameter, handing back the module's answer unchanged.
 */
#include "printer_events.h"

#include "module_library.h"
#include "platform/text.h"
#include "spooler_util.h"

namespace host {

BOOL SendPrinterEvent(const std::string& printerName, int event) {
    using PrinterEventCall = BOOL (*)(LPWSTR, int, DWORD, LPARAM);
    Printer printer(printerName);
    ModuleLibrary module(printer.get());
    auto call = module.entry<PrinterEventCall>("DrvPrinterEvent");
    std::u16string name = ppdui::ToUtf16(printerName);
    return call(name.data(), event, 0, 0);
}

}  // namespace host
