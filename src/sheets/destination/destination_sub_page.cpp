// The Advanced page's Destination sub-page: where the output goes (standard tray,
// trays, mailboxes, stacker, sorter, finisher), the mailbox range and the mailbox
// configurations. Its operations for the frame.
#include "config/spooler_info.h"
#include "platform/dialog.h"
#include "platform/text.h"
#include "resource_ids.h"
#include "settings/settings_text.h"
#include "sheets/advanced/sub_pages.h"
#include "sheets/common/combo_items.h"
#include "sheets/common/mark_accessories.h"
#include "sheets/destination/destination_parts.h"
#include "stores/destination_rules.h"
#include "stores/mailbox_settings.h"

using namespace core;

namespace sheets {
namespace {

using namespace destination;

constexpr DWORD kMailboxMonitorSwitch = 0x02;
constexpr SHORT kUserDefinedPaper = 256;

// The port as the mailbox files name it: after the server name and a backslash when
// the printer is on a server.
std::u16string MailboxPortName(const UiContext& c) {
    const auto info = config::GetPrinterInfo2(c.printer);
    if (!info || !info->pPortName) return std::u16string(ppdui::WideView(c.portName));
    std::u16string port(ppdui::WideView(info->pPortName));
    if (info->pServerName && info->pServerName[0])
        port = std::u16string(ppdui::WideView(info->pServerName)) + u"\\" + port;
    return port;
}

// A manual-feed source of a family-2 printer or a user-defined paper leaves only
// the standard tray.
void StandardTrayWhenForced(HWND page, UiContext& c) {
    auto& s = c.settings;
    const bool paper = s.dm.dmPaperSize == kUserDefinedPaper ||
                       (s.priv.scalingMode == 1 && s.priv.outputPaper == kUserDefinedPaper);
    if (!(s.priv.pendingRefresh & kManualFeedSource) && !paper) return;
    if (s.priv.outputDestination != 0) {
        s.priv.outputDestination = 0;
        settings::SetWideField(c.mailbox.currentUser, u"");
    }
    SelectDestination(page, c);
}

void Fill(HWND page, UiContext& c) {
    auto& p = c.settings.priv;
    c.mailbox.adminFlags = 0;
    const std::u16string port = MailboxPortName(c);
    const stores::MailboxPage mailboxPage{c.mailbox, c.heap};
    const std::u16string predef =
        stores::ReadMailboxSettings(port, p, c.printerName ? c.printerName : u"", &mailboxPage);
    FillUserSettingList(page, c, predef);
    stores::ApplyPageMailboxRules(p);
    FillMailboxNumberList(page, c);
    FillDestinationList(page, c);
    SelectDestination(page, c);
    StandardTrayWhenForced(page, c);
    CheckBoxes(page, c);
    c.monitorAtStart = p.mailboxMonitor;
    EnableControls(page, c);
}

void Refresh(HWND page, UiContext& c) {
    StandardTrayWhenForced(page, c);
    EnableControls(page, c);
    RedrawPicture(page);
}

void SetDefault(HWND page, UiContext& c) {
    auto& p = c.settings.priv;
    c.destinationChanged = 1;
    p.outputDestination = 0;
    p.staple = 0;
    p.jobOffset = 0;
    p.avoidFull = 1;
    p.mailboxMonitor = c.facts && (c.facts->defaultSwitches & kMailboxMonitorSwitch) ? 1 : 0;
    settings::SetWideField(c.mailbox.currentUser, u"");
    stores::ApplyPageMailboxRules(p);
    SelectDestination(page, c);
    CheckBoxes(page, c);
    EnableControls(page, c);
    RedrawPicture(page);
    MarkChanged(page);
}

bool Checked(HWND page, int id) {
    return IsDlgButtonChecked(page, id) == BST_CHECKED;
}

// Staple and Job Offset exclude each other.
void FinishingClicked(HWND page, UiContext& c, WORD id) {
    auto& p = c.settings.priv;
    const bool on = Checked(page, id);
    if (id == ids::kStapleCheck) {
        p.staple = on ? 1 : 0;
        if (on) p.jobOffset = 0;
    } else {
        p.jobOffset = on ? 1 : 0;
        if (on) p.staple = 0;
    }
    CheckBoxes(page, c);
    MarkChanged(page);
}

void MailboxNumberChosen(HWND page, UiContext& c) {
    HWND list = GetDlgItem(page, ids::kMailboxNumberList);
    const LPARAM data = SelectedComboData(list, -1);
    if (data < 0) return;
    c.settings.priv.mailboxProtect = static_cast<SHORT>(data);
    c.destinationChanged = 1;
    RefillDestinationKeepingChoice(page, c);
    EnableControls(page, c);
    RedrawPicture(page);
    MarkChanged(page);
}

bool Command(HWND page, UiContext& c, WORD id, WORD code, HWND) {
    auto& p = c.settings.priv;
    const bool clicked = code == BN_CLICKED;
    const bool chosen = code == CBN_SELCHANGE;
    switch (id) {
        case ids::kDestinationList:
            if (chosen)
                DestinationChosen(page, c,
                                  static_cast<int>(SendDlgItemMessageW(page, ids::kDestinationList,
                                                                       CB_GETCURSEL, 0, 0)));
            return true;
        case ids::kMailboxNumberList:
            if (chosen) MailboxNumberChosen(page, c);
            return true;
        case ids::kAvoidFullCheck:
        case ids::kMailboxMonitorCheck:
            if (clicked) {
                const DWORD on = Checked(page, id) ? 1 : 0;
                if (id == ids::kAvoidFullCheck)
                    p.avoidFull = static_cast<SHORT>(on);
                else
                    p.mailboxMonitor = on;
                c.destinationChanged = 1;
                MarkChanged(page);
            }
            return true;
        case ids::kStapleCheck:
        case ids::kJobOffsetCheck:
            if (clicked) FinishingClicked(page, c, id);
            return true;
        case ids::kEditMailboxUsersButton:
            if (clicked) EditMailboxUsers(page, c);
            return true;
        case ids::kUserSettingList:
            if (chosen) UserSettingChosen(page, c);
            return true;
        case ids::kSaveUserSettingButton:
            if (clicked) SaveUserSettingAs(page, c, (GetKeyState(VK_SHIFT) & 0x8000) != 0);
            return true;
        case ids::kDeleteUserSettingButton:
            if (clicked) DeleteChosenSetting(page, c);
            return true;
    }
    return false;
}

bool Message(HWND page, UiContext& c, UINT message, WPARAM, LPARAM lParam, INT_PTR& result) {
    const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
        case WM_MOUSEMOVE:
            result = 0;
            return PictureMouseMove(page, c, at);
        case WM_LBUTTONDOWN:
            result = 0;
            return PictureClick(page, c, at);
    }
    return false;
}

// The installed options changed on another page: trays, range and destination anew.
void Pending(HWND page, UiContext& c, BYTE bit) {
    if (bit != kRefreshDestination) return;
    stores::ApplyPageMailboxRules(c.settings.priv);
    FillMailboxNumberList(page, c);
    FillDestinationList(page, c);
    SelectDestination(page, c);
    CheckBoxes(page, c);
}

// Every activation: the finisher's staple and job offset again, the group refreshed.
void Activated(HWND page, UiContext& c) {
    auto& p = c.settings.priv;
    const SHORT before = p.outputDestination;
    stores::DropMissingFinisher(p);
    if (p.outputDestination != before) SelectDestination(page, c);
    CheckBoxes(page, c);
    StandardTrayWhenForced(page, c);
    if (Showing(c)) EnableControls(page, c);
    RedrawPicture(page);
}

// Before the sheet takes the record: the mailbox user chosen goes into it now, so that
// the record handed back holds it (the files follow in the apply step).
void Apply(HWND, UiContext& c) {
    if (c.destinationChanged)
        settings::SetWideField(c.settings.priv.mailboxUser,
                               settings::WideField(c.mailbox.currentUser));
}

void Applied(HWND page, UiContext& c) {
    ApplyMailboxSettings(page, c);
}

}  // namespace

const SubPageOps kDestinationSubPage{
    .fill = Fill,
    .refresh = Refresh,
    .setDefault = SetDefault,
    .command = Command,
    .message = Message,
    .pending = Pending,
    .activated = Activated,
    .apply = Apply,
    .applied = Applied,
};

}  // namespace sheets
