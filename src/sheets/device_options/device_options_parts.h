// The parts of the Device Options sub-page shared by its files: the function list,
// the groups' filling, showing and enabling, and the commands of each group.
#pragma once

#include <string>

#include "core/ui_context.h"
#include "platform/window.h"

namespace sheets::device {

// The item number of the list's selected entry (-1 with none).
int SelectedItem(HWND page);
// Fills the "Printer Function" list from the context's device functions and the
// settings' hiddenItems and selects currentDeviceFunction.
void FillFunctionList(HWND page, core::UiContext& c);
// After hiddenItems changed: adds and removes the service entries; when the chosen
// entry left, the first entry is chosen and its group shown.
void UpdateFunctionList(HWND page, core::UiContext& c);

// Fills every group from the settings (not the list).
void InitDeviceGroups(HWND page, core::UiContext& c);
// Hides every group, then shows and enables the item's group with its rules.
void ShowDeviceGroup(HWND page, int item, core::UiContext& c);
// The enabling rules of the item's group.
void EnableDeviceGroup(HWND page, int item, core::UiContext& c);

// Group fillers and commands. Commands return true when the control was theirs.
void FillSettingGroups(HWND page, core::UiContext& c);
bool SettingGroupCommand(HWND page, core::UiContext& c, WORD id, WORD code);
void EnableSettingGroup(HWND page, int item, const core::UiContext& c);

void FillSleepGroup(HWND page, core::UiContext& c);
void PlaceSleepRadios(HWND page, const core::UiContext& c);
bool SleepCommand(HWND page, core::UiContext& c, WORD id, WORD code);
bool SleepSpun(HWND page, core::UiContext& c, HWND spin);
bool SleepOffShown(const core::UiContext& c);

void FillDensityGroup(HWND page, const core::UiContext& c);
bool DensityCommand(HWND page, core::UiContext& c, WORD id, WORD code);
bool DensityScrolled(HWND page, core::UiContext& c, HWND bar, WORD code, int thumb);

void FillPageProtectGroup(HWND page, const core::UiContext& c);
void ShowPrinterMemory(HWND page, const core::UiContext& c);
bool PageProtectCommand(HWND page, core::UiContext& c, WORD id, WORD code);

void FillMacroGroup(HWND page, const core::UiContext& c);
bool MacroCommand(HWND page, core::UiContext& c, WORD id, WORD code);

// Job spooling.
void FillJobSpooling(HWND page, core::UiContext& c);
void EnableJobSpooling(HWND page, const core::UiContext& c);
bool JobSpoolingCommand(HWND page, core::UiContext& c, WORD id, WORD code);
// The pointer over the stored-jobs picture: hand cursor and capture; a click acts.
bool StoredJobsMouse(HWND page, core::UiContext& c, UINT message, POINT at);
// The name check on leave and apply: false after telling the user.
bool CheckSpoolNames(HWND page, const core::UiContext& c);
// The user and job name boxes refuse some characters and pasting.
void SubclassNameBoxes(HWND page);

// The hidden double-click gestures in the group area; true when handled.
bool GroupAreaDoubleClick(HWND page, core::UiContext& c, WPARAM keys, POINT at);

// The text shown for an option keyword of the description (the keyword itself when
// the display-name table has none).
std::u16string OptionKeywordText(const char* keyword);

// Tells the sheet that the sub-page changed something.
void MarkChanged(HWND page);

}  // namespace sheets::device
