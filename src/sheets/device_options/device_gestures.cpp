// The hidden gestures of the Device Options sub-page: double-clicks in the group
// area with keys held list the service functions and show the sleep mode "Off".
#include "platform/controls.h"
#include "resource_ids.h"
#include "sheets/common/page_frame.h"
#include "sheets/device_options/device_options_parts.h"
#include "sheets/device_options/device_rules.h"

using namespace core;

namespace sheets::device {
namespace {

constexpr WORD kSleepOffMode = 2;
constexpr WORD kSleepPrinterDefault = 1;

bool Held(int key) {
    return (GetKeyState(key) & 0x8000) != 0;
}

bool InGroupArea(HWND page, POINT at) {
    RECT r{};
    GetWindowRect(GetDlgItem(page, ids::kJobSpoolingGroup), &r);
    POINT corner{r.left, r.top};
    ScreenToClient(page, &corner);
    const RECT area{corner.x, corner.y, corner.x + (r.right - r.left),
                    corner.y + (r.bottom - r.top)};
    return PtInRect(&area, at) != 0;
}

// Shows or hides the sleep mode "Off" after specialFlags bit 0 changed.
void ToggleSleepOff(HWND page, UiContext& c) {
    auto& p = c.settings.priv;
    p.specialFlags ^= kSpecialSleepOff;
    CheckDlgButton(page, ids::kSleepOffCheck,
                   (p.specialFlags & kSpecialSleepOff) ? BST_CHECKED : BST_UNCHECKED);
    HWND off = GetDlgItem(page, ids::kSleepOffRadio);
    if (SleepOffShown(c)) {
        ShowWindow(off, SW_SHOW);
        RestoreAccessKey(off);
    } else {
        ShowWindow(off, SW_HIDE);
        SuppressAccessKey(off);
        if (p.sleepMode == kSleepOffMode) {
            p.sleepMode = kSleepPrinterDefault;
            CheckDlgButton(page, ids::kSleepOffRadio, BST_UNCHECKED);
            CheckDlgButton(page, ids::kSleepDefaultRadio, BST_CHECKED);
        }
    }
    PlaceSleepRadios(page, c);
    EnableDeviceGroup(page, kSleepTimeItem, c);
}

}  // namespace

bool GroupAreaDoubleClick(HWND page, UiContext& c, WPARAM keys, POINT at) {
    // Only while the sub-page shows: its list is visible then.
    if (!IsWindowVisible(GetDlgItem(page, ids::kPrinterFunctionList)) || !InGroupArea(page, at))
        return false;
    auto& p = c.settings.priv;
    const BYTE hiddenBefore = p.hiddenItems;
    bool changed = false;
    if ((keys & MK_CONTROL) && Held(VK_MENU)) {
        if (Held('A')) {
            if (c.shownDeviceItem == kSleepTimeItem) {
                ToggleSleepOff(page, c);
                changed = true;
            }
        } else if (Held('B')) {
            p.hiddenItems ^= kHiddenDensity;
        } else if (Held('C')) {
            p.hiddenItems ^= kHiddenMpDefault;
        }
    }
    if (keys & MK_SHIFT) p.hiddenItems ^= kHiddenServiceGroup;
    if (p.hiddenItems != hiddenBefore) {
        UpdateFunctionList(page, c);
        changed = true;
    }
    if (changed) MarkChanged(page);
    return true;
}

}  // namespace sheets::device
