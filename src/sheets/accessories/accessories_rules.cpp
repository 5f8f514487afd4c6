// The Accessories page's rules on the settings, without windows.
#include "sheets/accessories/accessories_rules.h"

#include <algorithm>
#include <bit>

#include "config/profile_text.h"
#include "config/trays.h"
#include "events/macro_lists.h"
#include "platform/profile.h"
#include "platform/strings.h"
#include "resource_ids.h"

using namespace settings;

namespace sheets {
namespace {

constexpr OptionNameRecord kNames[kOptionNameRecords] = {
    // The Available list.
    {u"GS-6000", 0},
    {u"GS-6000", 0},
    {u"GS-6000", 0},
    {u"", 0},
    {u"RW515/33", 0},
    {u"RW515/44", 0},
    {u"RW515/75", 0},
    {u"RW515/77", 0},
    {u"SK-6G", 0},
    {u"CF", 0},
    {u"SK-XT", 0},
    {u"", 0},
    {u"PD-6000", 0},
    {u"QV-6000 ", ids::IDS_FIVE_BINS},
    {u"QV-6000 ", ids::IDS_TEN_BINS},
    {u"", 0},
    // The Installed list.
    {u"GS-6000 ", ids::IDS_NAME_TRAY2},
    {u"GS-6000 ", ids::IDS_NAME_TRAY3},
    {u"GS-6000 ", ids::IDS_NAME_TRAY4},
    {u"", 0},
    {u"RW515/33", 0},
    {u"RW515/44", 0},
    {u"RW515/75", 0},
    {u"RW515/77", 0},
    {u"SK-6G", 0},
    {u"CF", 0},
    {u"SK-XT", 0},
    {u"", 0},
    {u"PD-6000", 0},
    {u"QV-6000 ", ids::IDS_FIVE_BINS},
    {u"QV-6000 ", ids::IDS_TEN_BINS},
    {u"", 0},
};

constexpr std::size_t kLoadedChars = 46;

constexpr WORD kMemorySteps[] = {0,  8,  16,  24,  32,  40,  48,  64, 72,
                                 80, 96, 128, 136, 144, 160, 192, 256};
constexpr WORD kMemoryMin = 16;
constexpr WORD kMemoryMax = 272;

// Tower trays of the installed tower feeder (bits 4, 5, 6, 7 alone).
int TowerTrays(WORD towerBits) {
    switch (towerBits) {
        case 0x1:
            return 3;
        case 0x2:
            return 4;
        case 0x4:
            return 5;
        case 0x8:
            return 7;
    }
    return 0;
}

// The text of a format string with its number in place of the first "%d" or "%2d";
// the format is never handed to a formatting routine.
std::u16string WithNumber(const std::u16string& format, int number) {
    const std::u16string digits = config::DecimalText(number);
    for (std::size_t at = 0; at + 1 < format.size(); ++at) {
        if (format[at] != u'%') continue;
        if (format[at + 1] == u'd') return format.substr(0, at) + digits + format.substr(at + 2);
        if (at + 2 < format.size() && format[at + 1] == u'2' && format[at + 2] == u'd') {
            const std::u16string padded = digits.size() < 2 ? u" " + digits : digits;
            return format.substr(0, at) + padded + format.substr(at + 3);
        }
    }
    return format;
}

struct PaperName {
    LONG code;
    UINT text;
    UINT longEdgeText;  // family 2's text, 0 when it is the same
};

constexpr PaperName kPaperNames[] = {
    {1, ids::IDS_NAME_LETTER, ids::IDS_NAME_LETTER_LONG_EDGE},
    {3, ids::IDS_NAME_LEDGER, 0},
    {5, ids::IDS_NAME_LEGAL, 0},
    {7, ids::IDS_NAME_EXECUTIVE, ids::IDS_NAME_EXECUTIVE_LONG_EDGE},
    {8, ids::IDS_NAME_A3, 0},
    {9, ids::IDS_NAME_A4, ids::IDS_NAME_A4_LONG_EDGE},
    {11, ids::IDS_NAME_A5, 0},
    {12, ids::IDS_NAME_JIS_B4, 0},
    {13, ids::IDS_NAME_JIS_B5, 0},
    {14, ids::IDS_NAME_FOLIO, 0},
    {20, ids::IDS_NAME_COM_10, 0},
    {27, ids::IDS_NAME_DL, 0},
    {28, ids::IDS_NAME_C5, 0},
    {30, ids::IDS_NAME_C4, 0},
    {34, ids::IDS_NAME_B5, ids::IDS_NAME_B5_LONG_EDGE},
    {35, ids::IDS_NAME_B6, 0},
    {37, ids::IDS_NAME_MONARCH, 0},
    {43, ids::IDS_NAME_POSTCARD, 0},
    {70, ids::IDS_NAME_A6, 0},
    {73, ids::IDS_NAME_ENVELOPE_MAX, 0},
    {91, ids::IDS_NAME_ENVELOPE_4, 0},
    {256, ids::IDS_NAME_USER_DEFINED, 0},
    {257, ids::IDS_NAME_ORGANIZER_J, 0},
    {258, ids::IDS_NAME_ORGANIZER_K, 0},
    {259, ids::IDS_NAME_ORGANIZER_L, 0},
    {260, ids::IDS_NAME_ORGANIZER_M, 0},
    {261, ids::IDS_NAME_3_X_5, 0},
    {262, ids::IDS_NAME_A4_LONG, 0},
    {263, ids::IDS_NAME_DL_LONG_EDGE, 0},
    {1025, ids::IDS_NAME_LETTER_SHORT_EDGE, 0},
    {1031, ids::IDS_NAME_EXECUTIVE_SHORT_EDGE, 0},
    {1033, ids::IDS_NAME_A4_SHORT_EDGE, 0},
    {1058, ids::IDS_NAME_B5_SHORT_EDGE, 0},
};

UINT PaperText(LONG code, int family) {
    switch (code) {
        case 256:
            return ids::IDS_NAME_USER_DEFINED_DIALOG;
        case 2048:
            return ids::IDS_A4_LETTER;
        case 2049:
            return ids::IDS_B5_EXECUTIVE;
        case 2050:
            return ids::IDS_ENVELOPE;
        case kTrayUnassigned:
            return ids::IDS_NAME_UNDEFINED;
    }
    for (const PaperName& paper : kPaperNames)
        if (paper.code == code)
            return family == 2 && paper.longEdgeText ? paper.longEdgeText : paper.text;
    return 0;
}

}  // namespace

const OptionNameRecord& BuiltInOptionName(int bit, OptionList list) {
    return kNames[static_cast<int>(list) * kOptionBits + (bit & 15)];
}

std::u16string OptionRecordText(const OptionNameRecord& record, const std::u16string& loaded) {
    const std::u16string name(record.name, std::find(record.name, record.name + 50, u'\0'));
    if (record.stringId != 0 && !loaded.empty()) {
        const std::u16string text = loaded.substr(0, kLoadedChars);
        if (!name.empty() && name.back() == u' ') return name + u"(" + text + u")";
        return text;
    }
    return name.empty() ? u"???" : name;
}

std::u16string OptionCodeName(const WCHAR* codeFile, int bit) {
    WCHAR mask[8];
    wsprintfW(mask, u"0x%04X", 1u << (bit & 15));
    for (const WCHAR* section : kOptionSections) {
        for (const std::u16string& key : events::ProfileKeys(codeFile, section, kKeyListLength)) {
            WCHAR value[16] = {};
            GetPrivateProfileStringW(section, key.c_str(), u"", value, 15, codeFile);
            if (lstrcmpW(value, mask) == 0) return key.substr(0, key.find(u'_'));
        }
    }
    return {};
}

WORD TowerFeederMask(DriverDevmode& s, WORD support) {
    PrivateDevmode& p = s.priv;
    if (settings::ModelFamily(p) != 1) return 0xFFFF;
    support &= 0xF;
    const int count = TowerTrays(static_cast<WORD>((p.installedOptions >> 4) & support));
    const WORD limit = static_cast<WORD>(263 + count);
    if (static_cast<WORD>(p.firstPageSource) >= limit) {
        p.firstPageSource = 7;
        s.dm.dmDefaultSource = 7;
    }
    if (static_cast<WORD>(p.otherPagesSource) >= limit) p.otherPagesSource = 7;
    for (int i = 0; i < 7; ++i)
        SetTrayInstalled(p.trays[kTowerTrayFirst + i], i < count);
    return static_cast<WORD>(~((~support & 0xF) << 4));
}

void CountLowerTraysFromTop(PrivateDevmode& p) {
    if (settings::ModelFamily(p) != 1) return;
    const int count = std::popcount(static_cast<unsigned>(p.installedOptions & kOptionLowerTrays));
    if (count == 0) return;
    p.installedOptions =
        static_cast<WORD>((p.installedOptions & ~kOptionLowerTrays) | ((1u << count) - 1));
}

WORD AvailableOptions(const PrivateDevmode& p, WORD allowed) {
    const WORD installed = p.installedOptions;
    WORD available = allowed & static_cast<WORD>(~installed) & static_cast<WORD>(~kNeverOffered);
    const int family = settings::ModelFamily(p);
    auto remove = [&](WORD bits) { available &= static_cast<WORD>(~bits); };
    if (family == 1) {
        if (installed & kOptionLowerTrays) remove(kOptionTowerFeeders);
        if (installed & kOptionTowerFeeders) remove(kOptionLowerTrays | kOptionTowerFeeders);
        if (installed & kOptionMailboxUnits) remove(kOptionMailboxUnits);
    } else if (family == 2) {
        if (installed & kOptionLowerTrays) remove(kOptionLowerTrays);
        if (installed & kOptionFinisher) remove(kOptionFinisher);
    }
    if ((family == 1 || family == 2) && (installed & kOptionStorageExclusive))
        remove(kOptionStorageExclusive);
    return available;
}

void SetTrayInstalled(TrayRecord& tray, bool installed) {
    if (!installed) {
        tray = {kTrayNotInstalled, kTrayNotInstalled};
    } else if (tray.paperCode == kTrayNotInstalled) {
        tray = {kTrayUnassigned, kTrayUnassigned};
    }
}

void DeriveTrays(PrivateDevmode& p) {
    const WORD bits = p.installedOptions;
    switch (settings::ModelFamily(p)) {
        case 0:
            SetTrayInstalled(p.trays[1], bits & 0x01);
            break;
        case 1: {
            for (int bit = 0; bit < 3; ++bit)
                SetTrayInstalled(p.trays[1 + bit], bits & (1 << bit));
            const WORD tower = (bits >> 4) & 0xF;
            const int count = tower ? TowerTrays(static_cast<WORD>(tower & -tower)) : 0;
            for (int i = 0; i < 7; ++i)
                SetTrayInstalled(p.trays[kTowerTrayFirst + i], i < count);
            break;
        }
        case 2: {
            const WORD lower = bits & kOptionLowerTrays;
            const WORD lowest = static_cast<WORD>(lower & -lower);
            SetTrayInstalled(p.trays[2], lowest != 0);
            SetTrayInstalled(p.trays[3], lowest == 0x02);
            SetTrayInstalled(p.trays[kMpTraySlot], bits & kOptionMpFeeder);
            break;
        }
        default:
            break;
    }
}

WORD MemoryStep(WORD memory, bool up) {
    WORD next = memory;
    if (up) {
        const auto* above =
            std::upper_bound(std::begin(kMemorySteps), std::end(kMemorySteps), memory);
        if (above != std::end(kMemorySteps)) next = *above;
    } else {
        const auto* notBelow =
            std::lower_bound(std::begin(kMemorySteps), std::end(kMemorySteps), memory);
        if (notBelow != std::begin(kMemorySteps)) next = *(notBelow - 1);
    }
    return std::clamp(next, kMemoryMin, kMemoryMax);
}

std::u16string TrayLine(const PrivateDevmode& p, int index, std::u16string (*text)(UINT id)) {
    const int family = settings::ModelFamily(p);
    std::u16string source;
    if (index < kTowerTrayFirst)
        source = WithNumber(text(ids::IDS_TRAY_FORMAT), index + 1);
    else if (index == kMpTraySlot)
        source = text(ids::IDS_NAME_MP_TRAY);
    else
        source = WithNumber(text(ids::IDS_TOWER_FEED_FORMAT), index - kTowerTrayFirst + 1);
    const TrayRecord& tray = p.trays[index];
    const UINT paperText = PaperText(tray.paperCode, family);
    std::u16string id = u"    ";
    if (family == 1 && tray.trayId == kTrayUnassigned)
        id = text(ids::IDS_UNKNOWN);
    else if (family == 1 && tray.trayId != kTrayNotInstalled)
        id = config::DecimalText(tray.trayId);
    return source + u"\t" + (paperText ? text(paperText) : std::u16string()) + u"\t" + id;
}

}  // namespace sheets
