// The parts of the Accessories page shared by its files: the option and source
// lists, the memory controls and the enabling of the page's controls.
#pragma once

#include "core/ui_context.h"
#include "platform/window.h"

namespace sheets::accessories {

// The names block of the option lists, made at page start and freed with the page.
void CreateOptionNames(core::UiContext& c);
void FreeOptionNames(core::UiContext& c);

// Rebuilds the Available and Installed lists from the installed options (lower trays
// counted from the top, the tower-feeder rule, bits never offered cleared).
void FillOptionLists(HWND page, core::UiContext& c);
// The paper-source list: one line per installed tray, the first one selected.
void FillSourceList(HWND page, const core::UiContext& c);
// The tab stops of the paper-source list's columns.
void SetSourceTabStops(HWND page, const core::UiContext& c);
// Each list enabled while it has items, Add and Remove while their list has a
// selection; the focus leaves a control that becomes disabled.
void UpdateListButtons(HWND page, const core::UiContext& c);

// The memory edit and spin.
void ShowMemory(HWND page, const core::UiContext& c);
void MemorySpun(HWND page, core::UiContext& c, bool up);
void MemoryEdited(HWND page, core::UiContext& c, WORD code);

// Tells the sheet that the page changed something.
void ShowChange(HWND page);

}  // namespace sheets::accessories
