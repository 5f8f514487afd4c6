// ppdui settings NAME [--in FILE] [--out FILE] [--json]
#include <cstdio>
#include <cstring>
#include <string>

#include "command.h"
#include "config/spooler_info.h"
#include "basics/resource_texts.h"
#include "core/ui_context.h"
#include "platform/text.h"
#include "settings_file.h"
#include "settings_json.h"
#include "ppd_verdict.h"
#include "spooler_util.h"

using namespace basics;
using namespace settings;
using namespace config;
using namespace stores;
using namespace core;

namespace host {
namespace {

const char kHelp[] =
    "usage: ppdui settings NAME [--in FILE] [--out FILE] [--json]\n\n"
    "Builds a printer context for the printer NAME as the module does when a document\n"
    "sheet opens: defaults from the printer's description, merged with the printer's\n"
    "stored defaults and with the settings record of FILE (--in), adjusted, with the\n"
    "printer's trays and options. Prints the settings and the context's copy of the\n"
    "printer-wide data, and writes the settings record to --out.\n";

// The host plays the module's loader: the texts come from the resource module
// installed beside the printer's configuration module, as in a loaded module.
void UseInstalledResourceModule(HANDLE printer) {
    auto driver = GetDriverInfo3(printer);
    if (!driver || !driver->pConfigFile) return;
    std::u16string path(ppdui::WideView(driver->pConfigFile));
    const std::size_t slash = path.find_last_of(u'\\');
    if (slash == std::u16string::npos) return;
    path = path.substr(0, slash + 1) + u"KVLKP00B.DLL";
    if (HINSTANCE resources = LoadLibraryW(path.c_str())) SetModuleHandles(nullptr, resources);
}

int Run(Args& args) {
    bool json = args.flag("json");
    std::optional<std::string> in = args.option("in");
    std::optional<std::string> out = args.option("out");
    args.noMoreOptions();
    args.expect(1, 1, "ppdui settings NAME [--in FILE] [--out FILE] [--json]");
    std::vector<std::uint8_t> callerBytes;
    if (in) callerBytes = ReadSettingsFile(*in);

    Printer printer(args.rest()[0]);
    RequirePrinterDescription(printer.get(), args.rest()[0]);
    UseInstalledResourceModule(printer.get());
    const auto* caller =
        callerBytes.empty() ? nullptr : reinterpret_cast<const DEVMODEW*>(callerBytes.data());
    UiContext* context = CreateUiContext(printer.get(), caller);
    if (!context)
        throw Failure{"no printer context for '" + args.rest()[0] +
                      "': its description or printer information cannot be had"};
    nlohmann::ordered_json j;
    j["settings"] = SettingsRecordJson(context->settings.dm, sizeof context->settings);
    j["printerData"] = PrinterDataJson(context->printerData);
    j["ownProcessor"] = context->ownProcessor;
    j["helpFile"] = Utf8(context->helpFile);
    j["portName"] = Utf8(context->portName);
    bool written = false;
    try {
        if (out) {
            WriteSettingsFile(*out, context->settings.dm);
            written = true;
        }
    } catch (...) {
        DestroyUiContext(context);
        throw;
    }
    DestroyUiContext(context);
    if (json)
        std::printf("%s\n", j.dump(2).c_str());
    else
        PrintFlat(j);
    if (written && !json) std::printf("written to %s\n", out->c_str());
    return 0;
}

const RegisterCommand kRegister{
    {"settings", "build a printer context and show its settings", kHelp, Run}};

}  // namespace
}  // namespace host
