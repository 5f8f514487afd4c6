// The detection tool's option answers applied to the settings.
#include "sheets/accessories/detection_answers.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>

#include "config/trays.h"
#include "events/macro_lists.h"
#include "platform/profile.h"
#include "platform/strings.h"
#include "sheets/accessories/accessories_rules.h"

using namespace settings;

namespace sheets {
namespace {

constexpr DWORD kValueLength = 124;
constexpr DWORD kDimmLength = 60;
constexpr std::size_t kTrayFields = 5;
constexpr std::size_t kTrayFieldChars = 15;

// modelFlags bits of the answers still to be taken.
constexpr BYTE kTraySizesPending = 0x04;
constexpr BYTE kOptionsPending = 0x08;
constexpr BYTE kMemoryPending = 0x10;

struct PaperAnswer {
    const char16_t* name;
    LONG code;
};

constexpr PaperAnswer kPaperAnswers[] = {
    {u"A3", 8},
    {u"ORGJ", 257},
    {u"A4", 9},
    {u"SA4", 1033},
    {u"ORGK", 258},
    {u"LETTER", 1},
    {u"LA4", 9},
    {u"ORGL", 259},
    {u"EXECUTIVE", 7},
    {u"JB5", 13},
    {u"ORGM", 260},
    {u"LB5", 34},
    {u"B5", 34},
    {u"3*5", 261},
    {u"SB5", 1058},
    {u"A5", 11},
    {u"A4Long", 262},
    {u"COM-10", 20},
    {u"A6", 70},
    {u"ENV_4", 91},
    {u"A4LETTER", 2048},
    {u"LEGAL", 5},
    {u"ENV_MAX", 73},
    {u"B5EXECUTIVE", 2049},
    {u"SLETTER", 1025},
    {u"OFICIO", 14},
    {u"ENVELOPES", 2050},
    {u"LLETTER", 1},
    {u"B6", 35},
    {u"CUSTOM", 256},
    {u"SEXECUTIVE", 1031},
    {u"LEDGER", 3},
    {u"A4LONG", 262},
    {u"LEXECUTIVE", 7},
    {u"C4", 30},
    {u"HAGAKI", 43},
    {u"COM10", 20},
    {u"JB4", 12},
    {u"LDL", 263},
    {u"C5", 28},
    {u"DL", 27},
    {u"MONARCH", 37},
};
static_assert(std::size(kPaperAnswers) == 42);

struct Alias {
    const char16_t* section;
    const char16_t* name;
    WORD bits;
};

constexpr Alias kAliases[] = {
    {u"OUTTRAY", u"QV-6100", 0x2000},
    {u"OUTTRAY", u"QV-6300", 0x4000},
    {u"STORAGE", u"FC", 0x0200},
};

bool IsLetterOrDigit(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool IsControl(char16_t c) {
    return c < 0x20 || c == 0x7F;
}

// The leading decimal digits of a text, at most 0xFFFFFFFF.
std::uint64_t LeadingNumber(std::u16string_view text) {
    std::uint64_t value = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9') break;
        value = std::min<std::uint64_t>(value * 10 + static_cast<unsigned>(c - u'0'), 0xFFFFFFFFu);
    }
    return value;
}

std::u16string Value(const WCHAR* file, const WCHAR* section, const std::u16string& key,
                     DWORD length) {
    std::vector<WCHAR> text(length + 1, u'\0');
    GetPrivateProfileStringW(section, key.c_str(), u"", text.data(), length, file);
    return text.data();
}

// The single bit of a value "0x" + four hexadecimal digits, 0 for other values.
WORD SingleBitValue(const std::u16string& value) {
    if (value.size() != 6 || value[0] != u'0' || value[1] != u'x') return 0;
    unsigned bits = 0;
    for (std::size_t i = 2; i < 6; ++i) {
        const char16_t c = value[i];
        unsigned digit;
        if (c >= u'0' && c <= u'9')
            digit = static_cast<unsigned>(c - u'0');
        else if (c >= u'a' && c <= u'f')
            digit = static_cast<unsigned>(c - u'a' + 10);
        else if (c >= u'A' && c <= u'F')
            digit = static_cast<unsigned>(c - u'A' + 10);
        else
            return 0;
        bits = bits * 16 + digit;
    }
    return std::popcount(bits) == 1 ? static_cast<WORD>(bits) : 0;
}

// How many units a key's value lists: its non-empty comma-separated items, at least 1.
int UnitCount(const std::u16string& value) {
    int count = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= value.size(); ++i) {
        if (i == value.size() || value[i] == u',') {
            if (i > start) ++count;
            start = i + 1;
        }
    }
    return std::max(count, 1);
}

std::u16string TrayKey(int index) {
    WCHAR key[16];
    if (index < kTowerTrayFirst)
        wsprintfW(key, u"Tray%d", index + 1);
    else if (index == kMpTraySlot)
        lstrcpyW(key, u"MPTray");
    else
        wsprintfW(key, u"TfTray%d", index - kTowerTrayFirst + 1);
    return key;
}

void ReadTrayAnswers(PrivateDevmode& p, const WCHAR* file) {
    const int family = settings::ModelFamily(p);
    bool answered = false;
    for (int index = 0; index < kTrayCount; ++index) {
        if (p.trays[index].paperCode == kTrayNotInstalled) continue;
        const auto tray =
            TrayAnswer(Value(file, u"INTRAYCONFIG", TrayKey(index), kValueLength), family);
        if (!tray) continue;
        p.trays[index] = *tray;
        answered = true;
    }
    if (!answered) config::ResetTrays(p);
}

}  // namespace

std::vector<std::u16string> AnswerFields(std::u16string_view text, std::size_t maxFields,
                                         std::size_t maxChars) {
    std::vector<std::u16string> fields;
    std::size_t at = 0;
    while (at < text.size() && fields.size() < maxFields) {
        const std::size_t start = at;
        while (at < text.size() && text[at] != u',' && !IsControl(text[at]))
            ++at;
        fields.emplace_back(text.substr(start, std::min(at - start, maxChars)));
        if (at >= text.size() || text[at] != u',') break;
        ++at;
        if (at >= text.size() || !IsLetterOrDigit(text[at])) break;
    }
    return fields;
}

std::optional<WORD> DimmMemory(std::u16string_view dimm) {
    const auto fields = AnswerFields(dimm, 3, dimm.size());
    if (fields.size() < 3) return std::nullopt;
    const std::uint64_t kilobytes = LeadingNumber(fields[1]);
    return static_cast<WORD>(std::min<std::uint64_t>((kilobytes + 1023) / 1024, 0xFFFF));
}

LONG TrayAnswerPaper(std::u16string_view name) {
    for (const PaperAnswer& paper : kPaperAnswers)
        if (name == paper.name) return paper.code;
    return kTrayUnassigned;
}

std::optional<TrayRecord> TrayAnswer(std::u16string_view text, int family) {
    const auto fields = AnswerFields(text, kTrayFields, kTrayFieldChars);
    if (fields.size() < 3 || fields[2].empty()) return std::nullopt;
    TrayRecord tray{TrayAnswerPaper(fields[1]), kTrayUnassigned};
    if (fields[2] != u"UNKNOWN") {
        const std::uint64_t id = LeadingNumber(fields[2]);
        if (family != 1 || id == 0)
            tray.trayId = kTrayNotInstalled;
        else if (id <= 4)
            tray.trayId = static_cast<LONG>(id);
    }
    return tray;
}

WORD ResolveOptionKey(const WCHAR* file, const WCHAR* section, const std::u16string& key,
                      WORD installed) {
    int units = UnitCount(Value(file, section, key, kValueLength));
    WORD alias = 0;
    for (const Alias& a : kAliases)
        if (lstrcmpW(section, a.section) == 0 && key == a.name) alias = a.bits;
    for (int bit = 0; bit < kOptionBits && units > 0; ++bit) {
        const WORD mask = static_cast<WORD>(1u << bit);
        if (key == BuiltInOptionName(bit, OptionList::Available).name) {
            if (!(installed & mask)) {
                installed |= mask;
                --units;
            }
            continue;
        }
        if (alias && !(installed & alias)) {
            installed |= alias;
            --units;
            continue;
        }
        for (const std::u16string& other : events::ProfileKeys(file, section, kKeyListLength)) {
            if (other.substr(0, other.find(u'_')) != key) continue;
            const WORD single = SingleBitValue(Value(file, section, other, kValueLength));
            if (single && !(installed & single)) {
                installed |= single;
                --units;
                break;
            }
        }
    }
    return installed;
}

bool ApplyOptionAnswers(DriverDevmode& s, const WCHAR* file, WORD towerSupport) {
    PrivateDevmode& p = s.priv;
    const bool answered = GetPrivateProfileIntW(u"Model", u"OptResult", 0, file) != 0;
    if (answered) {
        p.modelFlags |= kTraySizesPending | kOptionsPending | kMemoryPending;
        p.modelFlags &= static_cast<BYTE>(~kOptionsPending);
        WORD installed = 0;
        for (const WCHAR* section : kOptionSections)
            for (const std::u16string& key : events::ProfileKeys(file, section, kKeyListLength))
                installed = ResolveOptionKey(file, section, key, installed);
        p.installedOptions = installed & static_cast<WORD>(~kNeverOffered);
        p.installedOptions &= TowerFeederMask(s, towerSupport);
        CountLowerTraysFromTop(p);
        p.modelFlags &= static_cast<BYTE>(~kMemoryPending);
        if (const auto memory = DimmMemory(Value(file, u"STORAGECONFIG", u"DIMM", kDimmLength)))
            p.memorySize = *memory;
    }
    DeriveTrays(p);
    if (p.modelFlags & kTraySizesPending) {
        p.modelFlags &= static_cast<BYTE>(~kTraySizesPending);
        ReadTrayAnswers(p, file);
    }
    return answered;
}

}  // namespace sheets
