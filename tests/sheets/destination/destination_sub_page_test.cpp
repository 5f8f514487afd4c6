// The Destination sub-page's operations on the Advanced page's own template, in this
// process: the lists for the mailbox units and the finisher, the choices and what
// they do to the settings, the picture's click areas.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "basics/resource_texts.h"
#include "config/profile_text.h"
#include "core/shared_description.h"
#include "core/ui_context.h"
#include "installed_printer.h"
#include "platform/dialog.h"
#include "platform/modules.h"
#include "platform/spooler.h"
#include "platform/text.h"
#include "resource_ids.h"
#include "settings/settings_text.h"
#include "sheets/advanced/sub_pages.h"
#include "stores/destination_rules.h"

using namespace core;

namespace {

INT_PTR CALLBACK Frame(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    const sheets::SubPageOps& ops = sheets::kDestinationSubPage;
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(page, DWLP_USER, lParam);
        ops.fill(page, *reinterpret_cast<UiContext*>(lParam));
        return TRUE;
    }
    auto* c = reinterpret_cast<UiContext*>(GetWindowLongPtrW(page, DWLP_USER));
    if (!c) return FALSE;
    INT_PTR result = 0;
    switch (message) {
        case WM_COMMAND:
            return ops.command(page, *c, LOWORD(wParam), HIWORD(wParam),
                               reinterpret_cast<HWND>(lParam));
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
            return ops.message(page, *c, message, wParam, lParam, result);
    }
    return FALSE;
}

class DestinationSubPage : public testing_support::InstalledPrinterTest {
  protected:
    void SetUp() override {
        ClearDescriptionCache();
        InstalledPrinterTest::SetUp();
        module_ = LoadDriverModule();
        ASSERT_NE(module_, nullptr);
        basics::SetModuleHandles(module_, module_);
    }
    void TearDown() override {
        // The context may have started the mailbox manager for the printer's port.
        Host({"companions", "stop", "--all"});
        if (page_) DestroyWindow(page_);
        if (owner_) DestroyWindow(owner_);
        if (context_) DestroyUiContext(context_);
        basics::SetModuleHandles(nullptr, nullptr);
        if (module_) FreeLibrary(module_);
        InstalledPrinterTest::TearDown();
    }
    void Installed(DWORD options) {
        ASSERT_EQ(SetPrinterDataW(printer(), u"ACC", REG_DWORD, reinterpret_cast<LPBYTE>(&options),
                                  sizeof options),
                  static_cast<DWORD>(ERROR_SUCCESS));
    }
    static void Port(const char16_t* key, const char16_t* value) {
        ASSERT_TRUE(config::WriteProfileText(u"kvqv5001.ini", u"Mailbox,USB001", key, value));
    }
    // The context for the printer, of model family `family`, with the page open on it.
    void Open(int family, const std::function<void(settings::DriverDevmode&)>& edit = {}) {
        context_ = CreateUiContext(printer(), nullptr);
        ASSERT_NE(context_, nullptr);
        auto& p = context_->settings.priv;
        p.modelFlags = static_cast<BYTE>((p.modelFlags & ~3) | family);
        if (edit) edit(context_->settings);
        context_->editable = 1;
        context_->iconPages[0] = sheets::kDestinationKind;
        context_->currentIcon = 0;
        owner_ = CreateWindowExW(0, u"Static", u"", WS_POPUP | WS_VISIBLE, 0, 0, 700, 600, nullptr,
                                 nullptr, nullptr, nullptr);
        page_ = CreateDialogParamW(module_, MAKEINTRESOURCEW(ids::IDD_ADVANCED_PAGE), owner_, Frame,
                                   reinterpret_cast<LPARAM>(context_));
        ASSERT_NE(page_, nullptr);
        ShowWindow(page_, SW_SHOW);
    }
    settings::PrivateDevmode& Settings() { return context_->settings.priv; }
    std::vector<std::u16string> Items(int id) const {
        std::vector<std::u16string> items;
        const auto count = SendDlgItemMessageW(page_, id, CB_GETCOUNT, 0, 0);
        for (int i = 0; i < count; ++i) {
            WCHAR text[128] = {};
            SendDlgItemMessageW(page_, id, CB_GETLBTEXT, static_cast<WPARAM>(i),
                                reinterpret_cast<LPARAM>(text));
            items.emplace_back(text);
        }
        return items;
    }
    LPARAM Data(int id, int entry) const {
        return SendDlgItemMessageW(page_, id, CB_GETITEMDATA, static_cast<WPARAM>(entry), 0);
    }
    int Selection(int id) const {
        return static_cast<int>(SendDlgItemMessageW(page_, id, CB_GETCURSEL, 0, 0));
    }
    std::u16string Selected(int id) const {
        return Items(id)[static_cast<std::size_t>(Selection(id))];
    }
    void Choose(int id, int entry) {
        SendDlgItemMessageW(page_, id, CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
        SendMessageW(page_, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(GetDlgItem(page_, id)));
    }
    void Click(int id) { SendDlgItemMessageW(page_, id, BM_CLICK, 0, 0); }
    bool Enabled(int id) const { return IsWindowEnabled(GetDlgItem(page_, id)) != 0; }
    bool Checked(int id) const { return IsDlgButtonChecked(page_, id) == BST_CHECKED; }
    // A click on the destination picture at a point of the picture.
    void ClickPicture(int x, int y) {
        POINT at{x, y};
        ClientToScreen(GetDlgItem(page_, ids::kDestinationPicture), &at);
        ScreenToClient(page_, &at);
        SendMessageW(page_, WM_LBUTTONDOWN, 0, MAKELPARAM(at.x, at.y));
    }
    std::u16string CurrentUser() const {
        return std::u16string(settings::WideField(context_->mailbox.currentUser));
    }

    HMODULE module_ = nullptr;
    UiContext* context_ = nullptr;
    HWND owner_ = nullptr;
    HWND page_ = nullptr;
};

std::vector<std::u16string> Trays(int first, int last, int mailboxesFrom) {
    std::vector<std::u16string> trays;
    for (int i = first; i <= last; ++i) {
        std::u16string text = i < 10 ? u"QV Tray " : u"QV Tray";
        text += ppdui::ToUtf16(std::to_string(i));
        if (mailboxesFrom && i >= mailboxesFrom) text += u" (Mailbox)";
        trays.push_back(text);
    }
    return trays;
}

// The 10-tray unit with mailboxes from tray 7: stacker and sorter up to tray 6, the
// users of trays 7-10, the trays with the mailboxes marked; "4 Mailboxes" chosen.
TEST_F(DestinationSubPage, TenTrayUnitWithMailboxesFromTraySeven) {
    Installed(0x4000);
    Port(u"Protect", u"7");
    Port(u"user0", u"bob;8");
    Port(u"user1", u"zed;3");
    Port(u"user2", u"eve;10");
    Open(1);
    std::vector<std::u16string> expected{u"Standard Output Tray", u"Stacker (up to Tray 6)",
                                         u"Sorter (up to Tray 6)", u"bob (QV Tray 8)",
                                         u"eve (QV Tray10)"};
    for (const auto& tray : Trays(1, 10, 7))
        expected.push_back(tray);
    EXPECT_EQ(Items(ids::kDestinationList), expected);
    EXPECT_EQ(Data(ids::kDestinationList, 1), -1);
    EXPECT_EQ(Data(ids::kDestinationList, 2), -2);
    EXPECT_EQ(Data(ids::kDestinationList, 3), 8);
    EXPECT_EQ(Items(ids::kMailboxNumberList).size(), 11u);
    EXPECT_EQ(Selection(ids::kMailboxNumberList), 4);
    EXPECT_EQ(Selected(ids::kMailboxNumberList), u" 4 Mailboxes");
    EXPECT_EQ(Data(ids::kMailboxNumberList, 4), 7);
    EXPECT_TRUE(Enabled(ids::kEditMailboxUsersButton));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(page_, ids::kStapleCheck)));

    // A user's entry: that user's tray and name.
    Choose(ids::kDestinationList, 3);
    EXPECT_EQ(Settings().outputDestination, 8);
    EXPECT_EQ(CurrentUser(), u"bob");
    EXPECT_TRUE(Enabled(ids::kAvoidFullCheck));
    EXPECT_EQ(context_->destinationChanged, 1u);

    // The tray itself, then no mailboxes: the same tray stays chosen, unmarked.
    Choose(ids::kDestinationList, 12);
    EXPECT_EQ(CurrentUser(), u"");
    Choose(ids::kMailboxNumberList, 0);
    EXPECT_EQ(Settings().mailboxProtect, 0);
    EXPECT_EQ(Selected(ids::kDestinationList), u"QV Tray 8");
    EXPECT_EQ(Settings().outputDestination, 8);
    EXPECT_EQ(Items(ids::kDestinationList)[1], u"Stacker (up to Tray10)");
    EXPECT_FALSE(Enabled(ids::kEditMailboxUsersButton));

    // The picture: tray 9's area, then the standard tray's.
    ClickPicture(60, 25);
    EXPECT_EQ(Settings().outputDestination, 9);
    EXPECT_EQ(Selected(ids::kDestinationList), u"QV Tray 9");
    ClickPicture(70, 132);
    EXPECT_EQ(Settings().outputDestination, 0);
    EXPECT_FALSE(Enabled(ids::kAvoidFullCheck));
}

// The 4-tray unit: "None" or all four trays as mailboxes; any range reads as tray 1
// and leaves no stacker or sorter.
TEST_F(DestinationSubPage, FourTrayUnitTakesMailboxesFromTrayOne) {
    Installed(0x0010);
    Port(u"Protect", u"3");
    Port(u"user0", u"ann;2");
    Open(2);
    EXPECT_EQ(Settings().mailboxBins, 4);
    EXPECT_EQ(Settings().mailboxProtect, 1);
    EXPECT_EQ(Items(ids::kMailboxNumberList),
              (std::vector<std::u16string>{u"None", u" 4 Mailboxes"}));
    EXPECT_EQ(Data(ids::kMailboxNumberList, 1), 1);
    EXPECT_EQ(Selection(ids::kMailboxNumberList), 1);
    std::vector<std::u16string> expected{u"Standard Output Tray", u"ann (QV Tray 2)"};
    for (const auto& tray : Trays(1, 4, 1))
        expected.push_back(tray);
    EXPECT_EQ(Items(ids::kDestinationList), expected);

    Choose(ids::kMailboxNumberList, 0);
    expected = {u"Standard Output Tray", u"Stacker (up to Tray 4)", u"Sorter (up to Tray 4)"};
    for (const auto& tray : Trays(1, 4, 0))
        expected.push_back(tray);
    EXPECT_EQ(Items(ids::kDestinationList), expected);
}

// The finisher of a family-2 printer: Staple and Job Offset only with the finisher
// chosen, each unchecking the other.
TEST_F(DestinationSubPage, FinisherStapleAndJobOffsetExcludeEachOther) {
    Installed(0x0020);
    Open(2, [](settings::DriverDevmode& s) { s.priv.staple = 1; });
    EXPECT_EQ(Items(ids::kDestinationList),
              (std::vector<std::u16string>{u"Standard Output Tray", u"Finisher"}));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(page_, ids::kStapleCheck)));
    EXPECT_FALSE(Enabled(ids::kStapleCheck));
    EXPECT_FALSE(Enabled(ids::kMailboxNumberList));
    Choose(ids::kDestinationList, 1);
    EXPECT_EQ(Settings().outputDestination, -3);
    EXPECT_TRUE(Enabled(ids::kStapleCheck));
    EXPECT_TRUE(Enabled(ids::kJobOffsetCheck));
    EXPECT_TRUE(Checked(ids::kStapleCheck));
    Click(ids::kJobOffsetCheck);
    EXPECT_FALSE(Checked(ids::kStapleCheck));
    EXPECT_TRUE(Checked(ids::kJobOffsetCheck));
    EXPECT_EQ(Settings().staple, 0);
    EXPECT_EQ(Settings().jobOffset, 1);
    Click(ids::kStapleCheck);
    EXPECT_FALSE(Checked(ids::kJobOffsetCheck));
    EXPECT_EQ(Settings().staple, 1);
    EXPECT_EQ(Settings().jobOffset, 0);
}

// A tray destination without the unit becomes the standard tray; a user-defined
// paper leaves only the standard tray.
TEST_F(DestinationSubPage, StandardTrayWhenNothingElseIsPossible) {
    Installed(0);
    // The document's own destination counts (no monitor choice is read).
    Open(1, [](settings::DriverDevmode& s) {
        s.priv.mailboxMonitor = 0;
        s.priv.outputDestination = 8;
    });
    EXPECT_EQ(Settings().outputDestination, 0);
    EXPECT_EQ(Items(ids::kDestinationList), (std::vector<std::u16string>{u"Standard Output Tray"}));
    EXPECT_FALSE(Enabled(ids::kDestinationList));
    EXPECT_FALSE(Enabled(ids::kMailboxMonitorCheck));
    EXPECT_FALSE(Enabled(ids::kUserSettingList));
}

TEST_F(DestinationSubPage, UserDefinedPaperKeepsTheStandardTray) {
    Installed(0x4000);
    Open(1, [](settings::DriverDevmode& s) {
        s.dm.dmPaperSize = 256;
        s.priv.mailboxMonitor = 0;
        s.priv.outputDestination = 3;
    });
    EXPECT_EQ(Settings().outputDestination, 0);
    EXPECT_EQ(Selection(ids::kDestinationList), 0);
    EXPECT_FALSE(Enabled(ids::kDestinationList));
    ClickPicture(60, 25);
    EXPECT_EQ(Settings().outputDestination, 0);
}

// The installed options changed on another page: at the next activation the group
// follows them (the pending refresh, then the finisher's boxes).
TEST_F(DestinationSubPage, InstalledOptionsChangedElsewhere) {
    Installed(0x0030);
    Open(2, [](settings::DriverDevmode& s) {
        s.priv.mailboxMonitor = 0;
        s.priv.outputDestination = 3;
        s.priv.jobOffset = 1;
    });
    EXPECT_EQ(Selected(ids::kDestinationList), u"QV Tray 3");
    // The units are taken out: the settings-level rules run where they were changed.
    auto& p = Settings();
    p.installedOptions = 0;
    stores::ApplyInstalledMailboxes(p);
    stores::ValidateDestination(p);
    sheets::kDestinationSubPage.pending(page_, *context_, 0x02);
    sheets::kDestinationSubPage.activated(page_, *context_);
    EXPECT_EQ(p.outputDestination, 0);
    EXPECT_EQ(p.jobOffset, 0);
    EXPECT_FALSE(Checked(ids::kJobOffsetCheck));
    EXPECT_EQ(Items(ids::kDestinationList), (std::vector<std::u16string>{u"Standard Output Tray"}));
    EXPECT_EQ(Items(ids::kMailboxNumberList), (std::vector<std::u16string>{u"None"}));
    EXPECT_FALSE(Enabled(ids::kDestinationList));
}

}  // namespace
