#include "printer_context.h"

#include "basics/resource_texts.h"
#include "command.h"
#include "config/spooler_info.h"
#include "platform/modules.h"
#include "platform/text.h"
#include "ppd_verdict.h"

namespace host {
namespace {

// The host plays the module's loader: the texts come from the resource module
// installed beside the printer's configuration module, as in a loaded module.
void UseInstalledResourceModule(HANDLE printer) {
    auto driver = config::GetDriverInfo3(printer);
    if (!driver || !driver->pConfigFile) return;
    std::u16string path(ppdui::WideView(driver->pConfigFile));
    const std::size_t slash = path.find_last_of(u'\\');
    if (slash == std::u16string::npos) return;
    path = path.substr(0, slash + 1) + u"KVLKP00B.DLL";
    if (HINSTANCE resources = LoadLibraryW(path.c_str()))
        basics::SetModuleHandles(nullptr, resources);
}

}  // namespace

PrinterContext::PrinterContext(HANDLE printer, const std::string& printerName,
                               const DEVMODEW* caller) {
    RequirePrinterDescription(printer, printerName);
    UseInstalledResourceModule(printer);
    context_ = core::CreateUiContext(printer, caller);
    if (!context_)
        throw Failure{"no printer context for '" + printerName +
                      "': its description or printer information cannot be had"};
}

PrinterContext::~PrinterContext() {
    core::DestroyUiContext(context_);
}

}  // namespace host
