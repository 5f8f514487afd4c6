// The rules of the Accessories page that need no window: the option bits and their
// names, which options can be installed together, the tray records the options
// give, the memory steps and the lines of the paper-source list.
#pragma once

#include <string>

#include "settings/driver_devmode.h"

namespace sheets {

constexpr int kOptionBits = 16;
// Bits never offered in the lists (always cleared when they are built).
constexpr WORD kNeverOffered = 0x8808;

// The sections of the option files (the option names file and the detection tool's
// answers) whose keys stand for option bits, in the order they are read, and the
// room for a section's list of keys.
constexpr const WCHAR* kOptionSections[] = {u"INTRAY", u"OUTTRAY", u"DX", u"STORAGE"};
constexpr DWORD kKeyListLength = 2044;

// One name of an option bit: the name, and a string whose text follows it.
struct OptionNameRecord {
    WCHAR name[50];
    WORD stringId;
};
static_assert(sizeof(OptionNameRecord) == 102);
// The names block: the Available-list names of bits 0-15, then the Installed-list
// names.
constexpr int kOptionNameRecords = 2 * kOptionBits;

enum class OptionList { Available = 0, Installed = 1 };

// The built-in record of a bit for a list.
const OptionNameRecord& BuiltInOptionName(int bit, OptionList list);

// The name a list shows for a record: the name followed by the string in
// parentheses when the name ends in a space, the string alone otherwise (when it
// loads), else the name, "???" when that is empty. `loaded` is the string's text.
std::u16string OptionRecordText(const OptionNameRecord& record, const std::u16string& loaded);

// The option names file's name for a bit: the part before "_" of the first key of
// "INTRAY", "OUTTRAY", "DX", "STORAGE" whose value is the bit's mask as 0xHHHH;
// empty when none.
std::u16string OptionCodeName(const WCHAR* codeFile, int bit);

// The tower-feeder rule: for family 1 it sets the tower tray records from the
// installed tower feeder (bits 4-7 within `support`, the "TfSupport" mask) and moves
// sources beyond its trays back to 7. Returns the bits that may be installed.
WORD TowerFeederMask(settings::DriverDevmode& s, WORD support);

// Family 1: the lower trays installed are counted from the top (bits 0-2).
void CountLowerTraysFromTop(settings::PrivateDevmode& p);

// The bits the Available list offers, given the allowed mask.
WORD AvailableOptions(const settings::PrivateDevmode& p, WORD allowed);

// The tray records that the installed option bits give.
void DeriveTrays(settings::PrivateDevmode& p);

// A tray record made installed (kept when it is) or not installed.
void SetTrayInstalled(settings::TrayRecord& tray, bool installed);

// The memory spin's step from `memory`: up to the next step (at 256 and above the
// value stays), down to the step below; then clamped to 16-272.
WORD MemoryStep(WORD memory, bool up);

// The three columns of the paper-source line of tray record `index`, tab-separated.
// `text` loads a string by number.
std::u16string TrayLine(const settings::PrivateDevmode& p, int index,
                        std::u16string (*text)(UINT id));

}  // namespace sheets
