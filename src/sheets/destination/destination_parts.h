// The parts of the Advanced page's Destination sub-page shared by its files: the
// lists, the enabling, the picture's click areas, the user settings and the apply
// step that tells the mailbox manager.
#pragma once

#include <string>

#include "core/ui_context.h"
#include "platform/window.h"

namespace sheets::destination {

// A string of the resource module with one number formatted into it ("%2d").
std::u16string NumberText(UINT id, int number);
// The text of a combo box entry.
std::u16string EntryText(HWND list, int entry);
// Tells the sheet that the page changed something.
void MarkChanged(HWND page);

// The mailbox number list (413): "None", then the mailbox counts; the entry of
// mailboxProtect selected.
void FillMailboxNumberList(HWND page, const core::UiContext& c);
// The Destination list (407): standard tray, finisher, stacker and sorter, the users
// of the mailbox trays, then the trays.
void FillDestinationList(HWND page, const core::UiContext& c);
// Selects the entry of outputDestination (and of the chosen user); a destination
// the list lacks becomes the standard tray.
void SelectDestination(HWND page, core::UiContext& c);
// The user chose entry `entry` of the Destination list (or the program did for them).
void DestinationChosen(HWND page, core::UiContext& c, int entry);
// Refills the Destination list and selects the entry that continues the old choice;
// a different entry is processed as a choice.
void RefillDestinationKeepingChoice(HWND page, core::UiContext& c);
// The boxes of 408, 409, 410 and 421 from the settings.
void CheckBoxes(HWND page, const core::UiContext& c);
// The enabling rules of the group (and Staple, Job Offset hidden on family 1).
void EnableControls(HWND page, const core::UiContext& c);
// Redraws the destination picture.
void RedrawPicture(HWND page);
// True while the Destination sub-page is the one showing.
bool Showing(const core::UiContext& c);

// Mouse over the picture (page client coordinates): the hand cursor and the
// capture over an area; a click chooses the area's destination. Both return whether
// the point was over an area.
bool PictureMouseMove(HWND page, const core::UiContext& c, POINT at);
bool PictureClick(HWND page, core::UiContext& c, POINT at);

// The User Setting list (417) with the entry "PreDef" names selected.
void FillUserSettingList(HWND page, core::UiContext& c, const std::u16string& predef);
// Commands of the user-setting controls (414, 417, 418, 419).
void EditMailboxUsers(HWND page, core::UiContext& c);
void UserSettingChosen(HWND page, core::UiContext& c);
void SaveUserSettingAs(HWND page, core::UiContext& c, bool shiftHeld);
void DeleteChosenSetting(HWND page, core::UiContext& c);
// Saves the page's configuration under the chosen User Setting entry.
void SaveChosenSetting(HWND page, core::UiContext& c, bool writeChoice);

// The apply step after the sheet's changes were applied: the configuration saved and
// the mailbox manager told, when the page changed the destination or switched the
// monitor on.
void ApplyMailboxSettings(HWND page, core::UiContext& c);

}  // namespace sheets::destination
