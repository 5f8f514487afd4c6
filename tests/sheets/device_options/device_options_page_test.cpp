// The Device Options sub-page on the Advanced page's template: the function list,
// one group at a time, the groups' rules and the hidden gestures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device_page_fixture.h"
#include "platform/controls.h"
#include "resource_ids.h"

namespace {

using core::UiContext;
using device_test::DevicePage;
using Texts = std::vector<std::u16string>;

// Opens the page on a prepared context, picks a function by its text in the list, works that
// group's controls with window messages, and compares the controls with the settings they write.
// The function passed to Open edits the context first, and a later Open in the same test starts
// again from fresh settings. Expected lists are built from the standard one below by adding or
// removing entries, so its order matters as much as its texts.
const Texts kStandardList{
    u"Job Spooling", u"Quick Print Setup", u"Sleep Time",        u"Status Monitor",
    u"Macro",        u"Page Protection",   u"Print Date & Time", u"Density adjustment",
    u"HRC",          u"TrueType Mode"};

// Collects the item data in list order, which shows the option values behind the texts. A count of
// 0, or CB_ERR (-1), leaves the result empty because the loop never starts.
std::vector<LPARAM> ItemData(HWND list) {
    std::vector<LPARAM> data;
    const auto count = SendMessageW(list, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i)
        data.push_back(SendMessageW(list, CB_GETITEMDATA, static_cast<WPARAM>(i), 0));
    return data;
}

// Gives a point 6 pixels in from the group box's lower right corner, in the page's client
// coordinates as DoubleClickAt takes them. A corner at screen (400, 300) gives (394, 294) before
// the conversion. The box keeps its rectangle while hidden, so the point also serves when another
// group is showing.
POINT GroupAreaPoint(HWND page) {
    RECT r{};
    GetWindowRect(GetDlgItem(page, ids::kJobSpoolingGroup), &r);
    POINT p{r.right - 6, r.bottom - 6};
    ScreenToClient(page, &p);
    return p;
}

TEST_F(DevicePage, ListsTheConfiguredFunctionsAndShowsOneGroup) {
    Open();
    EXPECT_EQ(Functions(), kStandardList);
    // The first entry's group is showing; the others are hidden with their keys off.
    EXPECT_TRUE(Visible(ids::kJobSpoolingGroup));
    EXPECT_TRUE(Visible(ids::kUseReprintCheck));
    EXPECT_FALSE(Visible(ids::kQuickPrintOnRadio));
    // The single & of "O&n" has become "&&&~": && draws a plain ampersand and &~ makes ~ the
    // access key, so n no longer reaches the hidden radio.
    EXPECT_EQ(Text(ids::kQuickPrintOnRadio), u"O&&&~n");
    ChooseFunction(u"Quick Print Setup");
    EXPECT_FALSE(Visible(ids::kUseReprintCheck));
    EXPECT_EQ(Text(ids::kUseReprintCheck), u"Use &&&~Reprint");
    EXPECT_TRUE(Visible(ids::kQuickPrintOnRadio));
    // Showing the group again must restore the caption exactly, with n as the access key.
    EXPECT_EQ(Text(ids::kQuickPrintOnRadio), u"O&n");
    EXPECT_EQ(context().currentDeviceFunction, 1);

    // A configured order of three, and Japanese settings without TrueType Mode.
    Open([](UiContext& c) {
        // The array holds function numbers, not positions in the standard list: 9 is Density
        // adjustment, which stands at index 7 there. The order 2, 0, 9 becomes the order of the
        // list, and its first entry decides which group opens.
        c.deviceFunctions[0] = 2;
        c.deviceFunctions[1] = 0;
        c.deviceFunctions[2] = 9;
        c.deviceFunctionCount = 3;
    });
    EXPECT_EQ(Functions(), (Texts{u"Sleep Time", u"Job Spooling", u"Density adjustment"}));
    EXPECT_TRUE(Visible(ids::kSleepTimeGroup));
    Open([](UiContext& c) { c.settings.priv.languageCode = 11; });
    Texts japanese = kStandardList;
    // Removes TrueType Mode, which works only while that is the last entry of kStandardList.
    japanese.pop_back();
    EXPECT_EQ(Functions(), japanese);
}

TEST_F(DevicePage, ShiftDoubleClickListsTheServiceFunctionsAndASecondRemovesThem) {
    Open([](UiContext& c) { c.settings.priv.hiddenItems = 0x02; });  // Transfer Voltage listed
    ChooseFunction(u"Sleep Time");
    DoubleClickAt(GroupAreaPoint(page()), {VK_SHIFT});
    Texts withService = kStandardList;
    // Transfer Voltage was listed before the gesture, yet the service functions come ahead of it:
    // the list follows a fixed order, not the order in which entries were switched on.
    withService.insert(withService.end(),
                       {u"Collate Field", u"Banding info", u"Special", u"Transfer Voltage"});
    EXPECT_EQ(Functions(), withService);
    // The gesture sets bit 0x01 for the service functions and must keep bit 0x02, set at Open for
    // Transfer Voltage: 0x02 | 0x01 = 0x03.
    EXPECT_EQ(context().settings.priv.hiddenItems, 0x03);
    EXPECT_TRUE(Visible(ids::kSleepTimeGroup));  // the chosen entry stays
    ChooseFunction(u"Banding info");
    EXPECT_TRUE(Visible(ids::kBandingList));
    DoubleClickAt(GroupAreaPoint(page()), {VK_SHIFT});
    Texts without = kStandardList;
    // Transfer Voltage has its own bit, so it outlives the removal of the service functions.
    without.push_back(u"Transfer Voltage");
    EXPECT_EQ(Functions(), without);
    // The chosen entry left: the first entry and its group.
    EXPECT_TRUE(Visible(ids::kJobSpoolingGroup));
    EXPECT_FALSE(Visible(ids::kBandingList));
    // Ctrl+Alt with B lists the service density entry, with C the MP default.
    DoubleClickAt(GroupAreaPoint(page()), {VK_CONTROL, VK_MENU, 'B'});
    DoubleClickAt(GroupAreaPoint(page()), {VK_CONTROL, VK_MENU, 'C'});
    // The new entry goes before the last one, Transfer Voltage. "Density adjustment" then appears
    // twice, the standard entry and the service one, so a choice by text would be ambiguous here.
    without.insert(without.end() - 1, u"Density adjustment");
    without.push_back(u"MPDefault");
    EXPECT_EQ(Functions(), without);
    // A double-click outside the group area does nothing.
    DoubleClickAt(POINT{4, 4}, {VK_SHIFT});
    EXPECT_EQ(Functions(), without);
}

TEST_F(DevicePage, SleepTimeRangeOffRadioAndTypedMinutes) {
    Open([](UiContext& c) {
        // The modes met in this test are 1 for the printer's default, 2 for "Off" and 3 for typed
        // minutes. The edit box is enabled only with mode 3 chosen.
        c.settings.priv.sleepMode = 1;
        c.settings.priv.sleepTime = 15;
    });
    ChooseFunction(u"Sleep Time");
    RECT autoRadio{}, offRadio{};
    GetWindowRect(Item(ids::kSleepDefaultRadio), &autoRadio);
    // GetWindowRect also answers for a hidden window, so the invisible "Off" radio can mark the
    // row that the default radio should now occupy.
    GetWindowRect(Item(ids::kSleepOffRadio), &offRadio);
    // "Off" is hidden and the two radios above it moved down one row.
    EXPECT_FALSE(Visible(ids::kSleepOffRadio));
    EXPECT_EQ(autoRadio.top, offRadio.top);
    EXPECT_FALSE(Enabled(ids::kSleepTimerEdit));
    Click(ids::kSleepManualRadio);
    EXPECT_EQ(context().settings.priv.sleepMode, 3);
    EXPECT_TRUE(Enabled(ids::kSleepTimerEdit));
    EXPECT_TRUE(Enabled(ids::kSleepTimerSpin));
    // The demo description's range is 1-240: 300 becomes 240 with the range message.
    Type(ids::kSleepTimerEdit, u"300");
    EXPECT_EQ(context().settings.priv.sleepTime, 240);
    EXPECT_EQ(Text(ids::kSleepTimerEdit), u"240");
    EXPECT_EQ(TakeMessages(), Texts{u"Error: Specify a value within the stated range."});
    Type(ids::kSleepTimerEdit, u"45");
    EXPECT_EQ(context().settings.priv.sleepTime, 45);
    // 45 lies within 1-240 and is stored as typed. The earlier TakeMessages emptied the record, so
    // a message found here would come from this entry.
    EXPECT_TRUE(TakeMessages().empty());
    // Ctrl+Alt+A shows "Off"; hiding it again while chosen returns to the printer default.
    DoubleClickAt(GroupAreaPoint(page()), {VK_CONTROL, VK_MENU, 'A'});
    EXPECT_TRUE(Visible(ids::kSleepOffRadio));
    EXPECT_TRUE(Enabled(ids::kSleepOffRadio));
    Click(ids::kSleepOffRadio);
    EXPECT_EQ(context().settings.priv.sleepMode, 2);
    DoubleClickAt(GroupAreaPoint(page()), {VK_CONTROL, VK_MENU, 'A'});
    EXPECT_FALSE(Visible(ids::kSleepOffRadio));
    EXPECT_EQ(context().settings.priv.sleepMode, 1);
    EXPECT_TRUE(Checked(ids::kSleepDefaultRadio));
    // Bit 0 must be clear once "Off" is hidden again; the mask leaves the other special flags out
    // of the check.
    EXPECT_EQ(context().settings.priv.specialFlags & 1, 0);
}

TEST_F(DevicePage, DensityShowsItsSignOnlyAfterTheScaleMoved) {
    Open([](UiContext& c) {
        c.settings.priv.density = 1;
        // With the default flag set the bar would be disabled, as the end of this test shows, so
        // it has to be 0 for the scale to be used.
        c.settings.priv.densityDefault = 0;
    });
    ChooseFunction(u"Density adjustment");
    EXPECT_EQ(Text(ids::kDensityValueText), u"1");
    EXPECT_TRUE(Enabled(ids::kDensityBar));
    // One step left and one right take the value from 1 to 0 and back to 1. The setting ends
    // unchanged, but the text turns from "1" into "+1" because the scale has moved.
    SendMessageW(page(), WM_HSCROLL, MAKEWPARAM(SB_LINELEFT, 0),
                 reinterpret_cast<LPARAM>(Item(ids::kDensityBar)));
    SendMessageW(page(), WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0),
                 reinterpret_cast<LPARAM>(Item(ids::kDensityBar)));
    EXPECT_EQ(Text(ids::kDensityValueText), u"+1");
    EXPECT_EQ(context().settings.priv.density, 1);
    // The position travels in the high word of wParam, where -2 is 0xFFFE. It must be read as a
    // signed 16-bit number, otherwise it would come out as 65534.
    SendMessageW(page(), WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(-2)),
                 reinterpret_cast<LPARAM>(Item(ids::kDensityBar)));
    EXPECT_EQ(Text(ids::kDensityValueText), u"-2");
    EXPECT_EQ(context().settings.priv.density, -2);
    Click(ids::kDensityDefaultCheck);
    EXPECT_EQ(context().settings.priv.densityDefault, 1u);
    EXPECT_FALSE(Enabled(ids::kDensityBar));
    EXPECT_FALSE(Enabled(ids::kDensityValueText));
}

TEST_F(DevicePage, PageProtectionListsWhatTheMemoryAllows) {
    struct Case {
        WORD memory;
        SHORT dpi;
        // Expected item data in list order, not sorted by value: Off is 0 but comes last.
        std::vector<LPARAM> values;
    };
    // The demo options in their order: Auto 1, Letter 2, A4 3, Legal 4, Off 0.
    const Case cases[] = {{8, 600, {1, 2, 3, 0}}, {8, 1200, {1, 0}}, {10, 600, {1, 2, 3, 4, 0}}};
    // Auto and Off are offered in each case, while the paper sizes depend on memory and
    // resolution. With 8 MB, 600 dpi loses only Legal (4) and 1200 dpi loses Letter and A4 as
    // well; 10 MB at 600 dpi has room for all three.
    for (const Case& c : cases) {
        Open([&](UiContext& context) {
            context.settings.priv.memorySize = c.memory;
            context.settings.dm.dmPrintQuality = c.dpi;
            context.settings.priv.pageProtect = 3;
        });
        ChooseFunction(u"Page Protection");
        EXPECT_EQ(ItemData(Item(ids::kPageProtectList)), c.values) << c.memory << " " << c.dpi;
        // Decimal digits are ASCII, so widening them one by one gives correct UTF-16 text.
        const std::string memory = std::to_string(c.memory);
        EXPECT_EQ(Text(ids::kPrinterMemoryEdit), std::u16string(memory.begin(), memory.end()));
    }
    // Chosen value 3 is not listed at 1200 dpi with 8 MB: the first entry is selected.
    Open([](UiContext& context) {
        context.settings.priv.memorySize = 8;
        context.settings.dm.dmPrintQuality = 1200;
        context.settings.priv.pageProtect = 3;
    });
    EXPECT_EQ(SendMessageW(Item(ids::kPageProtectList), CB_GETCURSEL, 0, 0), 0);
}

TEST_F(DevicePage, SmallGroupsWriteTheirFields) {
    Open([](UiContext& c) {
        c.settings.priv.quickPrintSetup = 0;
        // 0x0B is 0x01 + 0x02 + 0x08. The first two list the service functions and Transfer
        // Voltage, and the remaining bit is for MPDefault; without them ChooseFunction would not
        // find those entries further down.
        c.settings.priv.hiddenItems = 0x0B;
        c.monitorInstalled = 1;
        c.ownProcessor = 1;
        c.settings.priv.printerCaps = 0x8000;
    });
    ChooseFunction(u"Quick Print Setup");
    EXPECT_TRUE(Checked(ids::kQuickPrintOffRadio));
    EXPECT_FALSE(Enabled(ids::kQuickPrintSettingButton));
    Click(ids::kQuickPrintOnRadio);
    EXPECT_EQ(context().settings.priv.quickPrintSetup, 1);
    EXPECT_TRUE(Enabled(ids::kQuickPrintSettingButton));
    ChooseFunction(u"Status Monitor");
    Click(ids::kStatusMonitorOnRadio);
    // "On" sets two bits at once (0x01 + 0x02), and "Off" has to clear both.
    EXPECT_EQ(context().settings.priv.statusMonitor, 3u);
    Click(ids::kStatusMonitorOffRadio);
    EXPECT_EQ(context().settings.priv.statusMonitor, 0u);
    ChooseFunction(u"Print Date & Time");
    EXPECT_FALSE(Enabled(ids::kDateTimeSettingButton));
    Click(ids::kDateTimeEnableCheck);
    EXPECT_EQ(context().settings.priv.dateTimeFlags & 0x80, 0x80u);
    EXPECT_TRUE(Enabled(ids::kDateTimeSettingButton));
    ChooseFunction(u"TrueType Mode");
    EXPECT_EQ(ComboItems(ids::kTrueTypeModeList),
              (Texts{u"Download as TrueType", u"Download as Bit Image", u"Print as Graphics"}));
    SelectCombo(ids::kTrueTypeModeList, u"Download as TrueType");
    // The mask covers two bits, 0x10000 and 0x8000, which together hold the mode. Download as
    // TrueType sets only 0x8000 and Print as Graphics leaves both clear, so a change of mode must
    // clear the old bit too.
    EXPECT_EQ(context().settings.priv.privateFlags & 0x18000, 0x8000u);
    SelectCombo(ids::kTrueTypeModeList, u"Print as Graphics");
    EXPECT_EQ(context().settings.priv.privateFlags & 0x18000, 0u);
    ChooseFunction(u"Banding info");
    SelectCombo(ids::kBandingList, u"3");
    EXPECT_EQ(context().settings.priv.bandingInfo, 3);
    ChooseFunction(u"Special");
    Click(ids::kDitherChangeCheck);
    // Compares the whole field, so the click may set no flag besides 0x08.
    EXPECT_EQ(context().settings.priv.specialFlags, 0x08);
    EXPECT_FALSE(Visible(ids::kSpecialBit4Check));
    ChooseFunction(u"Transfer Voltage");
    Click(ids::kVoltageMode3Radio);
    EXPECT_EQ(context().settings.priv.biasVolt, 3);
    ChooseFunction(u"MPDefault");
    EXPECT_TRUE(Visible(ids::kMpDefaultCheck));
    Click(ids::kMpDefaultCheck);
    EXPECT_EQ(context().settings.priv.specialFlags2, 0x80);
    ChooseFunction(u"Collate Field");
    Click(ids::kCollateFieldCheck);
    EXPECT_EQ(context().settings.priv.collateField, 1u);
    // The box of the function chosen before must disappear when another function is chosen.
    EXPECT_FALSE(Visible(ids::kMpDefaultCheck));
}

TEST_F(DevicePage, TrueTypeChoicesFollowThePrinterCaps) {
    // 0xC000 is 0x8000 + 0x4000. The test above has 0x8000 alone and gets three choices; adding
    // 0x4000 takes away Download as TrueType, and 0x4000 alone, further down, leaves no choice and
    // disables the list.
    Open([](UiContext& c) { c.settings.priv.printerCaps = 0xC000; });
    ChooseFunction(u"TrueType Mode");
    EXPECT_EQ(ComboItems(ids::kTrueTypeModeList),
              (Texts{u"Download as Bit Image", u"Print as Graphics"}));
    Open([](UiContext& c) { c.settings.priv.printerCaps = 0x4000; });
    ChooseFunction(u"TrueType Mode");
    EXPECT_TRUE(ComboItems(ids::kTrueTypeModeList).empty());
    EXPECT_FALSE(Enabled(ids::kTrueTypeModeList));
    EXPECT_FALSE(Enabled(ids::kPrinterFontsCheck));
}

TEST_F(DevicePage, DefaultResetsTheFunctionsButNotTheServiceFields) {
    Open([](UiContext& c) {
        // The values checked after the reset all start away from their defaults, so a field that
        // Default skipped would show. bandingInfo and hiddenItems are the service fields that must
        // come through unchanged.
        auto& p = c.settings.priv;
        p.sleepMode = 3;
        p.sleepTime = 99;
        p.density = 2;
        p.densityDefault = 0;
        p.jobSpooling = 0x303;
        p.jobPassword = 1234;
        p.bandingInfo = 2;
        p.hiddenItems = 0x01;
        p.dateTimeFlags |= 0x80;
    });
    ChooseFunction(u"Density adjustment");
    // Sends the page the notification that a click on the button would produce, without going
    // through the button itself.
    SendMessageW(page(), WM_COMMAND, MAKEWPARAM(ids::kDefaultButton, BN_CLICKED),
                 reinterpret_cast<LPARAM>(Item(ids::kDefaultButton)));
    const auto& p = context().settings.priv;
    EXPECT_EQ(p.sleepMode, 1);
    EXPECT_EQ(p.sleepTime, 15);  // the demo description's default
    EXPECT_EQ(p.density, 0);
    EXPECT_EQ(p.densityDefault, 1u);
    // -1 stands for no password, and the edit box shows it as empty text rather than as a number.
    EXPECT_EQ(p.jobPassword, -1);
    EXPECT_EQ(p.dateTimeFlags & 0x80, 0u);
    EXPECT_EQ(p.bandingInfo, 2);
    EXPECT_EQ(p.hiddenItems, 0x01);
    // The group on show has to follow the reset settings at once, without the function being
    // chosen again.
    EXPECT_TRUE(Checked(ids::kDensityDefaultCheck));
    EXPECT_FALSE(Enabled(ids::kDensityBar));
    EXPECT_EQ(Text(ids::kDensityValueText), u"0");
    EXPECT_EQ(Text(ids::kPasswordEdit), u"");
}

}  // namespace
