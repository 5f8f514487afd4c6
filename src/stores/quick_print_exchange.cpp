/*
 * Shares quick-print settings with the companion program through an exchange file that has one
 * section per printer. An item mask decides which of five settings take part: pages per sheet,
 * duplex, toner save, paper source and media type. Import reads the chosen items into the driver's
 * settings; export writes back those that differ. When the printer has no item list of its own,
 * one is taken from the model's INI for the current language. Import and export bring the
 * printer's section up to date before they use it, and the functions at the end read and write the
 * item list itself.
 */
#include "stores/quick_print_exchange.h"

#include "basics/resource_texts.h"
#include "config/printer_settings.h"
#include "config/profile_text.h"
#include "config/trays.h"
#include "description/queries.h"
#include "platform/strings.h"
#include "platform/text.h"
#include "resource_ids.h"
#include "settings/sheet_lie.h"

using namespace basics;
using namespace settings;
using namespace config;

namespace stores {

namespace {

const std::u16string kExchangeFile = u"rozizado.ini";
// The bits follow the item numbers used in lists and as keys: 10, 11 and 12 give 0x100, 0x200 and
// 0x400, while 1 and 2 give 0x001 and 0x002.
constexpr WORD kItemMultiplePage = 0x100;
constexpr WORD kItemDuplex = 0x200;
constexpr WORD kItemTonerSave = 0x400;
constexpr WORD kItemSource = 0x001;
constexpr WORD kItemMedia = 0x002;

// The code names the section read in the model INI and is stored as the printer's "Lang". It is
// cut to three characters, with "ENG" when the resource is empty.
std::u16string LanguageCode() {
    std::u16string code = LoadResourceText(ids::IDS_LANGUAGE_CODE);
    if (code.empty()) {
        code = u"ENG";
    }
    return code.substr(0, 3);
}

// A number of a profile file written by another program (decimal, or hexadecimal
// after "0x"); a missing key or a text that is not a number reads as the default.
long ProfileNumber(const std::u16string& file, const std::u16string& section,
                   const std::u16string& key, long fallback) {
    const std::u16string text = ProfileText(file, section, key);
    if (text.empty()) {
        return fallback;
    }
    long value = 0;
    std::size_t i = 0;
    bool negative = false;
    // The sign is taken before the prefix, so "-0x10" reads as -16.
    if (text[0] == u'-') {
        negative = true;
        i = 1;
    }
    bool hex = false;
    if (text.size() > i + 1 && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        hex = true;
        i += 2;
    }
    bool any = false;
    // The bound is tested before each digit, so the largest step is 0x7FFFFFE * 16 + 15, which
    // still fits a 32-bit long. Further digits are ignored, and reading stops at the first
    // character that is no digit: "12abc" gives 12.
    for (; i < text.size() && value < 0x7FFFFFF; ++i) {
        const char16_t c = text[i];
        int digit;
        if (c >= u'0' && c <= u'9') {
            digit = c - u'0';
        } else if (hex && c >= u'a' && c <= u'f') {
            digit = c - u'a' + 10;
        } else if (hex && c >= u'A' && c <= u'F') {
            digit = c - u'A' + 10;
        } else {
            break;
        }
        value = value * (hex ? 16 : 10) + digit;
        any = true;
    }
    // Tells a real zero from a text without digits, such as "-" or "0x".
    if (!any) {
        return fallback;
    }
    return negative ? -value : value;
}

// A number of the exchange file.
long ExchangeNumber(const std::u16string& section, const std::u16string& key, long fallback) {
    return ProfileNumber(kExchangeFile, section, key, fallback);
}

}  // namespace

// Turns a list such as "1,10,12" into 0x001 | 0x100 | 0x400 = 0x501. Unknown numbers and empty
// pieces add nothing, so an empty list gives 0.
DWORD ParseItemMask(std::u16string_view list) {
    DWORD mask = 0;
    std::size_t start = 0;
    // The test includes the end position, so an empty last piece is also processed; the step past
    // the comma then ends the loop.
    while (start <= list.size()) {
        std::size_t comma = list.find(u',', start);
        if (comma == std::u16string_view::npos) {
            comma = list.size();
        }
        const std::u16string_view piece =
            list.substr(start, std::min<std::size_t>(comma - start, 16));
        long value = 0;
        std::size_t i = 0;
        while (i < piece.size() && piece[i] == u' ') {
            ++i;
        }
        // Stopping at 100000 keeps the value from overflowing and can't produce a known item
        // number by accident.
        for (; i < piece.size() && piece[i] >= u'0' && piece[i] <= u'9' && value < 100000; ++i) {
            value = value * 10 + (piece[i] - u'0');
        }
        switch (value) {
            case 1:
                mask |= kItemSource;
                break;
            case 2:
                mask |= kItemMedia;
                break;
            case 10:
                mask |= kItemMultiplePage;
                break;
            case 11:
                mask |= kItemDuplex;
                break;
            case 12:
                mask |= kItemTonerSave;
                break;
            default:
                break;
        }
        start = comma + 1;
    }
    return mask;
}

// Answers whether a source code can be used with the model family and installed options. The
// meaning of an option bit depends on the family: 0x02 provides code 256 in family 1 but code 257
// in family 2. Unknown codes are unavailable.
bool QuickPrintSourceAvailable(int code, const PrivateDevmode& p) {
    const int family = ModelFamily(p);
    const WORD bits = p.installedOptions;
    switch (code) {
        case 1:
            return true;
        case 2:
            return family == 2 || (bits & 0x01);
        case 4:
        case 258:
            // Codes 4 and 258 share one rule: only family 2 needs the feeder option for them.
            return family != 2 || (bits & kOptionMpFeeder);
        case 256:
            return (family == 1 && (bits & 0x02)) || (family == 2 && (bits & kOptionLowerTrays));
        case 257:
            return (family == 1 && (bits & 0x04)) || (family == 2 && (bits & 0x02));
        default:
            return false;
    }
}

std::u16string ModelIniPath(const std::u16string& dataFile) {
    const std::size_t dot = dataFile.find_last_of(u'.');
    const std::size_t slash = dataFile.find_last_of(u'\\');
    // A dot counts as the start of an extension only after the last backslash. "C:\a.b\MODEL"
    // becomes "C:\a.b\MODEL.INI", not "C:\a.INI".
    std::u16string base =
        (dot != std::u16string::npos && (slash == std::u16string::npos || dot > slash))
            ? dataFile.substr(0, dot)
            : dataFile;
    return base + u".INI";
}

// Writes only what differs, so repeated calls with the same printer and language leave the
// exchange file alone.
void QuickPrintSectionUpkeep(const QuickPrintPrinter& printer) {
    const std::u16string& name = printer.name;
    const std::u16string path = ModelIniPath(printer.dataFile);
    const std::u16string model(description::FileNamePart(path.c_str()));
    // The model is compared only when the recorded printer changes; as long as the same printer
    // stays recorded, its "Model" entry isn't checked.
    if (!ppdui::EqualsNoCase(ProfileText(kExchangeFile, u"ROZIZADO", u"Printer"), name)) {
        WriteProfileText(kExchangeFile, u"ROZIZADO", u"Printer", name);
        if (ProfileText(kExchangeFile, name, u"Model") != model) {
            WriteProfileText(kExchangeFile, name, u"Model", model);
        }
    }
    const std::u16string language = LanguageCode();
    if (!ppdui::EqualsNoCase(ProfileText(kExchangeFile, name, u"Lang"), language)) {
        WriteProfileText(kExchangeFile, name, u"Lang", language);
    }
    const std::u16string marks = ProfileText(kExchangeFile, name, u"10C");
    // The "10C" and "Proc" keys exist while a foreign print processor is set. "New" is written
    // only when that state changes: once when the marks are added and once when they are removed.
    if (!IsOwnProcessorName(printer.printProcessor)) {
        if (marks != u"10L1") {
            WriteProfileText(kExchangeFile, name, u"New", u"1");
            WriteProfileText(kExchangeFile, name, u"10C", u"10L1");
            WriteProfileText(kExchangeFile, name, u"Proc", u"1");
        }
    } else if (!marks.empty()) {
        WriteProfileText(kExchangeFile, name, u"New", u"1");
        DeleteProfileKey(kExchangeFile, name, u"10C");
        DeleteProfileKey(kExchangeFile, name, u"Proc");
    }
}

// Starts the companion with " 1" when the setup is on, and with " 0" when it is off but the
// companion is running. With neither, nothing is started.
void QuickPrintCompanionRule(bool quickPrintSetup) {
    const bool running = FindWindowW(u"ROZIZADO", nullptr) != nullptr;
    if (!running && !quickPrintSetup) {
        return;
    }
    const std::u16string program = DriverSubfolderFile(u"ROZIZADO.EXE");
    char line[MAX_PATH * 2 + 8] = {};
    // WinExec takes an ANSI command line, so the path is converted. The length is passed without
    // the terminator, so n counts just the path's bytes; an empty or overlong path gives 0 and
    // nothing is started.
    const int n = WideCharToMultiByte(CP_ACP, 0, program.c_str(), static_cast<int>(program.size()),
                                      line, MAX_PATH * 2, nullptr, nullptr);
    if (n <= 0) {
        return;
    }
    std::string command(line, static_cast<std::size_t>(n));
    command += (!running || quickPrintSetup) ? " 1" : " 0";
    WinExec(command.c_str(), SW_SHOWNORMAL);
}

// Takes over the items chosen by the mask. With the setup off, the settings stay untouched and
// only a running companion is told.
void ImportQuickPrintSetup(DriverDevmode& d, const QuickPrintPrinter& printer) {
    PrivateDevmode& p = d.priv;
    if (!p.quickPrintSetup) {
        QuickPrintCompanionRule(false);
        return;
    }
    QuickPrintSectionUpkeep(printer);
    // A companion that runs already rereads the exchange file by itself: starting it
    // again would only end at once, so a context pays a process start only when the
    // companion is not running.
    if (!FindWindowW(u"ROZIZADO", nullptr)) {
        QuickPrintCompanionRule(true);
    }
    const std::u16string& section = printer.name;
    long mask = ExchangeNumber(section, u"Bits", -1);
    // A missing or negative mask falls back to the model's INI. If that has none either, the mask
    // stays -1, whose bits are all set, so every item is imported.
    if (mask < 0) {
        mask = ProfileNumber(ModelIniPath(printer.dataFile), LanguageCode(), u"Bits", -1);
    }
    if (mask & kItemMultiplePage) {
        const long pages = ExchangeNumber(section, u"10", 0);
        p.pagesPerSheet = static_cast<SHORT>(pages);
        // The layout mode takes the page count itself in three cases: it is negative, the scale
        // isn't 100, or there are at least 4 pages without hardware copies. Otherwise it is 1. At
        // scale 100, 2 pages give 1; at scale 75 they give 2.
        const bool layout = pages < 0 || d.dm.dmScale != 100 ||
                            (!(p.printerCaps & kCapsHardwareCopies) && pages >= 4);
        p.ticket.layoutMode = layout ? pages : 1;
    }
    if (mask & kItemTonerSave) {
        p.tonerSave = static_cast<SHORT>(ExchangeNumber(section, u"12", 0));
    }
    if (mask & kItemMedia) {
        p.mediaType = static_cast<SHORT>(ExchangeNumber(section, u"2", 0));
    }
    if (mask & kItemDuplex) {
        const long flags = ExchangeNumber(section, u"11", 0);
        // Only the low nine bits belong to the exchange; the higher ones keep their value.
        p.duplexFlags = static_cast<WORD>((p.duplexFlags & ~0x1FF) | (flags & 0x1FF));
        // Derived again after the flags have changed, so that the public duplex field agrees with
        // them.
        d.dm.dmDuplex = DuplexModeOf(d);
    }
    if (mask & kItemSource) {
        const long v = ExchangeNumber(section, u"1", 0);
        // A value counts only if something is set above its low 12 bits, so a missing key, read as
        // 0, leaves the source alone. From 0x1101 the code is 0x101, that is 257. A source the
        // printer lacks becomes automatic.
        if (v & ~0xFFFL) {
            const int code = static_cast<int>(v & 0xFFF);
            const SHORT source =
                QuickPrintSourceAvailable(code, p) ? static_cast<SHORT>(code) : kBinAuto;
            d.dm.dmDefaultSource = source;
            p.firstPageSource = source;
        }
    }
}

namespace {

// Rewrites a number of the printer's section when the stored one differs.
void KeepNumber(const std::u16string& section, const std::u16string& key, long value) {
    // A missing key also reads as 0, so the second test makes sure that a value of 0 is written
    // the first time.
    if (ExchangeNumber(section, key, 0) == value &&
        !ProfileText(kExchangeFile, section, key).empty()) {
        return;
    }
    // Sixteen characters hold the longest 32-bit number, "-2147483648", with its terminator.
    WCHAR text[16];
    wsprintfW(text, u"%d", static_cast<int>(value));
    WriteProfileText(kExchangeFile, section, key, text);
}

}  // namespace

// The counterpart of the import, using the same keys. The companion rule runs at the end in either
// case, after the values have been written.
void ExportQuickPrintSetup(const DriverDevmode& d, const QuickPrintPrinter& printer) {
    const PrivateDevmode& p = d.priv;
    if (p.quickPrintSetup) {
        QuickPrintSectionUpkeep(printer);
        const std::u16string& section = printer.name;
        long mask;
        // A printer with its own list uses its stored bits. Otherwise the model's list is copied
        // into the exchange file and the bits are derived from it: "10,11" gives "0x300". With no
        // list at all the bits are still tried, and a missing entry means every item.
        if (!ProfileText(kExchangeFile, section, u"Set").empty()) {
            mask = ExchangeNumber(section, u"Bits", -1);
        } else if (const std::u16string modelSet =
                       ProfileText(ModelIniPath(printer.dataFile), LanguageCode(), u"Set");
                   !modelSet.empty()) {
            WriteProfileText(kExchangeFile, section, u"Set", modelSet);
            mask = static_cast<long>(ParseItemMask(modelSet));
            WCHAR bits[16];
            wsprintfW(bits, u"0x%x", static_cast<unsigned>(mask));
            WriteProfileText(kExchangeFile, section, u"Bits", bits);
        } else {
            mask = ExchangeNumber(section, u"Bits", -1);
        }
        if (mask & kItemMultiplePage) {
            // A negative layout mode is written instead of the page count unless that count is
            // above 1. This returns a negative number that the import had put into both fields.
            KeepNumber(section, u"10",
                       (p.pagesPerSheet > 1 || p.ticket.layoutMode > 0) ? p.pagesPerSheet
                                                                        : p.ticket.layoutMode);
        }
        if (mask & kItemTonerSave) KeepNumber(section, u"12", p.tonerSave);
        if (mask & kItemMedia) KeepNumber(section, u"2", p.mediaType);
        if (mask & kItemDuplex) KeepNumber(section, u"11", p.duplexFlags & 0x1FF);
        if (mask & kItemSource) {
            const long stored = ExchangeNumber(section, u"1", 0);
            if (stored & ~0xFFFL) {
                // Replaces the low 12 bits and keeps the rest of the stored value: 0x1001 with
                // source 257 becomes 0x1101. As in the import, a value without higher bits is left
                // alone.
                KeepNumber(section, u"1", (stored & ~0xFFFL) | (d.dm.dmDefaultSource & 0xFFF));
            }
        }
    }
    QuickPrintCompanionRule(p.quickPrintSetup != 0);
}

}  // namespace stores

namespace stores {

namespace {

// The union of the five item bits: 0x700 for items 10 to 12 and 0x003 for items 1 and 2.
constexpr DWORD kItemBits = 0x703;

// The model INI of the "Setting" dialog: the "Model" file in the system directory.
std::u16string SystemModelIni(const std::u16string& section) {
    WCHAR system[MAX_PATH] = {};
    const UINT n = GetSystemDirectoryW(system, MAX_PATH);
    // A result of MAX_PATH or more is the size needed, not a length written, so the buffer holds
    // no usable path then.
    if (n == 0 || n >= MAX_PATH) return {};
    const std::u16string model = ProfileText(kExchangeFile, section, u"Model");
    if (model.empty()) return {};
    return std::u16string(system) + u"\\" + model;
}

// The model INI's default list for the module's language; empty when none.
std::u16string ModelSet(const std::u16string& section) {
    const std::u16string model = SystemModelIni(section);
    return model.empty() ? std::u16string() : ProfileText(model, LanguageCode(), u"Set");
}

void WriteBits(const std::u16string& section, DWORD mask) {
    WCHAR bits[16];
    // The "0x" prefix is what makes ProfileNumber read the text back as hexadecimal.
    wsprintfW(bits, u"0x%x", static_cast<unsigned>(mask));
    WriteProfileText(kExchangeFile, section, u"Bits", bits);
}

}  // namespace

// The table fixes the order of the numbers, so 0x501 gives "10,12,1". ParseItemMask reads the
// result back to the same item bits.
std::u16string ItemListOf(DWORD mask) {
    static constexpr struct {
        DWORD bit;
        const char16_t* number;
    } kItems[] = {{kItemMultiplePage, u"10"},
                  {kItemDuplex, u"11"},
                  {kItemTonerSave, u"12"},
                  {kItemSource, u"1"},
                  {kItemMedia, u"2"}};
    std::u16string list;
    for (const auto& item : kItems) {
        if (!(mask & item.bit)) continue;
        if (!list.empty()) list += u',';
        list += item.number;
    }
    return list;
}

// Reading can also write: if the printer has no list but the model does, the model's list and its
// bits are stored as the printer's own.
DWORD ReadQuickPrintItems(const std::u16string& section) {
    long mask;
    if (ProfileText(kExchangeFile, section, u"Set").empty()) {
        if (const std::u16string modelSet = ModelSet(section); !modelSet.empty()) {
            WriteProfileText(kExchangeFile, section, u"Set", modelSet);
            const DWORD parsed = ParseItemMask(modelSet);
            WriteBits(section, parsed);
            return parsed & kItemBits;
        }
    }
    mask = ExchangeNumber(section, u"Bits", -1);
    // A missing "Bits" reads as -1, which the mask reduces to 0x703, meaning all five items.
    return static_cast<DWORD>(mask) & kItemBits;
}

// Returns true only if something was written. The companion bits and "New" are then written along
// with the list.
bool WriteQuickPrintItems(const std::u16string& section, DWORD mask) {
    const std::u16string list = ItemListOf(mask);
    std::u16string current = ProfileText(kExchangeFile, section, u"Set");
    // Without a stored list the model's default is the one in force, so choosing exactly that
    // default stores nothing.
    if (current.empty()) current = ModelSet(section);
    // The lists are compared as text, so a stored "1,10" differs from "10,1" and is rewritten in
    // the table's order, although the items are the same.
    if (ppdui::EqualsNoCase(list, current)) return false;
    WriteProfileText(kExchangeFile, section, u"Set", list);
    WriteBits(section, mask & kItemBits);
    WriteProfileText(kExchangeFile, section, u"New", u"1");
    return true;
}

}  // namespace stores
