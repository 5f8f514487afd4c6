// ppdui upgrade NAME
#include <cstdio>

#include <nlohmann/json.hpp>

#include "command.h"
#include "default_printer.h"
#include "module_library.h"
#include "platform/driver_events.h"
#include "platform/error.h"
#include "platform/text.h"
#include "spooler_util.h"

namespace host {
namespace {

const char kHelp[] =
    "usage: ppdui upgrade [NAME] [--json]\n\n"
    "Tells the printer's driver module that a new version of the driver replaced the\n"
    "old one (DrvUpgradePrinter, level 1): it moves the printer's forms, printer record\n"
    "and tray-to-form table to the current format. Needs an administrator.\n";

using UpgradeCall = BOOL (*)(DWORD, LPBYTE);

// Opens the printer and loads its driver module, then makes the one upgrade call and turns its
// answer into the exit code: 0 for success, 1 for failure. A missing printer or export ends in an
// exception instead.
int Run(Args& args) {
    const bool json = args.flag("json");
    args.expect(0, 1, "ppdui upgrade [NAME] [--json]");
    const std::string name = PrinterNameOrDefault(args.rest(), 0);
    Printer printer(name);
    ModuleLibrary module(printer.get());
    auto call = module.entry<UpgradeCall>("DrvUpgradePrinter");
    std::u16string wide = ppdui::ToUtf16(name);
    // The structure only points into `wide`, which must therefore outlive the call. The null
    // second member means that no old driver directory is passed.
    DRIVER_UPGRADE_INFO_1 info{wide.data(), nullptr};
    // Cleared so that a module which fails without setting an error reports 0, not a leftover from
    // loading the module.
    SetLastError(ERROR_SUCCESS);
    const BOOL result = call(1, reinterpret_cast<LPBYTE>(&info));
    // Read right after the call, before printing or other calls can overwrite it. After a success
    // the value is not looked at, since it may be stale.
    const DWORD error = result ? ERROR_SUCCESS : GetLastError();
    if (json) {
        // The error is null on success and a number on failure, so 0 there means the module
        // refused without giving a reason.
        nlohmann::ordered_json j{
            {"printer", name},
            {"result", result != FALSE},
            {"error", result ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(error)}};
        std::printf("%s\n", j.dump(2).c_str());
    } else if (result) {
        std::printf("upgraded '%s'\n", name.c_str());
    } else {
        std::printf("upgrade of '%s' failed (error %u)\n", name.c_str(), error);
    }
    return result ? 0 : 1;
}

const RegisterCommand kRegister{
    {"upgrade", "tell the driver module its driver was upgraded", kHelp, Run}};

}  // namespace
}  // namespace host
