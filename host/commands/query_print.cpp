// ppdui query-print NAME FILE
#include <cstdio>
#include <cstring>
#include <vector>

#include "command.h"
#include "module_library.h"
#include "platform/printer_driver_ui.h"
#include "platform/text.h"
#include "settings_file.h"
#include "spooler_util.h"

namespace host {
namespace {

// Puts one question to the printer's driver through its DevQueryPrintEx entry: can a job with
// these settings be printed now? The settings record, the printer handle and a message buffer
// travel in one info structure. The driver's answer becomes both the printed line and the exit
// code.
const char kHelp[] =
    "usage: ppdui query-print NAME FILE\n\n"
    "Asks the printer's driver, as the spooler does for a held job, whether the job\n"
    "settings in FILE can be printed with the printer as it is set up. Prints\n"
    "\"printable\" and exits 0, or prints the driver's message and exits 1.\n";

using QueryFn = BOOL (*)(PDEVQUERYPRINT_INFO);

int Run(Args& args) {
    args.noMoreOptions();
    args.expect(2, 2, "ppdui query-print NAME FILE");
    std::vector<std::uint8_t> bytes = ReadSettingsFile(args.rest()[1]);
    // Copied into 64-bit words so that the DEVMODEW pointer below is aligned; the extra word
    // covers a size that 8 does not divide.
    std::vector<std::uint64_t> record(bytes.size() / 8 + 1);
    std::memcpy(record.data(), bytes.data(), bytes.size());

    Printer printer(args.rest()[0]);
    ModuleLibrary module(printer.get());
    auto query = module.entry<QueryFn>("DevQueryPrintEx");
    // Zeroed so that a driver which refuses without writing a message gives an empty line.
    WCHAR message[512] = {};
    DEVQUERYPRINT_INFO info{};
    info.cbSize = sizeof info;
    info.Level = 1;
    info.hPrinter = printer.get();
    info.pDevMode = reinterpret_cast<DEVMODEW*>(record.data());
    info.pszErrorStr = message;
    // The capacity counts characters, not bytes, and must match the array above.
    info.cchErrorStr = 512;
    if (query(&info)) {
        std::printf("printable\n");
        return 0;
    }
    std::printf("%s\n", ppdui::ToUtf8(ppdui::WideView(message)).c_str());
    return 1;
}

const RegisterCommand kRegister{
    {"query-print", "ask the printer's driver whether a job can be printed", kHelp, Run}};

}  // namespace
}  // namespace host
