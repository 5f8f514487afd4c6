// The "Printer Function" list of the Device Options sub-page: its entries from the
// configured order and the service entries hiddenItems asks for.
#include <string>
#include <vector>

#include "basics/resource_texts.h"
#include "platform/controls.h"
#include "platform/propsheet.h"
#include "resource_ids.h"
#include "sheets/device_options/device_options_parts.h"
#include "sheets/device_options/device_rules.h"

using namespace core;

namespace sheets::device {
namespace {

// Gives the text for an item number, or an empty text for an unknown one. The page is needed only
// for the TrueType item, whose text is taken from the caption of its group box.
std::u16string ListText(HWND page, int item) {
    switch (item) {
        case kJobSpoolingItem:
            return basics::LoadResourceText(ids::IDS_FUNCTION_JOB_SPOOLING);
        case kQuickPrintItem:
            return basics::LoadResourceText(ids::IDS_FUNCTION_QUICK_PRINT);
        case kSleepTimeItem:
            return basics::LoadResourceText(ids::IDS_FUNCTION_SLEEP_TIME);
        case kStatusMonitorItem:
            return basics::LoadResourceText(ids::IDS_FUNCTION_STATUS_MONITOR);
        case kMacroItem:
            return basics::LoadResourceText(ids::IDS_FUNCTION_MACRO);
        case kPageProtectItem:
            return basics::LoadResourceText(ids::IDS_FUNCTION_PAGE_PROTECTION);
        case kDateTimeItem:
            return basics::LoadResourceText(ids::IDS_FUNCTION_DATE_TIME);
        case kDensityItem:
        // Both density items share one text, so an entry has to be identified by its item data and
        // not by what it shows.
        case kServiceDensityItem:
            return basics::LoadResourceText(ids::IDS_FUNCTION_DENSITY);
        case kHrcItem:
            return basics::LoadResourceText(ids::IDS_FUNCTION_HRC);
        case kTrueTypeItem: {
            WCHAR text[64] = {};
            GetDlgItemTextW(page, ids::kTrueTypeGroup, text, 64);
            return text;
        }
        case kCollateFieldItem:
            return u"Collate Field";
        case kBandingItem:
            return u"Banding info";
        case kSpecialItem:
            return u"Special";
        case kVoltageItem:
            return u"Transfer Voltage";
        case kMpDefaultItem:
            return basics::LoadResourceText(ids::IDS_MP_DEFAULT);
        default:
            return {};
    }
}

// The list box itself holds the current order, as the item number in each entry's data. A failed
// count is negative and gives an empty result.
std::vector<int> Entries(HWND list) {
    std::vector<int> entries;
    const auto count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i)
        entries.push_back(
            static_cast<int>(SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0)));
    return entries;
}

// Resetting the list also drops its selection, so callers must read the chosen item beforehand and
// select again afterwards.
void SetEntries(HWND page, HWND list, const std::vector<int>& items) {
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (int item : items) {
        const std::u16string text = ListText(page, item);
        const auto at = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        // The number is attached at the position the list box reported, which stays right wherever
        // the text was placed. A negative result means the text was not added.
        if (at >= 0)
            SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(item));
    }
}

}  // namespace

// Gives the item number of the selected entry, not its position, or -1 when nothing is selected.
int SelectedItem(HWND page) {
    HWND list = GetDlgItem(page, ids::kPrinterFunctionList);
    const auto at = SendMessageW(list, LB_GETCURSEL, 0, 0);
    if (at < 0) return -1;
    return static_cast<int>(SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(at), 0));
}

void FillFunctionList(HWND page, UiContext& c) {
    HWND list = GetDlgItem(page, ids::kPrinterFunctionList);
    // At most 15 configured functions are used; a count of 20 is treated as 15.
    const int count = c.deviceFunctionCount <= 15 ? c.deviceFunctionCount : 15;
    SetEntries(page, list,
               ListedItems(c.deviceFunctions, count, c.settings.priv.languageCode,
                           c.settings.priv.hiddenItems));
    // LB_SETCURSEL fails when the remembered position is past the end, for example 6 in a list of
    // five entries. The first entry is then selected and remembered instead.
    if (SendMessageW(list, LB_SETCURSEL, c.currentDeviceFunction, 0) < 0) {
        c.currentDeviceFunction = 0;
        SendMessageW(list, LB_SETCURSEL, 0, 0);
    }
    // Selecting by message sends no LBN_SELCHANGE, so the item now shown is recorded here.
    c.shownDeviceItem = static_cast<WORD>(SelectedItem(page));
}

void UpdateFunctionList(HWND page, UiContext& c) {
    HWND list = GetDlgItem(page, ids::kPrinterFunctionList);
    const std::vector<int> before = Entries(list);
    const std::vector<int> after = EntriesForHiddenItems(before, c.settings.priv.hiddenItems);
    // Leaving an unchanged list alone keeps its selection and avoids filling it again.
    if (after == before) return;
    // Must be read before SetEntries, which empties the list and its selection.
    const int chosen = SelectedItem(page);
    SetEntries(page, list, after);
    // The chosen item is looked up by number, as its position may have shifted. If items 4, 7 and
    // 9 become 4 and 9 with 9 chosen, the position goes from 2 to 1. If 9 itself disappears,
    // position 0 remains and item 4 is selected.
    int position = 0;
    for (std::size_t i = 0; i < after.size(); ++i)
        if (after[i] == chosen) position = static_cast<int>(i);
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(position), 0);
    c.currentDeviceFunction = static_cast<WORD>(position);
    // The group of controls is switched only when the chosen item is gone; a mere shift keeps the
    // same group. The empty test comes first because an empty list has no element at position 0,
    // and SelectedItem then passes -1.
    if (after.empty() || after[static_cast<std::size_t>(position)] != chosen)
        ShowDeviceGroup(page, SelectedItem(page), c);
}

}  // namespace sheets::device
