// The rules of the Device Options sub-page as plain functions of numbers: which
// printer functions the list shows, the sleep-time range, the page-protection memory
// needs, the density text, the TrueType choices and the sub-page's Default.
#pragma once

#include <string>
#include <vector>

#include "settings/description_facts.h"
#include "settings/driver_devmode.h"

namespace sheets::device {

// Device-function item numbers.
constexpr int kJobSpoolingItem = 0;
constexpr int kQuickPrintItem = 1;
constexpr int kSleepTimeItem = 2;
constexpr int kStatusMonitorItem = 3;
constexpr int kMacroItem = 4;
constexpr int kPageProtectItem = 7;
constexpr int kDateTimeItem = 8;
constexpr int kDensityItem = 9;
constexpr int kHrcItem = 10;
constexpr int kTrueTypeItem = 11;
constexpr int kServiceDensityItem = 255;
constexpr int kCollateFieldItem = 256;
constexpr int kBandingItem = 257;
constexpr int kSpecialItem = 258;
constexpr int kVoltageItem = 259;
constexpr int kMpDefaultItem = 260;

// hiddenItems bits: which service entries are listed.
constexpr BYTE kHiddenServiceGroup = 0x01;  // 256-258
constexpr BYTE kHiddenVoltage = 0x02;       // 259
constexpr BYTE kHiddenDensity = 0x04;       // 255
constexpr BYTE kHiddenMpDefault = 0x08;     // 260

// specialFlags bits.
constexpr BYTE kSpecialSleepOff = 0x01;
// specialFlags2 bits.
constexpr BYTE kSpecialMpDefault = 0x80;

// The language whose settings never list TrueType Mode.
constexpr int kJapaneseLanguage = 11;

// Whether an item has a list entry (items 5, 6 and 12-16 have none).
bool HasListText(int item);

// The entries of the "Printer Function" list: the first `count` configured items
// that have a list text (item 11 left out for the Japanese language), then the
// service entries that hiddenItems asks for: 260, then 256-258, then 259.
std::vector<int> ListedItems(const WORD* functions, int count, int languageCode, BYTE hiddenItems);

// The list after hiddenItems changed: a service entry whose bit is set and that is
// not listed goes before the first entry with a larger number (256-258 together,
// 255 before the first entry numbered 255 or more); one whose bit is clear leaves.
std::vector<int> EntriesForHiddenItems(const std::vector<int>& entries, BYTE hiddenItems);

// The sleep-minute range of the description's SleepMode text: minimum, maximum and
// default, each 1 when the text is missing, too long or has no separator.
struct SleepRange {
    WORD minimum = 1;
    WORD maximum = 99;
    WORD standard = 30;
};
SleepRange ReadSleepRange(const char* list);
// A typed value inside the range (the nearer bound when outside).
long WithinSleepRange(long value, const SleepRange& range);

// Whether a PageProtect option value may be listed with `memoryMb` installed at
// `dpi`: 0, 1 and 256 always; 2 and 3 need 20, 8 or 4 MB at 1200, 600 or other
// resolutions; 4 needs 24, 10 or 6 MB; others never.
bool PageProtectFits(long value, int memoryMb, int dpi);

// The density label: "%d", or "+%d" for positive values once the scale moved.
std::u16string DensityText(int density, bool signedForm);
// The density after a horizontal scroll code (thumb: `thumb`), limited to -2..+2.
int ScrolledDensity(int density, int code, int thumb);

// TrueType choices in list order.
enum class TrueTypeChoice { DownloadAsTrueType, DownloadAsBitImage, PrintAsGraphics };
// The group offers choices unless printerCaps has bit 14 without bit 15.
bool TrueTypeChoicesShown(WORD printerCaps);
// "Download as TrueType" is left out when printerCaps has bit 14.
bool DownloadAsTrueTypeOffered(WORD printerCaps);
TrueTypeChoice TrueTypeChoiceOf(DWORD privateFlags);
DWORD WithTrueTypeChoice(DWORD privateFlags, TrueTypeChoice choice);

// The sub-page's Default for the device functions' fields (job spooling has its
// own reset); collateField, bandingInfo, specialFlags, specialFlags2, biasVolt and
// hiddenItems are kept.
void ResetDeviceFunctions(settings::PrivateDevmode& p, const settings::DescriptionFacts& facts,
                          const SleepRange& sleep, bool monitorInstalled);

}  // namespace sheets::device
