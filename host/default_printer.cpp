/*
 * Reads and writes one value of win.ini that names the default printer, and picks the printer a
 * command works on. The value is read afresh on each call, and the lookup checks with the spooler
 * that the printer can still be opened, so a stale entry counts as no default. Setting, by
 * contrast, starts from the spooler's own record of the printer.
 */
#include "default_printer.h"

#include <vector>

#include "command.h"
#include "platform/profile.h"
#include "platform/spooler.h"
#include "platform/text.h"
#include "spooler_util.h"

namespace host {
namespace {

constexpr const WCHAR* kFile = u"win.ini";
constexpr const WCHAR* kSection = u"windows";
constexpr const WCHAR* kKey = u"device";

std::u16string DeviceValue() {
    std::vector<WCHAR> text(1024, u'\0');
    GetPrivateProfileStringW(kSection, kKey, u"", text.data(), static_cast<DWORD>(text.size()),
                             kFile);
    return text.data();
}

// Opening the printer is the test, and the handle is closed again at once. An empty name is turned
// down without asking the spooler.
bool PrinterExists(const std::u16string& name) {
    HANDLE h = nullptr;
    if (name.empty() || !OpenPrinterW(name.c_str(), &h, nullptr)) return false;
    ClosePrinter(h);
    return true;
}

// The name part of the stored value: everything before the first comma (printer
// names hold no comma).
std::u16string StoredName() {
    const std::u16string value = DeviceValue();
    // "Office,winspool,LPT1:" gives "Office". Without a comma find returns npos and the whole
    // value is taken as the name.
    return value.substr(0, value.find(u','));
}

}  // namespace

std::optional<std::string> DefaultPrinterName() {
    const std::u16string name = StoredName();
    if (!PrinterExists(name)) return std::nullopt;
    return ppdui::ToUtf8(name);
}

void SetDefaultPrinter(const std::string& name) {
    Printer printer(name);
    const auto block = ReadPrinterInfo2(printer.get());
    if (!block) throw Failure{SpoolerError(GetLastError(), name)};
    // `info` and its strings point into `block`, which must stay alive until the value has been
    // put together. Name and port come from this record, not from the caller's spelling.
    const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(block.get());
    const std::u16string value = std::u16string(ppdui::WideView(info->pPrinterName)) +
                                 u",winspool," + std::u16string(ppdui::WideView(info->pPortName));
    if (!WritePrivateProfileStringW(kSection, kKey, value.c_str(), kFile))
        throw Failure{"cannot record the default printer (error " + std::to_string(GetLastError()) +
                      ")"};
}

void ForgetDefaultPrinter(const std::string& name) {
    // Compares with the stored name, not DefaultPrinterName(), so the entry is also found when the
    // printer can no longer be opened. Writing a null value deletes the key.
    if (ppdui::EqualsNoCase(StoredName(), ppdui::ToUtf16(name)))
        WritePrivateProfileStringW(kSection, kKey, nullptr, kFile);
}

std::string PrinterNameOrDefault(const std::vector<std::string>& words, std::size_t index) {
    if (index < words.size()) return words[index];
    if (auto name = DefaultPrinterName()) return *name;
    throw UsageError{"no printer named and no default printer (ppdui printer default NAME)"};
}

}  // namespace host
