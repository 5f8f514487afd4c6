// The Device Options sub-page's rules as plain functions.
#include "sheets/device_options/device_rules.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>

#include "description/text_forms.h"
#include "platform/controls.h"

using namespace settings;

namespace sheets::device {
namespace {

// Switches of the description's defaultSwitches that the Default reads.
constexpr DWORD kSwitchQuickPrintSetup = 0x01;
constexpr DWORD kSwitchStatusMonitor = 0x04;
constexpr DWORD kSwitchPrinterFonts = 0x20;

constexpr WORD kCapsBit14 = 0x4000;
constexpr WORD kCapsBit15 = 0x8000;
constexpr WORD kCapsGraphicsBits = 0x0006;

constexpr DWORD kDateTimeEnabled = 0x80;
constexpr int kDensityLimit = 2;

bool Listed(const std::vector<int>& entries, int item) {
    return std::find(entries.begin(), entries.end(), item) != entries.end();
}

void Remove(std::vector<int>& entries, int item) {
    entries.erase(std::remove(entries.begin(), entries.end(), item), entries.end());
}

// Inserts the items before the first entry numbered at least `from`.
void InsertBefore(std::vector<int>& entries, int from, std::initializer_list<int> items) {
    auto at = std::find_if(entries.begin(), entries.end(), [from](int e) { return e >= from; });
    entries.insert(at, items);
}

}  // namespace

bool HasListText(int item) {
    return (item >= 0 && item <= 4) || (item >= 7 && item <= 11) || (item >= 255 && item <= 260);
}

std::vector<int> ListedItems(const WORD* functions, int count, int languageCode, BYTE hiddenItems) {
    std::vector<int> entries;
    for (int i = 0; functions && i < count; ++i) {
        const int item = functions[i];
        if (!HasListText(item)) continue;
        if (item == kTrueTypeItem && languageCode == kJapaneseLanguage) continue;
        entries.push_back(item);
    }
    if (hiddenItems & kHiddenMpDefault) entries.push_back(kMpDefaultItem);
    if (hiddenItems & kHiddenServiceGroup)
        entries.insert(entries.end(), {kCollateFieldItem, kBandingItem, kSpecialItem});
    if (hiddenItems & kHiddenVoltage) entries.push_back(kVoltageItem);
    return entries;
}

std::vector<int> EntriesForHiddenItems(const std::vector<int>& current, BYTE hiddenItems) {
    std::vector<int> entries = current;
    if (!(hiddenItems & kHiddenServiceGroup)) {
        for (int item : {kCollateFieldItem, kBandingItem, kSpecialItem})
            Remove(entries, item);
    } else if (!Listed(entries, kCollateFieldItem)) {
        for (int item : {kBandingItem, kSpecialItem})
            Remove(entries, item);
        InsertBefore(entries, kSpecialItem + 1, {kCollateFieldItem, kBandingItem, kSpecialItem});
    }
    const struct {
        BYTE bit;
        int item;
        int before;
    } singles[] = {{kHiddenVoltage, kVoltageItem, kVoltageItem + 1},
                   {kHiddenDensity, kServiceDensityItem, kServiceDensityItem},
                   {kHiddenMpDefault, kMpDefaultItem, kMpDefaultItem + 1}};
    for (const auto& s : singles) {
        if (!(hiddenItems & s.bit))
            Remove(entries, s.item);
        else if (!Listed(entries, s.item))
            InsertBefore(entries, s.before, {s.item});
    }
    return entries;
}

SleepRange ReadSleepRange(const char* list) {
    SleepRange range;
    range.minimum = description::ListField(list, 0);
    range.maximum = description::ListField(list, 1);
    range.standard = description::ListField(list, 2);
    return range;
}

long WithinSleepRange(long value, const SleepRange& range) {
    if (value < range.minimum) return range.minimum;
    if (value > range.maximum) return range.maximum;
    return value;
}

bool PageProtectFits(long value, int memoryMb, int dpi) {
    const int row = dpi == 1200 ? 0 : dpi == 600 ? 1 : 2;
    static constexpr int kLetterNeeds[3] = {20, 8, 4};
    static constexpr int kLegalNeeds[3] = {24, 10, 6};
    switch (value) {
        case 0:
        case 1:
        case 256:
            return true;
        case 2:
        case 3:
            return memoryMb >= kLetterNeeds[row];
        case 4:
            return memoryMb >= kLegalNeeds[row];
        default:
            return false;
    }
}

std::u16string DensityText(int density, bool signedForm) {
    const std::string digits = std::to_string(density);
    std::u16string text = signedForm && density > 0 ? u"+" : u"";
    text.append(digits.begin(), digits.end());
    return text;
}

int ScrolledDensity(int density, int code, int thumb) {
    switch (code) {
        case SB_LINELEFT:
        case SB_PAGELEFT:
            --density;
            break;
        case SB_LINERIGHT:
        case SB_PAGERIGHT:
            ++density;
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            density = thumb;
            break;
        default:
            break;
    }
    return std::clamp(density, -kDensityLimit, kDensityLimit);
}

bool TrueTypeChoicesShown(WORD caps) {
    return !((caps & kCapsBit14) && !(caps & kCapsBit15));
}

bool DownloadAsTrueTypeOffered(WORD caps) {
    return !(caps & kCapsBit14);
}

TrueTypeChoice TrueTypeChoiceOf(DWORD flags) {
    if (flags & kTrueTypeAsTrueType) return TrueTypeChoice::DownloadAsTrueType;
    if (flags & kTrueTypeAsBitmap) return TrueTypeChoice::DownloadAsBitImage;
    return TrueTypeChoice::PrintAsGraphics;
}

DWORD WithTrueTypeChoice(DWORD flags, TrueTypeChoice choice) {
    flags &= ~(kTrueTypeAsTrueType | kTrueTypeAsBitmap);
    if (choice == TrueTypeChoice::DownloadAsTrueType) flags |= kTrueTypeAsTrueType;
    if (choice == TrueTypeChoice::DownloadAsBitImage) flags |= kTrueTypeAsBitmap;
    return flags;
}

void ResetDeviceFunctions(PrivateDevmode& p, const DescriptionFacts& facts, const SleepRange& sleep,
                          bool monitorInstalled) {
    const DWORD switches = facts.defaultSwitches;
    p.quickPrintSetup = (switches & kSwitchQuickPrintSetup) ? 1 : 0;
    p.sleepTime = sleep.standard;
    p.sleepMode = 1;
    p.statusMonitor = (switches & kSwitchStatusMonitor) && monitorInstalled ? 3 : 0;
    p.macroFlags = 0;
    p.macroId = 0;
    p.macroPage = 1;
    std::memset(p.macroName, 0, sizeof p.macroName);
    p.pageProtect = facts.pageProtect;
    p.dateTimeFlags &= ~kDateTimeEnabled;
    p.density = 0;
    p.densityDefault = 1;
    p.hrc = facts.hrc;
    p.privateFlags &= ~kUsePrinterFonts;
    if (switches & kSwitchPrinterFonts) p.privateFlags |= kUsePrinterFonts;
    if (facts.ttMode != 0xFFFF) {
        p.privateFlags = WithTrueTypeChoice(p.privateFlags,
                                            facts.ttMode == 0   ? TrueTypeChoice::DownloadAsTrueType
                                            : facts.ttMode == 2 ? TrueTypeChoice::DownloadAsBitImage
                                                                : TrueTypeChoice::PrintAsGraphics);
    } else if (p.printerCaps & kCapsGraphicsBits) {
        p.privateFlags = WithTrueTypeChoice(p.privateFlags, TrueTypeChoice::PrintAsGraphics);
    } else if (p.printerCaps & kCapsBit15) {
        p.privateFlags |= kTrueTypeAsTrueType;
    }
}

}  // namespace sheets::device
