// The Destination sub-page's lists: the mailbox number list and the Destination
// list with its selection rules, and the boxes and enabling that follow them.
#include <iterator>

#include "basics/resource_texts.h"
#include "platform/dialog.h"
#include "platform/propsheet.h"
#include "platform/strings.h"
#include "platform/text.h"
#include "resource_ids.h"
#include "settings/settings_text.h"
#include "sheets/common/combo_items.h"
#include "sheets/common/mark_accessories.h"
#include "sheets/common/page_frame.h"
#include "sheets/destination/destination_parts.h"
#include "sheets/drawing/draw_item.h"
#include "stores/destination_rules.h"

using namespace core;
using namespace basics;

namespace sheets::destination {
namespace {

constexpr int kModelFamilyMask = 0x3;
constexpr SHORT kUserDefinedPaper = 256;

bool PaperLocksDestination(const UiContext& c) {
    const auto& p = c.settings.priv;
    return c.settings.dm.dmPaperSize == kUserDefinedPaper ||
           (p.scalingMode == 1 && p.outputPaper == kUserDefinedPaper);
}

// The text before the last "(" of an entry, without the blanks and tabs before it.
std::u16string BeforeLastParenthesis(const std::u16string& text) {
    std::size_t end = text.rfind(u'(');
    if (end == std::u16string::npos) end = text.size();
    while (end > 0 && (text[end - 1] == u' ' || text[end - 1] == u'\t'))
        --end;
    return text.substr(0, end);
}

void Enable(HWND page, int id, bool on) {
    if (HWND control = GetDlgItem(page, id)) EnableWindow(control, on);
}

int Count(HWND list) {
    return static_cast<int>(SendMessageW(list, CB_GETCOUNT, 0, 0));
}

int FindPrefix(HWND list, const std::u16string& text) {
    if (text.empty()) return -1;
    const auto at = SendMessageW(list, CB_FINDSTRING, static_cast<WPARAM>(-1),
                                 reinterpret_cast<LPARAM>(text.c_str()));
    return at == CB_ERR ? -1 : static_cast<int>(at);
}

}  // namespace

std::u16string NumberText(UINT id, int number) {
    WCHAR text[1024] = {};  // the formatter's largest output
    wsprintfW(text, LoadResourceText(id).c_str(), number);
    return text;
}

std::u16string EntryText(HWND list, int entry) {
    const auto length = SendMessageW(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(entry), 0);
    if (length == CB_ERR || length < 0) return {};
    std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
    const auto copied = SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(entry),
                                     reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return text;
}

void MarkChanged(HWND page) {
    SendMessageW(GetParent(page), PSM_CHANGED, reinterpret_cast<WPARAM>(page), 0);
}

bool Showing(const UiContext& c) {
    return c.currentIcon < std::size(c.iconPages) &&
           c.iconPages[c.currentIcon] == static_cast<WORD>(kDestinationKind);
}

void RedrawPicture(HWND page) {
    if (HWND picture = GetDlgItem(page, ids::kDestinationPicture))
        InvalidateRect(picture, nullptr, FALSE);
}

void FillMailboxNumberList(HWND page, const UiContext& c) {
    const auto& p = c.settings.priv;
    HWND list = GetDlgItem(page, ids::kMailboxNumberList);
    SendMessageW(list, CB_RESETCONTENT, 0, 0);
    AddComboEntry(list, LoadResourceText(ids::IDS_MAILBOX_NONE), 0);
    const int bins = p.mailboxBins;
    // The 4-tray unit offers its four trays as mailboxes or none of them.
    const bool small = bins <= 4;
    if (bins > 0) {
        for (int i = small ? bins : 1; i <= bins; ++i)
            AddComboEntry(
                list, NumberText(i == 1 ? ids::IDS_MAILBOX_FORMAT : ids::IDS_MAILBOXES_FORMAT, i),
                small ? 1 : bins - i + 1);
    }
    int selected = p.mailboxProtect == 0 ? 0 : small ? 1 : bins - p.mailboxProtect + 1;
    if (selected < 0 || selected >= Count(list)) selected = 0;
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

void FillDestinationList(HWND page, const UiContext& c) {
    const auto& p = c.settings.priv;
    HWND list = GetDlgItem(page, ids::kDestinationList);
    SendMessageW(list, CB_RESETCONTENT, 0, 0);
    AddComboEntry(list, LoadResourceText(ids::IDS_STANDARD_OUTPUT_TRAY), 0);
    const int bins = p.mailboxBins;
    const int protect = p.mailboxProtect;
    const bool finisher = stores::HasFinisher(p);
    if (bins == 0 && !finisher) return;
    if (finisher) AddComboEntry(list, LoadResourceText(ids::IDS_FINISHER), -3);
    if (bins > 0 && protect != 1) {
        const int upTo = protect != 0 ? protect - 1 : bins;
        AddComboEntry(list, NumberText(ids::IDS_STACKER_FORMAT, upTo), -1);
        AddComboEntry(list, NumberText(ids::IDS_SORTER_FORMAT, upTo), -2);
    }
    if (protect != 0) {
        // The name is text of its own; only the tray goes through the format.
        for (const auto& user : stores::UsersOf(c.mailbox))
            if (user.tray >= protect && user.tray <= bins)
                AddComboEntry(list, user.name + NumberText(ids::IDS_USER_TRAY_FORMAT, user.tray),
                              user.tray);
    }
    const std::u16string mailboxMark = LoadResourceText(ids::IDS_MAILBOX_SUFFIX);
    for (int i = 1; i <= bins; ++i) {
        std::u16string text = NumberText(ids::IDS_QV_TRAY_FORMAT, i);
        if (protect > 0 && i >= protect) text += mailboxMark;
        AddComboEntry(list, text, i);
    }
}

void SelectDestination(HWND page, UiContext& c) {
    auto& p = c.settings.priv;
    HWND list = GetDlgItem(page, ids::kDestinationList);
    const int count = Count(list);
    const int dest = p.outputDestination;
    const int bins = p.mailboxBins;
    const int protect = p.mailboxProtect;
    int entry = -1;
    if (dest <= 0) {
        entry = FindComboData(list, dest);
    } else {
        const std::u16string_view user = settings::WideField(c.mailbox.currentUser);
        if (!user.empty() && protect != 0) {
            // The user entries follow the standard tray, the finisher and, without
            // mailboxes from tray 1, the stacker and the sorter.
            const bool finisher = stores::HasFinisher(p);
            const int first = protect == 1 ? (finisher ? 2 : 1) : (finisher ? 4 : 3);
            int before = 0;
            for (const auto& u : stores::UsersOf(c.mailbox)) {
                if (u.tray < protect || u.tray > bins) continue;
                if (u.tray == dest && ppdui::EqualsNoCase(u.name, user)) {
                    entry = first + before;
                    break;
                }
                ++before;
            }
        }
        if (entry < 0 && dest <= bins) entry = count - bins + dest - 1;
    }
    if (entry < 0 || entry >= count) {
        // A destination the list does not offer (a stored setting for other trays)
        // becomes the standard tray, as the list shows.
        entry = 0;
        p.outputDestination = 0;
        settings::SetWideField(c.mailbox.currentUser, u"");
    }
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
}

void DestinationChosen(HWND page, UiContext& c, int entry) {
    auto& p = c.settings.priv;
    HWND list = GetDlgItem(page, ids::kDestinationList);
    if (entry < 0) return;
    c.destinationChanged = 1;
    const auto data =
        static_cast<SHORT>(SendMessageW(list, CB_GETITEMDATA, static_cast<WPARAM>(entry), 0));
    p.outputDestination = data;
    const bool trayEntry = entry >= Count(list) - p.mailboxBins;
    std::u16string user;
    if (data >= 1 && !trayEntry) user = BeforeLastParenthesis(EntryText(list, entry));
    settings::SetWideField(c.mailbox.currentUser, user);
    CheckBoxes(page, c);
    EnableControls(page, c);
    RedrawPicture(page);
    MarkChanged(page);
}

void RefillDestinationKeepingChoice(HWND page, UiContext& c) {
    HWND list = GetDlgItem(page, ids::kDestinationList);
    const auto old = static_cast<int>(SendMessageW(list, CB_GETCURSEL, 0, 0));
    const std::u16string oldText = old >= 0 ? EntryText(list, old) : std::u16string();
    FillDestinationList(page, c);
    int at = FindPrefix(list, oldText);
    if (at < 0) at = FindPrefix(list, BeforeLastParenthesis(oldText));
    if (at < 0) at = 0;
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
    if (EntryText(list, at) != oldText) DestinationChosen(page, c, at);
}

void CheckBoxes(HWND page, const UiContext& c) {
    const auto& p = c.settings.priv;
    CheckDlgButton(page, ids::kAvoidFullCheck, p.avoidFull ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(page, ids::kMailboxMonitorCheck, p.mailboxMonitor ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(page, ids::kStapleCheck, p.staple ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(page, ids::kJobOffsetCheck, p.jobOffset ? BST_CHECKED : BST_UNCHECKED);
}

void EnableControls(HWND page, const UiContext& c) {
    const auto& p = c.settings.priv;
    const bool editable = c.editable != 0;
    const bool trays = p.mailboxBins != 0;
    const bool manualFeed = (p.pendingRefresh & kManualFeedSource) != 0;
    const int dest = p.outputDestination;
    const bool list =
        editable && (trays || stores::HasFinisher(p)) && !PaperLocksDestination(c) && !manualFeed;
    Enable(page, ids::kDestinationLabel, list);
    Enable(page, ids::kDestinationList, list);
    Enable(page, ids::kAvoidFullCheck, editable && dest >= 1 && dest <= p.mailboxBins);
    Enable(page, ids::kMailboxMonitorCheck, editable && trays && !manualFeed);
    const bool family1 = (p.modelFlags & kModelFamilyMask) == 1;
    for (const int id : {ids::kStapleCheck, ids::kJobOffsetCheck}) {
        Enable(page, id, editable && dest == -3);
        // Family 1 has no finisher: the boxes are hidden, and so are their access keys.
        if (HWND box = GetDlgItem(page, id); box && family1) {
            ShowWindow(box, SW_HIDE);
            SuppressAccessKey(box);
        }
    }
    Enable(page, ids::kMailboxNumberLabel, editable && trays);
    Enable(page, ids::kMailboxNumberList, editable && trays);
    Enable(page, ids::kEditMailboxUsersButton, editable && trays && p.mailboxProtect > 0);
    for (const int id :
         {ids::kUserSettingLabel, ids::kUserSettingList, ids::kSaveUserSettingButton})
        Enable(page, id, editable && trays);
    const auto chosen = SendDlgItemMessageW(page, ids::kUserSettingList, CB_GETCURSEL, 0, 0);
    Enable(page, ids::kDeleteUserSettingButton, editable && trays && chosen > 0);
}

}  // namespace sheets::destination
