#include "sheets/destination/mailbox_user_dialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "basics/resource_texts.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/text.h"
#include "resource_ids.h"
#include "sheets/common/combo_items.h"
#include "sheets/common/dialog_placement.h"
#include "sheets/common/module_dialog.h"
#include "sheets/common/page_frame.h"
#include "sheets/destination/destination_parts.h"
#include "sheets/destination/mailbox_names.h"
#include "stores/mailbox_users.h"

using namespace core;

namespace sheets {
namespace {

constexpr int kMaxUserName = 25;
constexpr int kMinTabStopChars = 12;

UiContext* ContextOf(HWND dialog) {
    return reinterpret_cast<UiContext*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

std::u16string ListText(HWND list, int entry) {
    const auto length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(entry), 0);
    if (length < 0) return {};
    std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
    const auto copied = SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(entry),
                                     reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return text;
}

int Count(HWND list) {
    return static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
}

int TextWidth(HWND control, const std::u16string& text) {
    HDC dc = GetDC(control);
    HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return size.cx;
}

// The tab stop behind the widest name (in dialog units, at least 12 characters);
// a wider list scrolls sideways.
void SetTabStop(HWND list) {
    const int base = LOWORD(GetDialogBaseUnits());
    int widest = 0, widestEntry = 0;
    for (int i = 0; i < Count(list); ++i) {
        const std::u16string text = ListText(list, i);
        widest = std::max(widest, TextWidth(list, text.substr(0, text.find(u'\t'))));
        widestEntry = std::max(widestEntry, TextWidth(list, text));
    }
    const int stop = base > 0 ? widest * 4 / base : 0;
    int tab = kMinTabStopChars * base;
    if (stop > tab) {
        tab = stop;
        SendMessageW(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widestEntry), 0);
    }
    SendMessageW(list, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tab));
}

void AddUserEntry(HWND list, const std::u16string& text, WORD tray, int at = -1) {
    const UINT message = at < 0 ? LB_ADDSTRING : LB_INSERTSTRING;
    const auto entry = SendMessageW(list, message, static_cast<WPARAM>(at),
                                    reinterpret_cast<LPARAM>(text.c_str()));
    if (entry >= 0) SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(entry), tray);
}

void Start(HWND dialog, UiContext& c) {
    const auto& p = c.settings.priv;
    SendDlgItemMessageW(dialog, ids::kMailboxUserEdit, EM_LIMITTEXT, kMaxUserName, 0);
    HWND trays = GetDlgItem(dialog, ids::kMailboxTrayList);
    for (int tray = std::max<int>(p.mailboxProtect, 1); tray <= p.mailboxBins; ++tray)
        AddComboEntry(trays, destination::NumberText(ids::IDS_QV_TRAY_FORMAT, tray), tray);
    SendMessageW(trays, CB_SETCURSEL, 0, 0);
    HWND users = GetDlgItem(dialog, ids::kMailboxUserList);
    for (const auto& user : stores::UsersOf(c.mailbox))
        AddUserEntry(
            users, user.name + u"\t" + destination::NumberText(ids::IDS_QV_TRAY_FORMAT, user.tray),
            user.tray);
    SetTabStop(users);
    EnableWindow(GetDlgItem(dialog, ids::kAddMailboxUserButton), FALSE);
    EnableWindow(GetDlgItem(dialog, ids::kDeleteMailboxUserButton), FALSE);
}

// Adds the typed user with the chosen tray; an entry of the same name is replaced
// where it stands.
void AddUser(HWND dialog) {
    HWND edit = GetDlgItem(dialog, ids::kMailboxUserEdit);
    std::u16string name = WindowTextOf(edit);
    if (!ValidateMailboxName(dialog, name, kMaxUserName)) return;
    HWND trays = GetDlgItem(dialog, ids::kMailboxTrayList);
    const LPARAM tray = SelectedComboData(trays, -1);
    if (tray < 0) return;
    const std::u16string trayText =
        destination::EntryText(trays, static_cast<int>(SendMessageW(trays, CB_GETCURSEL, 0, 0)));
    HWND users = GetDlgItem(dialog, ids::kMailboxUserList);
    const std::u16string prefix = name + u"\t";
    int at = -1;
    for (int i = 0; i < Count(users) && at < 0; ++i) {
        const std::u16string text = ListText(users, i);
        if (text.size() >= prefix.size() &&
            ppdui::EqualsNoCase(std::u16string_view(text).substr(0, prefix.size()), prefix))
            at = i;
    }
    if (at >= 0) SendMessageW(users, LB_DELETESTRING, static_cast<WPARAM>(at), 0);
    AddUserEntry(users, prefix + trayText, static_cast<WORD>(tray), at);
    SetTabStop(users);
    SetWindowTextW(edit, u"");
    EnableWindow(GetDlgItem(dialog, ids::kAddMailboxUserButton), FALSE);
}

void DeleteUser(HWND dialog) {
    HWND users = GetDlgItem(dialog, ids::kMailboxUserList);
    const auto selected = SendMessageW(users, LB_GETCURSEL, 0, 0);
    if (selected >= 0) SendMessageW(users, LB_DELETESTRING, static_cast<WPARAM>(selected), 0);
    EnableWindow(GetDlgItem(dialog, ids::kDeleteMailboxUserButton), FALSE);
}

// The users table from the list: the name before the tab, the tray from the data.
void TakeUsers(HWND dialog, UiContext& c) {
    HWND users = GetDlgItem(dialog, ids::kMailboxUserList);
    std::vector<stores::UserEntry> entries;
    for (int i = 0; i < Count(users); ++i) {
        const std::u16string text = ListText(users, i);
        const std::size_t tab = text.find(u'\t');
        const auto data = SendMessageW(users, LB_GETITEMDATA, static_cast<WPARAM>(i), 0);
        entries.push_back(stores::UserEntry{
            text.substr(0, tab), static_cast<WORD>(tab == std::u16string::npos ? 1 : data)});
    }
    stores::SetUsers(c.mailbox, c.heap, entries);
}

INT_PTR CALLBACK MailboxUserProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        PlaceDialog(dialog);
        Start(dialog, *reinterpret_cast<UiContext*>(lParam));
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    UiContext* c = ContextOf(dialog);
    const WORD id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    switch (id) {
        case ids::kMailboxUserEdit:
            if (code == EN_CHANGE)
                EnableWindow(GetDlgItem(dialog, ids::kAddMailboxUserButton),
                             GetWindowTextLengthW(GetDlgItem(dialog, id)) > 0);
            return TRUE;
        case ids::kMailboxUserList:
            if (code == LBN_SELCHANGE)
                EnableWindow(GetDlgItem(dialog, ids::kDeleteMailboxUserButton),
                             SendDlgItemMessageW(dialog, id, LB_GETCURSEL, 0, 0) >= 0);
            return TRUE;
        case ids::kAddMailboxUserButton:
            if (code == BN_CLICKED) AddUser(dialog);
            return TRUE;
        case ids::kDeleteMailboxUserButton:
            if (code == BN_CLICKED) DeleteUser(dialog);
            return TRUE;
        case IDOK:
            if (c) TakeUsers(dialog, *c);
            EndDialog(dialog, IDOK);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
    }
    return FALSE;
}

}  // namespace

bool ShowMailboxUserDialog(HWND owner, UiContext& context) {
    return ShowModuleDialog(owner, context, ids::IDD_MAILBOX_USERS, MailboxUserProc,
                            reinterpret_cast<LPARAM>(&context)) == IDOK;
}

}  // namespace sheets
