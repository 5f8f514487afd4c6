// The Accessories page's lists: the Available and Installed options and the paper
// sources with their paper sizes and tray IDs.
#include <iterator>
#include <string>
#include <vector>

#include "basics/resource_texts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/memory.h"
#include "platform/resources.h"
#include "resource_ids.h"
#include "sheets/accessories/accessories_parts.h"
#include "sheets/accessories/accessories_rules.h"
#include "sheets/common/module_dialog.h"

using namespace core;
using namespace settings;

namespace sheets::accessories {
namespace {

constexpr WCHAR kOptionCodeFile[] = u"cop_7350.ini";
// In dialog units; used whenever the resource read by SetSourceTabStops is absent or fails its
// size check.
constexpr int kDefaultTabStops[] = {68, 140};

std::u16string LoadText(UINT id) {
    return basics::LoadResourceText(id);
}

// The name a list shows for a bit: the option names file's, else the block's.
std::u16string OptionName(const OptionNameRecord* block, int bit, OptionList list) {
    std::u16string name = OptionCodeName(kOptionCodeFile, bit);
    if (!name.empty()) return name;
    // The block holds kOptionBits records for one list, then as many for the other. The enum value
    // picks the half, so it must agree with the layout written by CreateOptionNames.
    const OptionNameRecord& record = block[static_cast<int>(list) * kOptionBits + bit];
    return OptionRecordText(record, record.stringId ? LoadText(record.stringId) : u"");
}

void AddItem(HWND list, const std::u16string& text, LPARAM data) {
    const auto at = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    // The message returns the row where the text landed, or a negative value on failure, in which
    // case there is no row to attach data to.
    if (at >= 0) SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(at), data);
}

int Count(HWND list) {
    return static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
}

}  // namespace

// Frees any earlier block first, so a repeated call does not leak. If allocation fails,
// optionNames stays null and FillOptionLists leaves both lists empty.
void CreateOptionNames(UiContext& c) {
    FreeOptionNames(c);
    HGLOBAL block =
        GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kOptionNameRecords * sizeof(OptionNameRecord));
    if (!block) return;
    if (auto* records = static_cast<OptionNameRecord*>(GlobalLock(block))) {
        for (int bit = 0; bit < kOptionBits; ++bit) {
            records[bit] = BuiltInOptionName(bit, OptionList::Available);
            records[kOptionBits + bit] = BuiltInOptionName(bit, OptionList::Installed);
        }
        GlobalUnlock(block);
    }
    c.optionNames = block;
}

// Resetting the handle makes a second call harmless and lets FillOptionLists detect that there are
// no names.
void FreeOptionNames(UiContext& c) {
    if (c.optionNames) GlobalFree(c.optionNames);
    c.optionNames = nullptr;
}

// Puts each option bit in at most one list, with installed taking precedence over available. An
// item's data is its bit mask, not its bit number: bit 3 is stored as 0x0008.
void FillOptionLists(HWND page, UiContext& c) {
    PrivateDevmode& p = c.settings.priv;
    CountLowerTraysFromTop(p);
    const WORD allowed = TowerFeederMask(c.settings, c.towerFeederSupport);
    // Changes the stored settings, not just the display. It has to come before the loop, or these
    // bits would be listed as installed.
    p.installedOptions &= static_cast<WORD>(~kNeverOffered);
    const WORD available = AvailableOptions(p, allowed);
    HWND availableList = GetDlgItem(page, ids::kAvailableList);
    HWND installedList = GetDlgItem(page, ids::kInstalledList);
    SendMessageW(availableList, LB_RESETCONTENT, 0, 0);
    SendMessageW(installedList, LB_RESETCONTENT, 0, 0);
    const auto* block =
        c.optionNames ? static_cast<const OptionNameRecord*>(GlobalLock(c.optionNames)) : nullptr;
    if (block) {
        for (int bit = 0; bit < kOptionBits; ++bit) {
            const WORD mask = static_cast<WORD>(1u << bit);
            if (p.installedOptions & mask)
                AddItem(installedList, OptionName(block, bit, OptionList::Installed), mask);
            else if (available & mask)
                AddItem(availableList, OptionName(block, bit, OptionList::Available), mask);
        }
        GlobalUnlock(c.optionNames);
    }
    // Selects before UpdateListButtons runs, because that enables Add and Remove by the current
    // selection. In an empty list this selects nothing, so the matching button is disabled.
    SendMessageW(availableList, LB_SETCURSEL, 0, 0);
    SendMessageW(installedList, LB_SETCURSEL, 0, 0);
    UpdateListButtons(page, c);
}

// Trays that are not installed are skipped, so a row number need not equal its slot; the item data
// carries the trays index instead. Installed trays without an assigned paper (-1) are still
// listed.
void FillSourceList(HWND page, const UiContext& c) {
    HWND list = GetDlgItem(page, ids::kTrayList);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (int index = 0; index < kTrayCount; ++index)
        if (c.settings.priv.trays[index].paperCode != kTrayNotInstalled)
            AddItem(list, TrayLine(c.settings.priv, index, LoadText), index);
    SendMessageW(list, LB_SETCURSEL, 0, 0);
}

void SetSourceTabStops(HWND page, const UiContext& c) {
    std::vector<int> stops(std::begin(kDefaultTabStops), std::end(kDefaultTabStops));
    HMODULE resources = DialogResources(c);
    if (HRSRC found = FindResourceW(resources, MAKEINTRESOURCEW(ids::kTrayTabStops), RT_RCDATA)) {
        const DWORD size = SizeofResource(resources, found);
        const auto* words = static_cast<const BYTE*>(LockResource(LoadResource(resources, found)));
        // A count, then that many positions, each a little-endian 16-bit number.
        const auto word = [&](DWORD i) {
            // Builds the number byte by byte: 0x8C followed by 0x00 gives 140.
            return static_cast<int>(words[2 * i] | words[2 * i + 1] << 8);
        };
        // The size test comes before word(0) so that the count itself is readable. The count and
        // its positions must then fit the resource: a count of 2 needs 6 bytes. Otherwise the
        // defaults stay.
        if (words && size >= 2 && static_cast<DWORD>(word(0) + 1) * 2 <= size) {
            stops.clear();
            for (int i = 1; i <= word(0); ++i)
                stops.push_back(word(static_cast<DWORD>(i)));
        }
    }
    SendDlgItemMessageW(page, ids::kTrayList, LB_SETTABSTOPS, stops.size(),
                        reinterpret_cast<LPARAM>(stops.data()));
}

void UpdateListButtons(HWND page, const UiContext& c) {
    // Read before any control is disabled, so the check at the end still knows where the focus
    // was.
    HWND focus = GetFocus();
    HWND available = GetDlgItem(page, ids::kAvailableList);
    HWND installed = GetDlgItem(page, ids::kInstalledList);
    HWND add = GetDlgItem(page, ids::kAddOptionButton);
    HWND remove = GetDlgItem(page, ids::kRemoveOptionButton);
    const bool writable = !c.accessoriesReadOnly;
    EnableWindow(available, writable && Count(available) > 0);
    EnableWindow(installed, writable && Count(installed) > 0);
    EnableWindow(add, writable && SendMessageW(available, LB_GETCURSEL, 0, 0) >= 0);
    EnableWindow(remove, writable && SendMessageW(installed, LB_GETCURSEL, 0, 0) >= 0);
    // A disabled control cannot take keystrokes, so focus moves to the opposite button. For
    // example, when the last available option has been moved over, focus goes from Add to Remove.
    if (focus && !IsWindowEnabled(focus)) {
        if (focus == add || focus == available)
            SetFocus(remove);
        else if (focus == remove || focus == installed)
            SetFocus(add);
    }
}

}  // namespace sheets::accessories
