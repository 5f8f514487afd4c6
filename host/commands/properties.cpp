// ppdui properties NAME [--in FILE] --out FILE
#include <cstdio>
#include <cstring>
#include <vector>

#include "command.h"
#include "default_printer.h"
#include "module_library.h"
#include "platform/devmode.h"
#include "platform/text.h"
#include "ppd_verdict.h"
#include "settings_file.h"
#include "spooler_util.h"

namespace host {
namespace {

// Fetches a printer's document settings from its driver without a dialog and saves them to a file.
// The printer is opened first, the module is loaded through its handle, and one export is then
// called twice: once for the size, once for the data. A driver error throws before the output file
// is written.
const char kHelp[] =
    "usage: ppdui properties [NAME] [--in FILE] --out FILE\n\n"
    "Asks the printer's driver for a document's settings as an application does,\n"
    "without a dialog: the size first, then the settings into an output record of that\n"
    "size, merged with the record of --in when given. Writes the record to --out.\n";

using DocumentPropertiesFn = LONG (*)(HWND, HANDLE, LPWSTR, DEVMODEW*, DEVMODEW*, DWORD);

int Run(Args& args) {
    std::optional<std::string> in = args.option("in");
    std::optional<std::string> out = args.option("out");
    args.noMoreOptions();
    args.expect(0, 1, "ppdui properties [NAME] [--in FILE] --out FILE");
    const std::string name = PrinterNameOrDefault(args.rest(), 0);
    if (!out) throw UsageError{"properties needs --out FILE"};
    std::vector<std::uint8_t> inputBytes;
    if (in) inputBytes = ReadSettingsFile(*in);
    // Eight-byte words keep the record aligned for DEVMODEW. The division rounds down, so one word
    // is added: 220 bytes give 28 words, or 224 bytes.
    std::vector<std::uint64_t> input(inputBytes.size() / 8 + 1);
    if (!inputBytes.empty()) std::memcpy(input.data(), inputBytes.data(), inputBytes.size());

    Printer printer(name);
    RequirePrinterDescription(printer.get(), name);
    ModuleLibrary module(printer.get());
    auto properties = module.entry<DocumentPropertiesFn>("DrvDocumentProperties");
    std::u16string device = ppdui::ToUtf16(name);
    // With no output record and mode 0 the driver only returns the bytes it needs, its private
    // part included.
    const LONG size = properties(nullptr, printer.get(), device.data(), nullptr, nullptr, 0);
    if (size <= 0) throw Failure{"the driver gives no size for its settings"};
    std::vector<std::uint64_t> output(static_cast<std::size_t>(size) / 8 + 1);
    auto* inputRecord = in ? reinterpret_cast<DEVMODEW*>(input.data()) : nullptr;
    const DWORD mode = DM_OUT_BUFFER | (in ? DM_IN_BUFFER : 0);
    const LONG result = properties(nullptr, printer.get(), device.data(),
                                   reinterpret_cast<DEVMODEW*>(output.data()), inputRecord, mode);
    // Without a prompt, success is 1 (IDOK); anything else leaves the output record unusable.
    if (result != 1)
        throw Failure{"the driver gives no settings (result " + std::to_string(result) + ")"};
    const auto* record = reinterpret_cast<const DEVMODEW*>(output.data());
    WriteSettingsFile(*out, *record);
    // The record's length is its public part plus the driver's private part, not the rounded-up
    // buffer.
    std::printf("wrote %u bytes to %s\n", unsigned{record->dmSize} + record->dmDriverExtra,
                out->c_str());
    return 0;
}

const RegisterCommand kRegister{
    {"properties", "ask the printer's driver for a document's settings", kHelp, Run}};

}  // namespace
}  // namespace host
