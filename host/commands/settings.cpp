// ppdui settings NAME [--in FILE] [--out FILE] [--json]
#include <cstdio>
#include <cstring>
#include <string>

#include "command.h"
#include "default_printer.h"
#include "printer_context.h"
#include "settings_file.h"
#include "settings_json.h"
#include "spooler_util.h"

namespace host {
namespace {

// Builds a PrinterContext for one printer, optionally from a caller's settings record, and reports
// what it contains. Run collects the context's parts in one JSON object, which serves both output
// forms: dumped as it is, or printed flat. The record for --out comes straight from the context,
// not from the JSON.
const char kHelp[] =
    "usage: ppdui settings [NAME] [--in FILE] [--out FILE] [--json]\n\n"
    "Builds a printer context for the printer NAME as the module does when a document\n"
    "sheet opens: defaults from the printer's description, merged with the printer's\n"
    "stored defaults and with the settings record of FILE (--in), adjusted, with the\n"
    "printer's trays and options. Prints the settings and the context's copy of the\n"
    "printer-wide data, and writes the settings record to --out.\n";

int Run(Args& args) {
    bool json = args.flag("json");
    std::optional<std::string> in = args.option("in");
    std::optional<std::string> out = args.option("out");
    args.noMoreOptions();
    args.expect(0, 1, "ppdui settings [NAME] [--in FILE] [--out FILE] [--json]");
    std::vector<std::uint8_t> callerBytes;
    if (in) callerBytes = ReadSettingsFile(*in);

    const std::string name = PrinterNameOrDefault(args.rest(), 0);
    Printer printer(name);
    // Points into callerBytes without copying, so that vector has to stay alive and unchanged
    // while the context is built from it. Null stands for no caller record, which is also the case
    // when the file yields no bytes.
    const auto* caller =
        callerBytes.empty() ? nullptr : reinterpret_cast<const DEVMODEW*>(callerBytes.data());
    PrinterContext context(printer.get(), name, caller);
    nlohmann::ordered_json j;
    // The size passed is that of the whole settings structure, not of its dm member alone.
    j["settings"] = SettingsRecordJson(context->settings.dm, sizeof context->settings);
    j["printerData"] = PrinterDataJson(context->printerData);
    j["ownProcessor"] = context->ownProcessor != 0;
    j["helpFile"] = Utf8(context->helpFile);
    j["portName"] = Utf8(context->portName);
    if (out) WriteSettingsFile(*out, context->settings.dm);
    if (json)
        std::printf("%s\n", j.dump(2).c_str());
    else
        PrintFlat(j);
    // Left out with --json, so that standard output holds nothing but the JSON document and can be
    // parsed as a whole.
    if (out && !json) std::printf("written to %s\n", out->c_str());
    return 0;
}

const RegisterCommand kRegister{
    {"settings", "build a printer context and show its settings", kHelp, Run}};

}  // namespace
}  // namespace host
