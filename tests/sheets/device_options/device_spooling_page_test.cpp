// The Job Spooling group and its dialogs on the page: the stored mode, the secure
// print password, the family and printer-default rules, the name boxes and the name
// check; the date and time stamp dialog; the Quick Print Setup items dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/profile_text.h"
#include "device_page_fixture.h"
#include "platform/controls.h"
#include "platform/resources.h"
#include "platform/ui_driver.h"
#include "resource_ids.h"
#include "sheets/advanced/sub_pages.h"

namespace {

using core::UiContext;
using device_test::DevicePage;
using Texts = std::vector<std::u16string>;

// The buffer holds 255 characters and the terminator; GetWindowTextW cuts a longer text there.
std::u16string WindowText(HWND h) {
    WCHAR text[256] = {};
    GetWindowTextW(h, text, 256);
    return text;
}

// The press is posted, not sent, so the calling code finishes its work in the dialog before the
// dialog handles the button and closes.
void Press(HWND dialog, int id) {
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Types the password and presses OK; the dialog stays open when it is refused, so
// Cancel follows.
std::function<void(HWND)> EnterPassword(const std::u16string& text, bool thenCancel = false) {
    // The lambda copies both arguments because it runs after this function has returned, when
    // references to them would no longer be valid.
    return [text, thenCancel](HWND dialog) {
        SetDlgItemTextW(dialog, ids::kSecurePasswordEdit, text.c_str());
        // OK is sent, not posted: the dialog has judged the password by the time the edit is read
        // below, so an emptied box can be seen.
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        if (thenCancel) {
            WCHAR left[8] = {};
            GetDlgItemTextW(dialog, ids::kSecurePasswordEdit, left, 8);
            EXPECT_EQ(std::u16string(left), u"") << "the refused password is emptied";
            Press(dialog, IDCANCEL);
        }
    };
}

TEST_F(DevicePage, StoredModeSevenReadsAsReprintWithTheLastJob) {
    Open([](UiContext& c) { c.settings.priv.jobSpooling = 7; });
    // The old value is rewritten in the settings themselves when the page opens, and not merely
    // shown differently: 7 becomes 0x100, reprint with the last job.
    EXPECT_EQ(context().settings.priv.jobSpooling, 0x100);
    EXPECT_TRUE(Checked(ids::kUseReprintCheck));
    EXPECT_TRUE(Checked(ids::kLastJobRadio));
    EXPECT_TRUE(Enabled(ids::kSecurePrintRadio));
    EXPECT_FALSE(Visible(ids::kStoredJobsPicture));
}

TEST_F(DevicePage, SecurePrintPasswordIsFourDigitsShownWithZeros) {
    Open([](UiContext& c) { c.settings.priv.jobSpooling = 0x100; });
    // WithDialog takes the work to do inside the dialog first and then the click that opens it.
    // Choosing secure print opens the password dialog by itself.
    WithDialog(EnterPassword(u"0042"), [&] { Click(ids::kSecurePrintRadio); });
    // This refers to the live settings, so the checks inside the loop below see the values after
    // each further click.
    const auto& p = context().settings.priv;
    EXPECT_EQ(p.jobPassword, 42);
    EXPECT_EQ(p.jobSpooling, 0x101);
    // The record keeps the number 42, so the page has to add the leading zeros again to show four
    // digits. The password style hides them on screen, while the text read here is still the real
    // one.
    EXPECT_EQ(Text(ids::kPasswordEdit), u"0042");
    EXPECT_TRUE(GetWindowLongPtrW(Item(ids::kPasswordEdit), GWL_STYLE) & ES_PASSWORD);
    EXPECT_FALSE(Enabled(ids::kPasswordEdit));
    EXPECT_TRUE(Visible(ids::kStoredJobsPicture));
    EXPECT_TRUE(TakeMessages().empty());
    // "42" and "4a21" are refused with the message; Cancel then returns to the old mode.
    for (const char16_t* bad : {u"42", u"4a21"}) {
        // Leaving secure print first makes the next click a real change of mode, and gives the
        // mode to which Cancel must return.
        Click(ids::kLastJobRadio);
        ASSERT_EQ(context().settings.priv.jobSpooling, 0x100);
        WithDialog(EnterPassword(bad, true), [&] { Click(ids::kSecurePrintRadio); });
        EXPECT_EQ(TakeMessages(), Texts{u"Password error: must be 4 digits."});
        // Neither the switch to the last job nor the refused entry clears the password accepted
        // earlier.
        EXPECT_EQ(p.jobPassword, 42);
        EXPECT_EQ(p.jobSpooling, 0x100);
        EXPECT_TRUE(Checked(ids::kLastJobRadio));
        EXPECT_FALSE(Checked(ids::kSecurePrintRadio));
    }
    // The mark for an open password dialog must be back at 0 after accepted and cancelled dialogs
    // alike.
    EXPECT_EQ(context().secureDialogOpen, 0u);
}

TEST_F(DevicePage, FamilyAndPrinterDefaultsLimitTheModes) {
    Open([](UiContext& c) {
        // This family offers the last job and secure print only. The other modes are hidden,
        // whereas the printer-default rule below leaves them in place and disables them.
        c.settings.priv.modelFlags = 0x1C;  // family 0
        c.settings.priv.jobSpooling = 0x100;
    });
    EXPECT_TRUE(Visible(ids::kLastJobRadio));
    EXPECT_TRUE(Visible(ids::kSecurePrintRadio));
    EXPECT_FALSE(Visible(ids::kPublicRadio));
    EXPECT_FALSE(Visible(ids::kProofRadio));
    // The printer's default settings with "SecureAppOnly" missing: reprint and the last job.
    Open([](UiContext& c) {
        // Marks the settings as the printer's defaults, for which a missing "SecureAppOnly" counts
        // as a restriction.
        c.userDefault = 1;
        c.settings.priv.jobSpooling = 0x100;
    });
    EXPECT_TRUE(Enabled(ids::kUseReprintCheck));
    EXPECT_TRUE(Enabled(ids::kLastJobRadio));
    EXPECT_FALSE(Enabled(ids::kSecurePrintRadio));
    EXPECT_FALSE(Enabled(ids::kPublicRadio));
    EXPECT_FALSE(Enabled(ids::kProofRadio));
    // An explicit 0 lifts the restriction. It is written before the page is opened again, and the
    // proof mode is then enabled.
    config::WriteProfileText(u"KP735ini.dat", u"DADEV00I config", u"SecureAppOnly", u"0");
    Open([](UiContext& c) {
        c.userDefault = 1;
        c.settings.priv.jobSpooling = 0x100;
    });
    EXPECT_TRUE(Enabled(ids::kProofRadio));
    // Reprint off: no mode can be chosen.
    Click(ids::kUseReprintCheck);
    // Switching reprint off clears the whole value, the mode as well as the 0x100 bit.
    EXPECT_EQ(context().settings.priv.jobSpooling, 0);
    EXPECT_FALSE(Enabled(ids::kLastJobRadio));
}

TEST_F(DevicePage, NameBoxesRefuseCharactersAndPastingAndTheNamesAreChecked) {
    Open([](UiContext& c) {
        c.settings.priv.languageCode = 11;
        c.settings.priv.jobSpooling = 0x103;
    });
    // Japanese settings always use typed names.
    EXPECT_EQ(context().settings.priv.jobSpooling, 0x303);
    EXPECT_FALSE(Checked(ids::kSystemNameCheck));
    EXPECT_TRUE(Enabled(ids::kUserNameEdit));
    // The star, slash, quote, bar and Japanese character are dropped one by one while the letters
    // around them are kept, so the box ends up with "abcdef".
    Type(ids::kUserNameEdit, u"a*b/c\"d|e\u65e5f");
    EXPECT_EQ(Text(ids::kUserNameEdit), u"abcdef");
    // Text on the clipboard pastes into a plain edit but not into the name boxes.
    HWND plain =
        CreateWindowExW(0, u"Edit", u"", WS_CHILD, 0, 0, 80, 20, page(), nullptr, nullptr, nullptr);
    ASSERT_NE(plain, nullptr);
    SetWindowTextW(plain, u"pasted");
    // WM_COPY takes only the selection, so the whole text is selected first.
    SendMessageW(plain, EM_SETSEL, 0, -1);
    SendMessageW(plain, WM_COPY, 0, 0);
    SetWindowTextW(plain, u"");
    SendMessageW(plain, WM_PASTE, 0, 0);
    // This is the counter-check: the clipboard does hold the text and an ordinary edit accepts it.
    // Without it, an empty clipboard would make the name box look as if it refused pasting.
    ASSERT_EQ(WindowText(plain), u"pasted");
    DestroyWindow(plain);
    // Pasting is tried twice, by message and by key, since the two reach the edit in different
    // ways.
    SendMessageW(Item(ids::kUserNameEdit), WM_PASTE, 0, 0);
    SetFocus(Item(ids::kUserNameEdit));
    ppdui::ui::PressKey('V', false, true);
    // The key press waits in the message queue, so it must be handled before the text is compared.
    ppdui::ui::PumpMessages();
    EXPECT_EQ(Text(ids::kUserNameEdit), u"abcdef");
    // The job name is empty: leaving is refused with its message.
    EXPECT_FALSE(sheets::kDeviceOptionsSubPage.mayLeave(page(), context()));
    EXPECT_EQ(TakeMessages(), Texts{u"Error: Enter a Job Name."});
    Type(ids::kJobNameEdit, u"report");
    // The focus is moved away and the messages are handled before the settings are read, so the
    // names are compared after editing has ended.
    SetFocus(Item(ids::kPrinterFunctionList));
    ppdui::ui::PumpMessages();
    EXPECT_EQ(std::u16string(context().settings.priv.jobUserName), u"abcdef");
    EXPECT_EQ(std::u16string(context().settings.priv.jobName), u"report");
    EXPECT_TRUE(sheets::kDeviceOptionsSubPage.mayLeave(page(), context()));
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(DevicePage, DateTimeDialogEditsTheStampAndCancelRestoresIt) {
    Open([](UiContext& c) {
        c.ownProcessor = 1;
        c.settings.priv.dateTimeFlags = 0x80 | 0x8;
        // Darkness counts down from white: a grey of 0x80, 128 of 255, shows as 50 percent, and
        // the 100 typed further down stores 0, which is black.
        c.settings.priv.dateTimeBackground = 0x808080;
    });
    ChooseFunction(u"Print Date & Time");
    ASSERT_TRUE(Enabled(ids::kDateTimeSettingButton));
    WithDialog(
        [](HWND d) {
            WCHAR text[8] = {};
            GetDlgItemTextW(d, ids::kStampDarknessEdit, text, 8);
            EXPECT_EQ(std::u16string(text), u"50");
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, ids::kStampDarknessEdit)));
            // BM_CLICK is handled before SendMessage returns, so the darkness box can be checked
            // on the next line.
            SendMessageW(GetDlgItem(d, ids::kTransparentRadio), BM_CLICK, 0, 0);
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, ids::kStampDarknessEdit)));
            Press(d, IDCANCEL);
        },
        [&] { Click(ids::kDateTimeSettingButton); });
    // Transparent was chosen in the dialog and then cancelled, so the flags must still be the 0x88
    // set on opening.
    EXPECT_EQ(context().settings.priv.dateTimeFlags, 0x88u);
    // Default: enabled, bottom right, transparent; darkness typed into an opaque background.
    WithDialog(
        [](HWND d) {
            SendMessageW(GetDlgItem(d, ids::kStampDefaultButton), BM_CLICK, 0, 0);
            EXPECT_EQ(SendDlgItemMessageW(d, ids::kStampRightRadio, BM_GETCHECK, 0, 0),
                      BST_CHECKED);
            EXPECT_EQ(SendDlgItemMessageW(d, ids::kStampBottomRadio, BM_GETCHECK, 0, 0),
                      BST_CHECKED);
            SendMessageW(GetDlgItem(d, ids::kOpaqueRadio), BM_CLICK, 0, 0);
            HWND box = GetDlgItem(d, ids::kStampDarknessEdit);
            SetFocus(box);
            // With the old text selected, the typed 100 replaces it; otherwise the digits would be
            // added to what is there.
            SendMessageW(box, EM_SETSEL, 0, -1);
            ppdui::ui::TypeText(u"100");
            ppdui::ui::PumpMessages();
            SendDlgItemMessageW(d, ids::kDateFormatList, CB_SETCURSEL, 4, 0);
            // CB_SETCURSEL changes the selection without notifying the parent, so the notification
            // a user's choice would cause is sent by hand.
            SendMessageW(d, WM_COMMAND, MAKEWPARAM(ids::kDateFormatList, CBN_SELCHANGE), 0);
            Press(d, IDOK);
        },
        [&] { Click(ids::kDateTimeSettingButton); });
    const auto& p = context().settings.priv;
    // 0x80 and 0x8 were set on opening and are set again at the end, and 0x6 is the bottom right
    // position that Default chose.
    EXPECT_EQ(p.dateTimeFlags, 0x80u | 0x8 | 0x6 | 0xE000);
    EXPECT_EQ(p.dateTimeBackground, 0u);
    EXPECT_EQ(std::u16string(p.dateTimeFont.lfFaceName), u"Arial");
    // The weekday and month names for the printing side.
    EXPECT_STREQ(p.ticket.weekdayNames[1], "Mon");
    EXPECT_STREQ(p.ticket.monthNames[11], "Dec");
}

// Where the printing side finds its date texts: named 16-bit values of the module.
TEST_F(DevicePage, ModuleCarriesTheDateTextOffsets) {
    const std::pair<const char16_t*, WORD> offsets[] = {
        {u"L_IDR_WEEK_SUN", 14000},   {u"L_IDR_MONTH_JAN", 14007},
        {u"L_IDS_AM1", 3988},         {u"L_IDS_AM2", 3997},
        {u"L_IDS_DATEFMTNEW1", 4500}, {u"L_IDS_DATETIME_TIMENEW1", 13951},
        {u"L_IDS_WEEKNEW_SUN", 3923}};
    for (const auto& [name, value] : offsets) {
        HRSRC found = FindResourceW(module(), name, u"RC_OFFSET");
        // The name is narrowed unit by unit for the failure text, which works because these names
        // are plain ASCII.
        ASSERT_NE(found, nullptr) << std::string(name,
                                                 name + std::char_traits<char16_t>::length(name));
        ASSERT_EQ(SizeofResource(module(), found), 2u);
        const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module(), found)));
        ASSERT_NE(bytes, nullptr);
        // The value is put together from its two bytes, low byte first, so neither alignment nor
        // the machine's byte order matters.
        EXPECT_EQ(bytes[0] | (bytes[1] << 8), value);
    }
}

TEST_F(DevicePage, QuickPrintItemsKeepTheLastBoxAndStoreAChangedChoice) {
    Open([](UiContext& c) { c.settings.priv.quickPrintSetup = 1; });
    ChooseFunction(u"Quick Print Setup");
    const std::u16string printer(context().printerName);
    // 0x100 is the bit for the multiple-page item, so the dialog opens with that box as the only
    // one checked.
    config::WriteProfileText(u"rozizado.ini", printer, u"Bits", u"0x100");
    // A companion started by the dialog's OK rereads the section named here and clears
    // its "New"; pointing it elsewhere keeps the driver's own mark in view.
    config::WriteProfileText(u"rozizado.ini", u"ROZIZADO", u"Printer", u"Elsewhere");
    WithDialog(
        [](HWND d) {
            EXPECT_EQ(SendDlgItemMessageW(d, ids::kMultiplePageItemCheck, BM_GETCHECK, 0, 0),
                      BST_CHECKED);
            // The last checked box stays checked.
            SendMessageW(GetDlgItem(d, ids::kMultiplePageItemCheck), BM_CLICK, 0, 0);
            EXPECT_EQ(SendDlgItemMessageW(d, ids::kMultiplePageItemCheck, BM_GETCHECK, 0, 0),
                      BST_CHECKED);
            SendMessageW(GetDlgItem(d, ids::kTonerSaveItemCheck), BM_CLICK, 0, 0);
            SendMessageW(GetDlgItem(d, ids::kMediaTypeItemCheck), BM_CLICK, 0, 0);
            // This is the same click that was refused above. It works now because two other boxes
            // were checked first, so the order of these three clicks matters.
            SendMessageW(GetDlgItem(d, ids::kMultiplePageItemCheck), BM_CLICK, 0, 0);
            Press(d, IDOK);
        },
        [&] { Click(ids::kQuickPrintSettingButton); });
    EXPECT_EQ(config::ProfileText(u"rozizado.ini", printer, u"Set"), u"12,2");
    // The multiple-page bit 0x100 has gone. 0x2 is the media type and 0x400 the toner saving that
    // was checked with it.
    EXPECT_EQ(config::ProfileText(u"rozizado.ini", printer, u"Bits"), u"0x402");
    // OK with a changed choice sets this mark. It is put back to 0 below so that a write on Cancel
    // would show.
    EXPECT_EQ(config::ProfileText(u"rozizado.ini", printer, u"New"), u"1");
    // Cancel changes nothing.
    config::WriteProfileText(u"rozizado.ini", printer, u"New", u"0");
    WithDialog(
        [](HWND d) {
            // Checking one more box makes the choice differ from the stored one, so "Set" and
            // "New" staying as they are proves that Cancel drops a real change.
            SendMessageW(GetDlgItem(d, ids::kDuplexItemCheck), BM_CLICK, 0, 0);
            Press(d, IDCANCEL);
        },
        [&] { Click(ids::kQuickPrintSettingButton); });
    EXPECT_EQ(config::ProfileText(u"rozizado.ini", printer, u"Set"), u"12,2");
    EXPECT_EQ(config::ProfileText(u"rozizado.ini", printer, u"New"), u"0");
}

}  // namespace
