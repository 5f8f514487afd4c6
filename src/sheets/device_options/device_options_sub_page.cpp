// The Advanced page's Device Options sub-page: the "Printer Function" list and the
// group of the chosen function, as operations for the frame.
#include "events/macro_lists.h"
#include "platform/controls.h"
#include "resource_ids.h"
#include "sheets/advanced/sub_pages.h"
#include "sheets/common/mark_accessories.h"
#include "sheets/device_options/date_time_rules.h"
#include "sheets/device_options/device_options_parts.h"
#include "sheets/device_options/device_rules.h"
#include "sheets/device_options/job_spooling_rules.h"

using namespace core;

namespace sheets {
namespace device {

void InitDeviceGroups(HWND page, UiContext& c) {
    stamp::FillDateNames(c.settings);
    FillJobSpooling(page, c);
    FillSettingGroups(page, c);
    FillSleepGroup(page, c);
    FillMacroGroup(page, c);
    FillPageProtectGroup(page, c);
    FillDensityGroup(page, c);
}

namespace {

void Fill(HWND page, UiContext& c) {
    FillFunctionList(page, c);
    InitDeviceGroups(page, c);
}

void Refresh(HWND page, UiContext& c) {
    // The resolution and the memory may have changed on other pages meanwhile.
    FillPageProtectGroup(page, c);
    ShowDeviceGroup(page, SelectedItem(page), c);
}

void SetDefault(HWND page, UiContext& c) {
    const settings::DescriptionFacts facts = c.facts ? *c.facts : settings::DescriptionFacts{};
    SleepRange range;
    range.minimum = c.sleepRange[0];
    range.maximum = c.sleepRange[1];
    range.standard = c.sleepRange[2];
    spooling::ResetJobSpooling(c.settings.priv, facts.defaultSwitches);
    ResetDeviceFunctions(c.settings.priv, facts, range, c.monitorInstalled != 0);
    InitDeviceGroups(page, c);
    ShowDeviceGroup(page, SelectedItem(page), c);
}

bool Command(HWND page, UiContext& c, WORD id, WORD code, HWND) {
    if (id == ids::kPrinterFunctionList) {
        if (code == LBN_SELCHANGE) {
            const auto at = SendDlgItemMessageW(page, id, LB_GETCURSEL, 0, 0);
            if (at >= 0) c.currentDeviceFunction = static_cast<WORD>(at);
            ShowDeviceGroup(page, SelectedItem(page), c);
        }
        return true;
    }
    return JobSpoolingCommand(page, c, id, code) || SettingGroupCommand(page, c, id, code) ||
           SleepCommand(page, c, id, code) || DensityCommand(page, c, id, code) ||
           PageProtectCommand(page, c, id, code) || MacroCommand(page, c, id, code);
}

POINT PointOf(LPARAM lParam) {
    return POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
}

bool Message(HWND page, UiContext& c, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    result = 0;
    switch (message) {
        case WM_HSCROLL:
            return DensityScrolled(page, c, reinterpret_cast<HWND>(lParam), LOWORD(wParam),
                                   static_cast<SHORT>(HIWORD(wParam)));
        case WM_VSCROLL:
            return SleepSpun(page, c, reinterpret_cast<HWND>(lParam));
        case WM_LBUTTONDBLCLK:
            return GroupAreaDoubleClick(page, c, wParam, PointOf(lParam));
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
            return StoredJobsMouse(page, c, message, PointOf(lParam));
        default:
            return false;
    }
}

void Pending(HWND page, UiContext& c, BYTE bit) {
    if (bit == kRefreshMemory) FillPageProtectGroup(page, c);
}

bool MayLeave(HWND page, UiContext& c) {
    return CheckSpoolNames(page, c);
}

// Settings applied with "Save as Macro" add their macro to the known macros.
void Apply(HWND, UiContext& c) {
    if (c.settings.priv.macroFlags & settings::kMacroSave) events::RecordMacro(c.settings.priv);
}

}  // namespace
}  // namespace device

const SubPageOps kDeviceOptionsSubPage{
    .fill = device::Fill,
    .refresh = device::Refresh,
    .setDefault = device::SetDefault,
    .command = device::Command,
    .message = device::Message,
    .pending = device::Pending,
    .mayLeave = device::MayLeave,
    .apply = device::Apply,
};

}  // namespace sheets
