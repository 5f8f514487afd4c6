// The Destination sub-page's User Setting list: the port's own configuration and the
// named settings, chosen, saved under a name and deleted.
#include "platform/dialog.h"
#include "platform/text.h"
#include "resource_ids.h"
#include "settings/settings_text.h"
#include "sheets/common/combo_items.h"
#include "sheets/destination/destination_parts.h"
#include "sheets/destination/mailbox_user_dialog.h"
#include "sheets/destination/save_as_dialog.h"
#include "stores/mailbox_configurations.h"

using namespace core;

namespace sheets::destination {
namespace {

std::u16string PortName(const UiContext& c) {
    return std::u16string(settings::WideField(c.mailbox.portName));
}

std::u16string PrinterName(const UiContext& c) {
    return c.printerName ? std::u16string(ppdui::WideView(c.printerName)) : std::u16string();
}

HWND UserSettingList(HWND page) {
    return GetDlgItem(page, ids::kUserSettingList);
}

// Gives -1 (CB_ERR) when nothing is selected; each caller decides what that means.
int ChosenEntry(HWND page) {
    return static_cast<int>(SendMessageW(UserSettingList(page), CB_GETCURSEL, 0, 0));
}

// The name is read from the list itself, so this must be called while the entry is still there.
stores::ChosenSetting Chosen(HWND page, const UiContext& c, int entry) {
    return stores::ChosenSetting{entry, EntryText(UserSettingList(page), entry), PortName(c),
                                 PrinterName(c), c.mailbox.adminFlags};
}

// The choice is kept twice, in the private settings and in the context, and both must change
// together.
void Remember(UiContext& c, int entry) {
    c.settings.priv.userSettingIndex = static_cast<BYTE>(entry);
    c.userSettingEntry = static_cast<DWORD>(entry);
}

// Loads entry `entry` into the settings and the page; the trays count as stored.
void LoadUserSetting(HWND page, UiContext& c, int entry) {
    const std::u16string text = EntryText(UserSettingList(page), entry);
    // The configuration is read into the settings and the mailbox first, because the calls below
    // bring the page in line with them. The destination is selected only after its list has been
    // filled.
    stores::LoadConfiguration(stores::EntryLocation(entry, text, PortName(c)), PrinterName(c),
                              c.settings.priv, c.mailbox, c.heap);
    FillMailboxNumberList(page, c);
    FillDestinationList(page, c);
    SelectDestination(page, c);
    CheckBoxes(page, c);
    Remember(c, entry);
    RedrawPicture(page);
}

}  // namespace

// Rebuilds the list and selects the entry that matches predef. It loads no configuration and
// leaves priv.userSettingIndex alone; only the context's entry number is updated. CB_SETCURSEL
// sends no CBN_SELCHANGE, so the selection made here does not count as a choice by the user.
void FillUserSettingList(HWND page, UiContext& c, const std::u16string& predef) {
    HWND list = UserSettingList(page);
    SendMessageW(list, CB_RESETCONTENT, 0, 0);
    const std::vector<std::u16string> entries = stores::UserSettingEntries(PortName(c));
    for (std::size_t i = 0; i < entries.size(); ++i)
        AddComboEntry(list, entries[i], static_cast<LPARAM>(i));
    const int chosen = stores::PredefinedEntry(entries, predef);
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
    c.userSettingEntry = static_cast<DWORD>(chosen);
}

void UserSettingChosen(HWND page, UiContext& c) {
    const int entry = ChosenEntry(page);
    if (entry < 0) return;
    c.destinationChanged = 1;
    LoadUserSetting(page, c, entry);
    EnableControls(page, c);
    MarkChanged(page);
}

// With nothing selected it saves to entry 0, the port's own configuration, whereas
// UserSettingChosen and DeleteChosenSetting do nothing in that case.
void SaveChosenSetting(HWND page, UiContext& c, bool writeChoice) {
    int entry = ChosenEntry(page);
    if (entry < 0) entry = 0;
    stores::SaveUserSetting(Chosen(page, c, entry), c.settings.priv, c.mailbox, writeChoice);
}

// Until the box has been offered, each call sets adminFlags afresh: both bits with Shift, 0
// without. After one call with Shift, later calls keep the flags whether or not Shift is held,
// including the mode last left in the dialog.
void SaveUserSettingAs(HWND page, UiContext& c, bool shiftHeld) {
    DWORD& flags = c.mailbox.adminFlags;
    // Shift offers the administrators' box; once offered it stays for the page's life.
    if (!(flags & stores::kAdminOffered))
        flags = shiftHeld ? (stores::kAdminOffered | stores::kAdminMode) : 0;
    if (ShowSaveAsDialog(page, c)) {
        // The dialog has already selected the target entry in the page's list, so saving the
        // chosen setting writes under the new name.
        SaveChosenSetting(page, c, true);
        Remember(c, ChosenEntry(page) < 0 ? 0 : ChosenEntry(page));
        MarkChanged(page);
    }
    // Runs after Cancel too, since the dialog may have changed adminFlags even then.
    EnableControls(page, c);
}

void DeleteChosenSetting(HWND page, UiContext& c) {
    const int entry = ChosenEntry(page);
    // Entry 0 is the port's own configuration and cannot be deleted; -1 means nothing is selected.
    if (entry <= 0) return;
    // Must come before CB_DELETESTRING, because Chosen takes the setting's name from the list
    // entry.
    stores::DeleteUserSetting(Chosen(page, c, entry));
    HWND list = UserSettingList(page);
    SendMessageW(list, CB_DELETESTRING, static_cast<WPARAM>(entry), 0);
    SendMessageW(list, CB_SETCURSEL, 0, 0);
    c.destinationChanged = 1;
    // Selecting entry 0 by message raises no notification, so its configuration has to be loaded
    // explicitly. Otherwise the page would go on showing the deleted setting's values.
    LoadUserSetting(page, c, 0);
    EnableControls(page, c);
    MarkChanged(page);
}

void EditMailboxUsers(HWND page, UiContext& c) {
    c.destinationChanged = 1;
    if (!ShowMailboxUserDialog(page, c)) return;
    // After OK the context's users table holds the new list, so the destinations are rebuilt from
    // it while the current choice is kept.
    RefillDestinationKeepingChoice(page, c);
    RedrawPicture(page);
    MarkChanged(page);
}

}  // namespace sheets::destination
