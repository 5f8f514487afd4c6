// The small device-function groups, each a few controls over one settings field:
// Quick Print Setup, status monitor, date and time stamp, HRC, TrueType mode,
// collate field, banding, special switches, transfer voltage and MP default; and
// the enabling rules of every group but job spooling.
#include <string>

#include "basics/resource_texts.h"
#include "description/display_names.h"
#include "description/queries.h"
#include "events/status_monitor.h"
#include "platform/controls.h"
#include "resource_ids.h"
#include "sheets/common/combo_items.h"
#include "sheets/device_options/date_time_rules.h"
#include "sheets/device_options/date_time_stamp_dialog.h"
#include "sheets/device_options/device_options_parts.h"
#include "sheets/device_options/device_rules.h"
#include "sheets/device_options/quick_print_items_dialog.h"

using namespace core;
using namespace settings;

namespace sheets::device {
namespace {

// Keeps the small groups' controls and the private settings in step, in both directions.
// FillSettingGroups puts the stored values into the controls, SettingGroupCommand writes a user's
// choice back to its field, and EnableSettingGroup decides which controls accept input. A command
// that stores a value leaves its switch by break and so reaches the shared MarkChanged call; an
// uninteresting notification returns early without marking anything. Where a field governs other
// controls of its group, it is stored before EnableDeviceGroup runs, because the enabling rules
// read the settings and not the controls.
constexpr DWORD kStatusMonitorOn = 3;
constexpr BYTE kSpecialBits = 4;  // boxes 389-392 shown; 393-395 never
constexpr int kBandingLevels = 4;
constexpr int kVoltageModes = 5;

void Check(HWND page, int id, bool on) {
    CheckDlgButton(page, id, on ? BST_CHECKED : BST_UNCHECKED);
}

bool Checked(HWND page, int id) {
    return IsDlgButtonChecked(page, id) == BST_CHECKED;
}

// An id with no control on the page is passed over, so callers can loop over id lists without
// checking each one.
void Enable(HWND page, int id, bool on) {
    if (HWND control = GetDlgItem(page, id)) EnableWindow(control, on ? TRUE : FALSE);
}

// Whether the monitor program reports the printer's port as watched.
bool PortWatched(const UiContext& c) {
    return events::StatusMonitorNeedsLaunch(c.portName, u"-", nullptr);
}

// Rebuilds the list from the description's options, giving each entry its number as item data so
// that the stored hrc can be found again by value. Without a description the list stays empty.
void FillHrcList(HWND page, const UiContext& c) {
    HWND list = GetDlgItem(page, ids::kHrcList);
    SendMessageW(list, CB_RESETCONTENT, 0, 0);
    const auto* d = c.description;
    if (!d) return;
    const FeatureChoices& numbers = c.choices.features[settings::kHrcNumbers];
    DWORD i = 0;
    for (const auto* o = description::FirstOption(d, description::Slot(d, description::kHrc)); o;
         o = description::NextOption(d, o)) {
        const char* keyword = description::Text(d, o->name);
        if (!keyword) continue;
        // The number array runs parallel to the named options. If it is missing or too short the
        // entry gets 0: with a count of 2, a third named option is added with 0.
        const LONG number = numbers.numbers && i < numbers.count ? numbers.numbers[i] : 0;
        // Counted only for options that have a keyword, so an unnamed option uses up no number.
        // For a named, an unnamed and a named option, the named ones take numbers[0] and
        // numbers[1].
        ++i;
        AddComboEntry(list, OptionKeywordText(keyword), number);
    }
    if (SendMessageW(list, CB_GETCOUNT, 0, 0) > 0) SelectComboData(list, c.settings.priv.hrc);
}

bool HasResidentFonts(const UiContext& c) {
    return c.description && description::FirstFont(c.description) != nullptr;
}

// Shows the TrueType mode and the printer fonts box from privateFlags. When the printer's
// capabilities offer no choice, the controls are left as they were; EnableSettingGroup asks the
// same question and keeps them disabled.
void FillTrueTypeGroup(HWND page, const UiContext& c) {
    const PrivateDevmode& p = c.settings.priv;
    if (!TrueTypeChoicesShown(p.printerCaps)) return;
    // The box appears checked only if the description also lists a font. The stored flag is not
    // altered here, so it can still be set while the box is clear.
    Check(page, ids::kPrinterFontsCheck,
          (p.privateFlags & kUsePrinterFonts) && HasResidentFonts(c));
    HWND list = GetDlgItem(page, ids::kTrueTypeModeList);
    SendMessageW(list, CB_RESETCONTENT, 0, 0);
    // This entry is optional, so list positions vary between printers. Reading the choice from the
    // item data rather than the index keeps its meaning the same either way.
    if (DownloadAsTrueTypeOffered(p.printerCaps))
        AddComboEntry(list, basics::LoadResourceText(ids::IDS_DOWNLOAD_TRUETYPE),
                      static_cast<LPARAM>(TrueTypeChoice::DownloadAsTrueType));
    AddComboEntry(list, basics::LoadResourceText(ids::IDS_DOWNLOAD_BIT_IMAGE),
                  static_cast<LPARAM>(TrueTypeChoice::DownloadAsBitImage));
    AddComboEntry(list, basics::LoadResourceText(ids::IDS_PRINT_AS_GRAPHICS),
                  static_cast<LPARAM>(TrueTypeChoice::PrintAsGraphics));
    SelectComboData(list, static_cast<LPARAM>(TrueTypeChoiceOf(p.privateFlags)));
}

// The Print Date & Time group's "Setting": the dialog edits the settings in place;
// Cancel puts the four stamp fields back.
void EditDateTime(HWND page, UiContext& c) {
    // The copies must be taken before the dialog opens, since it works directly on these settings.
    // A stamp field that the dialog learns to edit later needs a copy here too, or Cancel will not
    // undo it.
    PrivateDevmode& p = c.settings.priv;
    const DWORD flags = p.dateTimeFlags;
    const LOGFONTW font = p.dateTimeFont;
    const DWORD color = p.dateTimeColor;
    const DWORD background = p.dateTimeBackground;
    if (ShowDateTimeStampDialog(page, c) == IDOK) {
        MarkChanged(page);
    } else {
        p.dateTimeFlags = flags;
        p.dateTimeFont = font;
        p.dateTimeColor = color;
        p.dateTimeBackground = background;
    }
    // Done after OK and Cancel alike: the enable bit sits in dateTimeFlags, which the dialog can
    // edit, and the Setting button's state depends on the same bit.
    Check(page, ids::kDateTimeEnableCheck, (p.dateTimeFlags & stamp::kEnabled) != 0);
    EnableDeviceGroup(page, kDateTimeItem, c);
}

}  // namespace

// Only reads the settings, so filling never marks the sheet as changed. Enabling is left to
// EnableSettingGroup.
void FillSettingGroups(HWND page, UiContext& c) {
    const PrivateDevmode& p = c.settings.priv;
    Check(page, ids::kQuickPrintOnRadio, p.quickPrintSetup != 0);
    Check(page, ids::kQuickPrintOffRadio, p.quickPrintSetup == 0);
    // A watched port shows the monitor as on even when the stored field is 0. The field itself
    // stays as it is until the user clicks one of the radios.
    const bool monitorOn = PortWatched(c) || p.statusMonitor != 0;
    Check(page, ids::kStatusMonitorOnRadio, monitorOn);
    Check(page, ids::kStatusMonitorOffRadio, !monitorOn);
    Check(page, ids::kDateTimeEnableCheck, (p.dateTimeFlags & stamp::kEnabled) != 0);
    FillHrcList(page, c);
    FillTrueTypeGroup(page, c);
    Check(page, ids::kCollateFieldCheck, p.collateField == 1);
    HWND banding = GetDlgItem(page, ids::kBandingList);
    // The entries are fixed, so they are added just once; without the count test each refill would
    // append "0" to "3" again. Each entry's data equals its digit.
    if (SendMessageW(banding, CB_GETCOUNT, 0, 0) <= 0)
        for (int i = 0; i < kBandingLevels; ++i)
            AddComboEntry(banding, std::u16string(1, static_cast<char16_t>(u'0' + i)), i);
    SelectComboData(banding, p.bandingInfo);
    // Relies on the four box ids being consecutive and in bit order. A specialFlags value of 5
    // (bits 0 and 2) checks the first and third boxes.
    for (int bit = 0; bit < kSpecialBits; ++bit)
        Check(page, ids::kSleepOffCheck + bit, (p.specialFlags >> bit) & 1);
    // The radio ids must be consecutive, starting with the default. A biasVolt of 3 checks the
    // fourth radio; a value of 5 or more leaves all of them clear.
    for (int mode = 0; mode < kVoltageModes; ++mode)
        Check(page, ids::kVoltageDefaultRadio + mode, p.biasVolt == mode);
    Check(page, ids::kMpDefaultCheck, (p.specialFlags2 & kSpecialMpDefault) != 0);
}

// The result tells whether the id belongs to these groups, not whether something changed: an
// ignored notification from an owned control still returns true. False lets the caller offer the
// id to another handler.
bool SettingGroupCommand(HWND page, UiContext& c, WORD id, WORD code) {
    PrivateDevmode& p = c.settings.priv;
    const bool clicked = code == BN_CLICKED;
    const bool chosen = code == CBN_SELCHANGE;
    switch (id) {
        case ids::kQuickPrintOnRadio:
        case ids::kQuickPrintOffRadio:
            if (!clicked) return true;
            p.quickPrintSetup = id == ids::kQuickPrintOnRadio ? 1 : 0;
            // The Setting button is enabled only while quickPrintSetup is nonzero, so the rules
            // run again once the new value is stored.
            EnableDeviceGroup(page, kQuickPrintItem, c);
            break;
        case ids::kQuickPrintSettingButton:
            if (clicked) ChooseQuickPrintItems(page, c);
            return true;
        case ids::kStatusMonitorOnRadio:
        case ids::kStatusMonitorOffRadio:
            if (!clicked) return true;
            // On is stored as 3, while FillSettingGroups accepts any nonzero value as on.
            p.statusMonitor = id == ids::kStatusMonitorOnRadio ? kStatusMonitorOn : 0;
            break;
        case ids::kDateTimeEnableCheck:
            if (!clicked) return true;
            if (Checked(page, id))
                p.dateTimeFlags |= stamp::kEnabled;
            else
                p.dateTimeFlags &= ~stamp::kEnabled;
            EnableDeviceGroup(page, kDateTimeItem, c);
            break;
        case ids::kDateTimeSettingButton:
            // EditDateTime marks the change itself, and only after OK, so this case must not fall
            // through to the common MarkChanged.
            if (clicked) EditDateTime(page, c);
            return true;
        case ids::kHrcList:
            if (!chosen) return true;
            p.hrc = static_cast<SHORT>(SelectedComboData(GetDlgItem(page, id), p.hrc));
            break;
        case ids::kTrueTypeModeList: {
            if (!chosen) return true;
            const auto choice = static_cast<TrueTypeChoice>(SelectedComboData(
                GetDlgItem(page, id), static_cast<LPARAM>(TrueTypeChoiceOf(p.privateFlags))));
            // The choice has no field of its own. It is merged into privateFlags, and
            // TrueTypeChoiceOf reads it back from there when the group is filled.
            p.privateFlags = WithTrueTypeChoice(p.privateFlags, choice);
            break;
        }
        case ids::kPrinterFontsCheck:
            if (!clicked) return true;
            if (Checked(page, id))
                p.privateFlags |= kUsePrinterFonts;
            else
                p.privateFlags &= ~kUsePrinterFonts;
            break;
        case ids::kCollateFieldCheck:
            if (!clicked) return true;
            p.collateField = Checked(page, id) ? 1 : 0;
            break;
        case ids::kBandingList:
            if (!chosen) return true;
            p.bandingInfo =
                static_cast<WORD>(SelectedComboData(GetDlgItem(page, id), p.bandingInfo));
            break;
        case ids::kSleepOffCheck:
        case ids::kKeepMacroCheck:
        case ids::kSystemNameDefaultCheck:
        case ids::kDitherChangeCheck: {
            if (!clicked) return true;
            // The bit comes from the id's distance to the first box. The third box gives 1 << 2 =
            // 4, so checking it turns flags of 1 into 5 and clearing it turns 5 back into 1.
            const auto bit = static_cast<BYTE>(1u << (id - ids::kSleepOffCheck));
            p.specialFlags = Checked(page, id) ? (p.specialFlags | bit) : (p.specialFlags & ~bit);
            break;
        }
        case ids::kVoltageDefaultRadio:
        case ids::kVoltageMode1Radio:
        case ids::kVoltageMode2Radio:
        case ids::kVoltageMode3Radio:
        case ids::kVoltageMode4Radio:
            if (!clicked) return true;
            // The inverse of the loop in FillSettingGroups: the default radio stores 0 and the
            // fifth radio stores 4.
            p.biasVolt = static_cast<BYTE>(id - ids::kVoltageDefaultRadio);
            break;
        case ids::kMpDefaultCheck:
            if (!clicked) return true;
            p.specialFlags2 = Checked(page, id) ? (p.specialFlags2 | kSpecialMpDefault)
                                                : (p.specialFlags2 & ~kSpecialMpDefault);
            break;
        default:
            return false;
    }
    MarkChanged(page);
    return true;
}

// Every rule here starts from the context's editable flag; when that is 0, the controls of the
// given item are all disabled. Job spooling has its own function, which EnableDeviceGroup picks
// before coming here.
void EnableSettingGroup(HWND page, int item, const UiContext& c) {
    const PrivateDevmode& p = c.settings.priv;
    const bool e = c.editable != 0;
    switch (item) {
        case kQuickPrintItem:
            Enable(page, ids::kQuickPrintOnRadio, e);
            Enable(page, ids::kQuickPrintOffRadio, e);
            Enable(page, ids::kQuickPrintSettingButton, e && p.quickPrintSetup);
            break;
        case kSleepTimeItem: {
            // Mode 3 is the manual radio's distance from the first sleep radio. The timer box,
            // spin and label are usable in that mode alone.
            const bool manual = e && p.sleepMode == 3;
            for (int id : {ids::kSleepAutoRadio, ids::kSleepDefaultRadio, ids::kSleepManualRadio})
                Enable(page, id, e);
            // ShowDeviceGroup may just have hidden this radio, so it must not be enabled again
            // while "Off" is not offered.
            Enable(page, ids::kSleepOffRadio, e && SleepOffShown(c));
            for (int id : {ids::kSleepTimerEdit, ids::kSleepTimerSpin, ids::kSleepTimerLabel})
                Enable(page, id, manual);
            break;
        }
        case kStatusMonitorItem:
            Enable(page, ids::kStatusMonitorOnRadio, e && c.monitorInstalled);
            Enable(page, ids::kStatusMonitorOffRadio, e && c.monitorInstalled);
            break;
        case kMacroItem:
            Enable(page, ids::kMacroSettingButton, e);
            break;
        case kPageProtectItem:
            for (int id : {ids::kPageProtectLabel, ids::kPageProtectList, ids::kPrinterMemoryEdit})
                Enable(page, id, e);
            break;
        case kDateTimeItem:
            Enable(page, ids::kDateTimeEnableCheck, e && c.ownProcessor);
            // Reads the stored bit rather than the check box, so dateTimeFlags has to be updated
            // before this runs.
            Enable(page, ids::kDateTimeSettingButton, e && (p.dateTimeFlags & stamp::kEnabled));
            break;
        case kDensityItem:
        case kServiceDensityItem: {
            Enable(page, ids::kDensityDefaultCheck, e);
            // The scale has an effect on its own controls only while the default is off. Both
            // density items share these controls and therefore this rule.
            const bool scale = e && p.densityDefault == 0;
            for (int id : {ids::kDensityLightLabel, ids::kDensityDarkLabel, ids::kDensityLevelLabel,
                           ids::kDensityValueText, ids::kDensityBar})
                Enable(page, id, scale);
            break;
        }
        case kHrcItem:
            Enable(page, ids::kHrcList, e);
            break;
        case kTrueTypeItem: {
            const bool shown = e && TrueTypeChoicesShown(p.printerCaps);
            for (int id :
                 {ids::kTrueTypeModeLabel, ids::kTrueTypeModeList, ids::kPrinterFontsCheck})
                Enable(page, id, shown);
            break;
        }
        case kCollateFieldItem:
            Enable(page, ids::kCollateFieldCheck, e);
            break;
        case kBandingItem:
            Enable(page, ids::kBandingList, e);
            break;
        case kSpecialItem:
            for (int bit = 0; bit < kSpecialBits; ++bit)
                Enable(page, ids::kSleepOffCheck + bit, e);
            break;
        case kVoltageItem:
            for (int mode = 0; mode < kVoltageModes; ++mode)
                Enable(page, ids::kVoltageDefaultRadio + mode, e);
            break;
        case kMpDefaultItem:
            Enable(page, ids::kMpDefaultCheck, e);
            break;
        default:
            break;
    }
}

}  // namespace sheets::device
