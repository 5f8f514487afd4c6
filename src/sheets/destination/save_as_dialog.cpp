/*
 * Asks for a setting name and leaves the matching entry selected in the page's own list.
 * ShowSaveAsDialog places the page and the context in a SaveAs on its stack, and WM_INITDIALOG
 * puts that address in DWLP_USER, where later messages find it. The administrators' choice decides
 * which names FillNames offers and whether Accept adds the mark to the page's entry. No
 * configuration is written here: the caller saves under the entry left selected.
 */
#include "sheets/destination/save_as_dialog.h"

#include <string>

#include "basics/resource_texts.h"
#include "platform/dialog.h"
#include "resource_ids.h"
#include "sheets/common/combo_items.h"
#include "sheets/common/dialog_placement.h"
#include "sheets/common/module_dialog.h"
#include "sheets/destination/destination_parts.h"
#include "sheets/destination/mailbox_names.h"
#include "stores/mailbox_configurations.h"

using namespace core;

namespace sheets {
namespace {

constexpr int kMaxSettingName = 80;

// The context is held by reference, so a change to adminFlags outlives the dialog.
struct SaveAs {
    HWND page;
    UiContext& context;
};

// Null until WM_INITDIALOG has stored the pointer, so messages that arrive earlier must be turned
// away.
SaveAs* StateOf(HWND dialog) {
    return reinterpret_cast<SaveAs*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

// While the box is offered its live check state decides. Otherwise the bit kept in adminFlags is
// used, since the hidden box is not something the user can have set.
bool AdminMode(HWND dialog, const SaveAs& s) {
    if (s.context.mailbox.adminFlags & stores::kAdminOffered)
        return IsDlgButtonChecked(dialog, ids::kSaveAsAdministratorsCheck) == BST_CHECKED;
    return (s.context.mailbox.adminFlags & stores::kAdminMode) != 0;
}

// The names offered: the administrators' settings, or the port and this user's.
void FillNames(HWND dialog, const SaveAs& s) {
    HWND box = GetDlgItem(dialog, ids::kUserSettingNameBox);
    SendMessageW(box, CB_RESETCONTENT, 0, 0);
    const bool admin = AdminMode(dialog, s);
    // Entry 0 of the page's list is the port's own configuration. It is offered only for this
    // user, never in administrators' mode.
    if (!admin)
        AddComboEntry(box, destination::EntryText(GetDlgItem(s.page, ids::kUserSettingList), 0), 0);
    for (const std::u16string& name : stores::SettingNames(admin))
        AddComboEntry(box, name, 0);
    SendMessageW(box, CB_SETCURSEL, 0, 0);
}

// Changes only the kAdminMode bit, so kAdminOffered stays as it was. When the box is not offered,
// AdminMode returns that same bit and the flags come out unchanged.
void KeepBoxState(HWND dialog, SaveAs& s) {
    DWORD& flags = s.context.mailbox.adminFlags;
    flags = AdminMode(dialog, s) ? (flags | stores::kAdminMode) : (flags & ~stores::kAdminMode);
}

// The search starts at -1, meaning from the top. CB_FINDSTRINGEXACT compares whole strings but
// ignores case, so "Draft" also finds "DRAFT". Returns -1 when nothing matches.
int FindExact(HWND list, const std::u16string& text) {
    const auto at = SendMessageW(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                 reinterpret_cast<LPARAM>(text.c_str()));
    return at == CB_ERR ? -1 : static_cast<int>(at);
}

// Chooses the page's entry for the typed name: a new name is appended (with " *"
// for administrators), an offered one selects its entry.
bool Accept(HWND dialog, SaveAs& s) {
    HWND box = GetDlgItem(dialog, ids::kUserSettingNameBox);
    // The buffer holds 81 characters and the terminator, one more than the limit, so an overlong
    // text reaches the validation as overlong instead of being cut to 80.
    WCHAR typed[kMaxSettingName + 2] = {};
    GetWindowTextW(box, typed, kMaxSettingName + 2);
    std::u16string name = typed;
    if (!ValidateMailboxName(dialog, name, kMaxSettingName)) return false;
    // A name whose section the files use for something else would mix the two.
    const WCHAR* printer = s.context.printerName ? s.context.printerName : u"";
    if (stores::IsReservedSettingName(name, printer)) {
        ShowMailboxNameRule(dialog, kMaxSettingName);
        return false;
    }
    const bool admin = AdminMode(dialog, s);
    HWND pageList = GetDlgItem(s.page, ids::kUserSettingList);
    const std::u16string entryText = admin ? name + std::u16string(stores::kAdminMark) : name;
    int entry;
    // The two lists spell administrators' names differently: the box holds the plain name, the
    // page the name with the mark. The box is therefore searched for name and the page for
    // entryText. A name new to the box reuses an equal entry on the page, if there is one, before
    // appending another.
    if (FindExact(box, name) < 0) {
        AddComboEntry(box, name, 0);
        entry = FindExact(pageList, entryText);
        if (entry < 0) entry = AddComboEntry(pageList, entryText, 0);
    } else {
        // The port's own entry is offered by its text; an administrators' setting is
        // listed on the page with its mark.
        entry = FindExact(pageList, entryText);
    }
    SendMessageW(pageList, CB_SETCURSEL, static_cast<WPARAM>(entry < 0 ? 0 : entry), 0);
    return true;
}

INT_PTR CALLBACK SaveAsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        PlaceDialog(dialog);
        auto& s = *reinterpret_cast<SaveAs*>(lParam);
        SendDlgItemMessageW(dialog, ids::kUserSettingNameBox, CB_LIMITTEXT, kMaxSettingName, 0);
        const DWORD flags = s.context.mailbox.adminFlags;
        HWND adminBox = GetDlgItem(dialog, ids::kSaveAsAdministratorsCheck);
        // The check state must be set before FillNames runs, because AdminMode reads it from the
        // control when the box is offered.
        CheckDlgButton(dialog, ids::kSaveAsAdministratorsCheck,
                       (flags & stores::kAdminMode) ? BST_CHECKED : BST_UNCHECKED);
        ShowWindow(adminBox, (flags & stores::kAdminOffered) ? SW_SHOW : SW_HIDE);
        EnableWindow(adminBox, (flags & stores::kAdminOffered) ? TRUE : FALSE);
        FillNames(dialog, s);
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    SaveAs* s = StateOf(dialog);
    if (!s) return FALSE;
    switch (LOWORD(wParam)) {
        case ids::kSaveAsAdministratorsCheck:
            if (HIWORD(wParam) == BN_CLICKED) FillNames(dialog, *s);
            return TRUE;
        case IDOK:
            // A refused name leaves the dialog open for another try, with adminFlags not yet
            // touched.
            if (!Accept(dialog, *s)) return TRUE;
            KeepBoxState(dialog, *s);
            EndDialog(dialog, IDOK);
            return TRUE;
        case IDCANCEL:
            KeepBoxState(dialog, *s);
            EndDialog(dialog, IDCANCEL);
            return TRUE;
    }
    return FALSE;
}

}  // namespace

// The state may live on this stack frame because the call returns only after the dialog has ended.
// Results other than IDOK count as not accepted.
bool ShowSaveAsDialog(HWND page, UiContext& context) {
    SaveAs state{page, context};
    return ShowModuleDialog(page, context, ids::IDD_SAVE_USER_SETTING, SaveAsProc,
                            reinterpret_cast<LPARAM>(&state)) == IDOK;
}

}  // namespace sheets
