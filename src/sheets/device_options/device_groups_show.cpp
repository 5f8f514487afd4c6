// Showing one device-function group at a time in the shared area, and each group's
// enabling rules.
#include "basics/resource_texts.h"
#include "description/display_names.h"
#include "description/queries.h"
#include "platform/controls.h"
#include "platform/propsheet.h"
#include "resource_ids.h"
#include "sheets/common/page_frame.h"
#include "sheets/device_options/device_options_parts.h"
#include "sheets/device_options/device_rules.h"

using namespace core;

namespace sheets::device {
namespace {

// Swaps the device-function groups in one shared area by treating each group as a run of
// consecutive control ids. ShowDeviceGroup hides the whole span, records the item in the context,
// reveals that item's range and finally applies the enabling rules. This order matters because
// revealing a control also enables it, and the rules must then disable what the settings do not
// allow. The other files reach those rules through EnableDeviceGroup and report changes to the
// sheet through MarkChanged.
struct IdRange {
    int first;
    int last;
};

// The controls of each item's group.
IdRange GroupOf(int item) {
    switch (item) {
        case kJobSpoolingItem:
            return {ids::kJobSpoolingGroup, ids::kPasswordEdit};
        case kQuickPrintItem:
            return {ids::kQuickPrintGroup, ids::kQuickPrintSettingButton};
        case kSleepTimeItem:
            return {ids::kSleepTimeGroup, ids::kSleepTimerLabel};
        case kStatusMonitorItem:
            return {ids::kStatusMonitorGroup, ids::kStatusMonitorOffRadio};
        case kMacroItem:
            return {ids::kMacroGroup, ids::kMacroSettingButton};
        case kPageProtectItem:
            return {ids::kPageProtectGroup, ids::kPrinterMemoryUnitLabel};
        case kDateTimeItem:
            return {ids::kDateTimeGroup, ids::kDateTimeSettingButton};
        case kDensityItem:
        case kServiceDensityItem:
            return {ids::kDensityGroup, ids::kDensityBar};
        case kHrcItem:
            return {ids::kHrcLabel, ids::kHrcList};
        case kTrueTypeItem:
            return {ids::kTrueTypeGroup, ids::kPrinterFontsCheck};
        case kCollateFieldItem:
            return {ids::kCollateFieldGroup, ids::kCollateFieldCheck};
        case kBandingItem:
            return {ids::kBandingLabel, ids::kBandingList};
        case kSpecialItem:
            return {ids::kSpecialGroup, ids::kDitherChangeCheck};
        case kVoltageItem:
            return {ids::kTransferVoltageGroup, ids::kVoltageMode4Radio};
        case kMpDefaultItem:
            return {ids::kMpDefaultGroup, ids::kMpDefaultCheck};
        default:
            // An empty range: first is greater than last, so the loop in ShowDeviceGroup does
            // nothing and the area stays blank.
            return {1, 0};
    }
}

// Hiding alone would leave the control's access key active, so the key is suppressed and the
// control disabled as well. Show undoes all three.
void Hide(HWND control) {
    EnableWindow(control, FALSE);
    ShowWindow(control, SW_HIDE);
    SuppressAccessKey(control);
}

void Show(HWND control) {
    EnableWindow(control, TRUE);
    ShowWindow(control, SW_SHOW);
    RestoreAccessKey(control);
}

}  // namespace

// Showing, placing and enabling the sleep radios all ask this one function, which keeps the three
// in agreement.
bool SleepOffShown(const UiContext& c) {
    return (c.settings.priv.specialFlags & kSpecialSleepOff) ||
           settings::ModelFamily(c.settings) == 2;
}

void ShowDeviceGroup(HWND page, int item, UiContext& c) {
    // A group added to the area needs its ids inside this span, or it stays visible under the next
    // one. Gaps in the numbering are skipped.
    for (int id = ids::kPageProtectGroup; id <= ids::kDensityBar; ++id)
        if (HWND control = GetDlgItem(page, id)) Hide(control);
    // The MP default controls are hidden separately from the span above.
    if (item != kMpDefaultItem)
        for (int id : {ids::kMpDefaultGroup, ids::kMpDefaultCheck})
            Hide(GetDlgItem(page, id));
    // DensityCommand and the double-click gestures read this to learn which group is showing.
    c.shownDeviceItem = static_cast<WORD>(item);
    const IdRange group = GroupOf(item);
    for (int id = group.first; id <= group.last; ++id)
        if (HWND control = GetDlgItem(page, id)) Show(control);
    if (item == kSleepTimeItem) {
        // The range just shown includes the "Off" radio, so it has to be hidden again afterwards.
        if (!SleepOffShown(c)) Hide(GetDlgItem(page, ids::kSleepOffRadio));
        PlaceSleepRadios(page, c);
    }
    EnableDeviceGroup(page, item, c);
}

void EnableDeviceGroup(HWND page, int item, UiContext& c) {
    if (HWND button = GetDlgItem(page, ids::kDefaultButton)) EnableWindow(button, c.editable != 0);
    if (item == kJobSpoolingItem)
        EnableJobSpooling(page, c);
    else
        EnableSettingGroup(page, item, c);
}

std::u16string OptionKeywordText(const char* keyword) {
    std::u16string text = basics::LoadResourceText(description::OptionDisplayText(keyword));
    // Without a display text the keyword itself is widened and used; a null keyword skips this
    // step.
    if (text.empty() && keyword) {
        WCHAR wide[64] = {};
        description::AnsiToWide(wide, keyword, 64);
        text = wide;
    }
    return text;
}

void MarkChanged(HWND page) {
    SendMessageW(GetParent(page), PSM_CHANGED, reinterpret_cast<WPARAM>(page), 0);
}

}  // namespace sheets::device
