// ppdui devmode dump|defaults|convert
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "command.h"
#include "module_library.h"
#include "platform/printer_driver_ui.h"
#include "platform/text.h"
#include "printer_defaults.h"
#include "settings_file.h"
#include "settings_json.h"
#include "spooler_util.h"

namespace host {
namespace {

// Reads, changes, creates and converts printer settings records (DEVMODEW) kept in files. Run
// takes the options first and then hands over to one function per verb. Dump, Set and Convert
// start from ReadSettingsFile, while Defaults gets its record from the printer's driver; Set,
// Convert and Defaults end in WriteSettingsFile. Set edits raw bytes at offsets from two field
// tables, and Convert calls the driver module of a printer found through the device name inside
// the record.
const char kHelp[] =
    "usage: ppdui devmode dump FILE [--json]\n"
    "       ppdui devmode defaults NAME --out FILE\n"
    "       ppdui devmode convert FILE --to older|current --out FILE\n"
    "       ppdui devmode set FILE FIELD VALUE\n\n"
    "dump      prints every named field of the settings record in FILE: the public\n"
    "          part, and for this driver's records the private part and its job ticket\n"
    "defaults  asks the printer's driver for its default settings (the spooler's\n"
    "          driver-default conversion) and writes them\n"
    "convert   converts a record to the older format (300 bytes) or to the current one\n"
    "          (2472 bytes) through the driver of the printer named in the record\n"
    "set       changes one public field of the record in FILE: a number that the\n"
    "          field's type holds (dmPaperSize, dmOrientation, dmCopies, dmDefaultSource,\n"
    "          dmPrintQuality, dmFields, ...) or the text of dmDeviceName or dmFormName\n"
    "Every settings file must pass the platform's validity check first.\n";

// The numeric public fields `set` may change, with their place in the record.
struct NumericField {
    const char* name;
    // Counted in bytes from the start of the record, so it can be added directly to the file's
    // byte buffer.
    std::size_t offset;
    // In bytes. It also selects the type: 2 means a signed 16-bit field, and any other width is
    // handled as an unsigned 32-bit one.
    std::size_t width;
};
// Takes name, offset and width from the same member, so the three cannot disagree, and the name
// typed on the command line is the member's own spelling.
#define PPDUI_NUMERIC(field) \
    { #field, offsetof(DEVMODEW, field), sizeof(DEVMODEW::field) }
// A field added here must be 2 or 4 bytes wide, because NumberFor and Set know no other widths.
const NumericField kNumericFields[] = {
    PPDUI_NUMERIC(dmFields),      PPDUI_NUMERIC(dmOrientation),   PPDUI_NUMERIC(dmPaperSize),
    PPDUI_NUMERIC(dmPaperLength), PPDUI_NUMERIC(dmPaperWidth),    PPDUI_NUMERIC(dmScale),
    PPDUI_NUMERIC(dmCopies),      PPDUI_NUMERIC(dmDefaultSource), PPDUI_NUMERIC(dmPrintQuality),
    PPDUI_NUMERIC(dmColor),       PPDUI_NUMERIC(dmDuplex),        PPDUI_NUMERIC(dmYResolution),
    PPDUI_NUMERIC(dmTTOption),    PPDUI_NUMERIC(dmCollate),       PPDUI_NUMERIC(dmMediaType),
};
#undef PPDUI_NUMERIC

// The text fields `set` may change: characters, ended by a zero.
struct TextField {
    const char* name;
    std::size_t offset;
    // Includes the ending zero, so the longest text is one less.
    std::size_t characters;
};
const TextField kTextFields[] = {
    {"dmDeviceName", offsetof(DEVMODEW, dmDeviceName), CCHDEVICENAME},
    {"dmFormName", offsetof(DEVMODEW, dmFormName), CCHFORMNAME},
};

// The value of a numeric field: a number that the field's type holds.
std::int64_t NumberFor(const NumericField& f, const std::string& text) {
    // 2-byte fields take -32768 to 32767, the others 0 to 4294967295. Set narrows the value after
    // this check, so the cast there loses nothing.
    const std::int64_t low = f.width == 2 ? -32768 : 0;
    const std::int64_t high = f.width == 2 ? 32767 : 4294967295LL;
    errno = 0;
    char* end = nullptr;
    // Base 0 also accepts hexadecimal and octal: "0x10" is 16 and "010" is 8.
    const long long value = std::strtoll(text.c_str(), &end, 0);
    // The empty text needs its own test, because strtoll then leaves end at the closing zero and
    // *end looks fine. Trailing characters, as in "9x", are caught by *end, and numbers too large
    // for long long by ERANGE.
    if (text.empty() || *end || errno == ERANGE || value < low || value > high)
        throw UsageError{std::string(f.name) + " takes a number from " + std::to_string(low) +
                         " to " + std::to_string(high) + ", not '" + text + "'"};
    return value;
}

// Changes one field in place and writes the record back to the file it came from. Both tables are
// searched by exact, case-sensitive name. The value and the record's size are checked before a
// byte is changed, so a refused request leaves the file as it was.
int Set(Args& args) {
    args.expect(4, 4, "ppdui devmode set FILE FIELD VALUE");
    const std::string& path = args.rest()[1];
    const std::string& field = args.rest()[2];
    const std::string& text = args.rest()[3];
    std::vector<std::uint8_t> bytes = ReadSettingsFile(path);
    // Points into bytes, which must not be resized while record is in use.
    const auto* record = reinterpret_cast<const DEVMODEW*>(bytes.data());
    for (const NumericField& f : kNumericFields) {
        if (field != f.name) continue;
        const std::int64_t value = NumberFor(f, text);
        // dmSize is the length of the public part. A field reaching past it would overwrite what
        // follows, such as the driver's private data. For example, dmMediaType at offset 196 with
        // 4 bytes needs a dmSize of at least 200.
        if (f.offset + f.width > record->dmSize)
            throw Failure{std::string("the record is too short for ") + f.name};
        if (f.width == 2) {
            const auto v = static_cast<std::int16_t>(value);
            std::memcpy(bytes.data() + f.offset, &v, 2);
        } else {
            const auto v = static_cast<std::uint32_t>(value);
            std::memcpy(bytes.data() + f.offset, &v, 4);
        }
        WriteSettingsFile(path, *reinterpret_cast<const DEVMODEW*>(bytes.data()));
        return 0;
    }
    for (const TextField& f : kTextFields) {
        if (field != f.name) continue;
        const std::u16string wide = ppdui::ToUtf16(text);
        // Counts UTF-16 units, not letters, so a character outside the basic plane uses two. An
        // equal size is refused as well, because the ending zero needs a place.
        if (wide.size() >= f.characters)
            throw UsageError{std::string(f.name) + " holds at most " +
                             std::to_string(f.characters - 1) + " characters"};
        if (f.offset + f.characters * sizeof(WCHAR) > record->dmSize)
            throw Failure{std::string("the record is too short for ") + f.name};
        // Fills the whole field with zeros first, so a shorter text leaves nothing of the old one
        // behind: "A4" written over "Letter" clears the remaining letters too.
        std::vector<WCHAR> chars(f.characters, 0);
        std::copy(wide.begin(), wide.end(), chars.begin());
        std::memcpy(bytes.data() + f.offset, chars.data(), f.characters * sizeof(WCHAR));
        WriteSettingsFile(path, *reinterpret_cast<const DEVMODEW*>(bytes.data()));
        return 0;
    }
    throw UsageError{"unknown field '" + field + "' (see ppdui devmode --help)"};
}

using ConvertFn = BOOL (*)(LPWSTR, DEVMODEW*, DEVMODEW*, LONG*, DWORD);

// A buffer for a record of `size` bytes, 8-byte aligned.
struct RecordBuffer {
    // Rounds up to whole 8-byte words, with up to one word to spare: 300 bytes take 38 words (304
    // bytes), 2472 take 310 (2480 bytes). The vector starts out zeroed.
    explicit RecordBuffer(std::size_t size) : words(size / 8 + 1), bytes(size) {}
    // The pointer is valid as long as this buffer lives.
    DEVMODEW* record() { return reinterpret_cast<DEVMODEW*>(words.data()); }
    std::vector<std::uint64_t> words;
    std::size_t bytes;
};

int Defaults(Args& args, const std::optional<std::string>& out) {
    args.expect(2, 2, "ppdui devmode defaults NAME --out FILE");
    if (!out) throw UsageError{"devmode defaults needs --out FILE"};
    Printer printer(args.rest()[1]);
    // The printer is given both as an open handle and by name; the handle stays open until the
    // function returns.
    const std::vector<std::uint8_t> record = DriverDefaultSettings(printer.get(), args.rest()[1]);
    WriteSettingsFile(*out, *reinterpret_cast<const DEVMODEW*>(record.data()));
    std::printf("wrote %zu bytes to %s\n", record.size(), out->c_str());
    return 0;
}

// The printer a record belongs to: the one named like its device, else the first
// one whose driver has that name (the driver names the records it makes).
std::string PrinterForDevice(const std::u16string& device) {
    DWORD count = 0;
    if (const SpoolerBlock block = FetchSpoolerBlock([&](LPBYTE b, DWORD n, LPDWORD need) {
            return EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, b, n, need, &count);
        })) {
        const auto* printers = reinterpret_cast<const PRINTER_INFO_2W*>(block.get());
        // A full pass over the printer names comes before the driver names are tried. In a single
        // pass, a printer early in the list with a matching driver would win over a later one with
        // the very name.
        for (DWORD i = 0; i < count; ++i)
            if (ppdui::EqualsNoCase(ppdui::WideView(printers[i].pPrinterName), device))
                return Utf8(printers[i].pPrinterName);
        for (DWORD i = 0; i < count; ++i)
            if (ppdui::EqualsNoCase(ppdui::WideView(printers[i].pDriverName), device))
                return Utf8(printers[i].pPrinterName);
    }
    // Reached when no printer matches and also when the printer list could not be fetched.
    throw Failure{"no printer for the record's device '" + ppdui::ToUtf8(device) + "'"};
}

// Finds the printer from the record, loads its driver module, and lets DrvConvertDevMode fill an
// output buffer that is then written to the file. The output file is not touched until the
// conversion has succeeded.
int Convert(Args& args, const std::optional<std::string>& to,
            const std::optional<std::string>& out) {
    args.expect(2, 2, "ppdui devmode convert FILE --to older|current --out FILE");
    if (!out || !to) throw UsageError{"devmode convert needs --to older|current and --out FILE"};
    if (*to != "older" && *to != "current") throw UsageError{"--to is older or current"};
    std::vector<std::uint8_t> input = ReadSettingsFile(args.rest()[1]);
    RecordBuffer in(input.size());
    std::memcpy(in.record(), input.data(), input.size());
    // The record names its device: the printer whose driver converts it.
    std::u16string device(ppdui::WideView(in.record()->dmDeviceName));
    const std::string printerName = PrinterForDevice(device);
    // A modifiable copy, because the driver's entry point takes the name as a non-const LPWSTR.
    std::u16string wideName = ppdui::ToUtf16(printerName);
    Printer printer(printerName);
    // Declared after printer, so it is destroyed before it. The function pointer taken from it is
    // used while both still exist.
    ModuleLibrary module(printer.get());
    auto convert = module.entry<ConvertFn>("DrvConvertDevMode");
    // Goes to the driver as the room in the output buffer and comes back as the size of the
    // record, which the last message prints.
    LONG needed = 0;
    RecordBuffer output(2472);
    if (*to == "older") {
        needed = 2472;
    } else {
        // The current record: its sizes come from the driver's defaults.
        needed = 2472;
        // Fills the output with a complete current record before the conversion, because
        // CDM_CONVERT takes the target format from the sizes already in the output record. The
        // conversion below then gets needed as this call left it.
        if (!convert(wideName.data(), nullptr, output.record(), &needed, CDM_DRIVER_DEFAULT))
            throw Failure{"the driver cannot build default settings"};
    }
    // CDM_CONVERT351 asks for the old format outright, so that direction needs no prepared output
    // record.
    const DWORD mode = *to == "older" ? CDM_CONVERT351 : CDM_CONVERT;
    if (!convert(wideName.data(), in.record(), output.record(), &needed, mode))
        throw Failure{"the driver cannot convert the record (error " +
                      std::to_string(GetLastError()) + ")"};
    WriteSettingsFile(*out, *output.record());
    std::printf("wrote %ld bytes to %s\n", static_cast<long>(needed), out->c_str());
    return 0;
}

int Dump(Args& args, bool json) {
    args.expect(2, 2, "ppdui devmode dump FILE [--json]");
    std::vector<std::uint8_t> bytes = ReadSettingsFile(args.rest()[1]);
    const auto& record = *reinterpret_cast<const DEVMODEW*>(bytes.data());
    // Both output forms come from this one JSON value, so a field added there shows up in both.
    nlohmann::ordered_json j = SettingsRecordJson(record, bytes.size());
    if (json)
        std::printf("%s\n", j.dump(2).c_str());
    else
        PrintFlat(j);
    return 0;
}

int Run(Args& args) {
    bool json = args.flag("json");
    std::optional<std::string> out = args.option("out");
    std::optional<std::string> to = args.option("to");
    // Has to follow the option calls above, which claim the options this command knows.
    args.noMoreOptions();
    // Keeps rest()[0] from being read when no verb was given. The verb counts as the first word in
    // the expect calls, so "2, 2" means the verb and one operand.
    if (args.rest().empty()) throw UsageError{"usage: ppdui devmode dump FILE [--json]"};
    const std::string& verb = args.rest()[0];
    if (verb == "dump") return Dump(args, json);
    if (verb == "defaults") return Defaults(args, out);
    if (verb == "convert") return Convert(args, to, out);
    if (verb == "set") return Set(args);
    throw UsageError{"unknown devmode command '" + verb + "'"};
}

const RegisterCommand kRegister{
    {"devmode", "show, make and convert settings records in files", kHelp, Run}};

}  // namespace
}  // namespace host
