/*
 * Moves a printer's default settings record between the driver, the spooler, a file and the
 * console. The record travels as a byte vector: the public structure first, then the driver's
 * extra bytes, its length being the sum of the two sizes the record itself states. The command
 * either reads a file and stores it, or fetches what the spooler has, and both paths then share
 * one record for writing out and display.
 */
#include "printer_defaults.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "default_printer.h"
#include "module_library.h"
#include "platform/printer_driver_ui.h"
#include "platform/text.h"
#include "settings_file.h"
#include "settings_json.h"
#include "spooler_util.h"

namespace host {
namespace {

using ConvertFn = BOOL (*)(LPWSTR, DEVMODEW*, DEVMODEW*, LONG*, DWORD);

// The printer's level-2 information; throws Failure when the spooler refuses it.
std::unique_ptr<std::uint64_t[]> PrinterInfo2(HANDLE printer) {
    auto block = ReadPrinterInfo2(printer);
    if (!block) throw Failure{SpoolerError(GetLastError(), "the printer")};
    return block;
}

}  // namespace

std::vector<std::uint8_t> DriverDefaultSettings(HANDLE printer, const std::string& name) {
    ModuleLibrary module(printer);
    auto convert = module.entry<ConvertFn>("DrvConvertDevMode");
    std::u16string wideName = ppdui::ToUtf16(name);
    LONG needed = 0;
    // With no output buffer the call only reports the size, so its answer is ignored and `needed`
    // is judged instead.
    convert(wideName.data(), nullptr, nullptr, &needed, CDM_DRIVER_DEFAULT);
    if (needed < static_cast<LONG>(sizeof(DEVMODEW)) || needed > 0x20000)
        throw Failure{"the driver gives no size for its default settings"};
    // 64-bit words keep the record aligned for the structure. The division is rounded up: 220
    // bytes give 27 + 1 = 28 words, 224 bytes.
    std::vector<std::uint64_t> words(static_cast<std::size_t>(needed) / 8 + 1);
    auto* record = reinterpret_cast<DEVMODEW*>(words.data());
    if (!convert(wideName.data(), nullptr, record, &needed, CDM_DRIVER_DEFAULT))
        throw Failure{"the driver cannot build default settings (error " +
                      std::to_string(GetLastError()) + ")"};
    // The record's own sizes decide how much is returned; they are held against the buffer before
    // the copy reads that far.
    const std::size_t size = std::size_t{record->dmSize} + record->dmDriverExtra;
    if (size > words.size() * 8) throw Failure{"the driver's default settings overrun their size"};
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(words.data());
    return {bytes, bytes + size};
}

std::vector<std::uint8_t> StoredPrinterDefaults(HANDLE printer) {
    auto block = PrinterInfo2(printer);
    // pDevMode points to memory outside this function's result, so the bytes are copied out while
    // `block` is still alive.
    const DEVMODEW* dm = reinterpret_cast<const PRINTER_INFO_2W*>(block.get())->pDevMode;
    if (!dm) return {};
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(dm);
    return {bytes, bytes + dm->dmSize + dm->dmDriverExtra};
}

void StorePrinterDefaults(HANDLE printer, const std::string& name,
                          const std::vector<std::uint8_t>& record) {
    // A level-2 call sets the whole structure, so the current information is read first and only
    // its settings pointer is exchanged.
    auto block = PrinterInfo2(printer);
    auto* info = reinterpret_cast<PRINTER_INFO_2W*>(block.get());
    std::vector<std::uint64_t> words(record.size() / 8 + 1);
    std::memcpy(words.data(), record.data(), record.size());
    info->pDevMode = reinterpret_cast<DEVMODEW*>(words.data());
    if (!SetPrinterW(printer, 2, reinterpret_cast<LPBYTE>(info), 0))
        throw Failure{"cannot store the default settings of '" + name +
                      "': " + SpoolerError(GetLastError(), name)};
}

int PrinterDefaultsCommand(Args& args, bool json) {
    const auto in = args.option("in");
    const auto out = args.option("out");
    args.noMoreOptions();
    args.expect(1, 2, "ppdui printer defaults [NAME] [--in FILE] [--out FILE] [--json]");
    const std::string name = PrinterNameOrDefault(args.rest(), 1);
    std::vector<std::uint8_t> record;
    if (in) {
        // The file is read and checked before the printer is opened, so a bad file ends the
        // command with the printer untouched.
        record = ReadSettingsFile(*in);
        Printer printer(name, PRINTER_ALL_ACCESS);
        StorePrinterDefaults(printer.get(), name, record);
    } else {
        Printer printer(name);
        record = StoredPrinterDefaults(printer.get());
        if (record.empty()) throw Failure{"the printer '" + name + "' has no default settings"};
    }
    // A view into `record`, which is not empty on either path and must stay unchanged while `dm`
    // is used.
    const auto& dm = *reinterpret_cast<const DEVMODEW*>(record.data());
    if (out) WriteSettingsFile(*out, dm);
    if (in && !json) {
        std::printf("stored %zu bytes as the default settings of '%s'\n", record.size(),
                    name.c_str());
        return 0;
    }
    const nlohmann::ordered_json j = SettingsRecordJson(dm, record.size());
    if (json)
        std::printf("%s\n", j.dump(2).c_str());
    else
        PrintFlat(j);
    return 0;
}

}  // namespace host
