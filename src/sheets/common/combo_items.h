// Small operations on drop-down lists whose entries carry item data.
#pragma once

#include <string>

#include "platform/controls.h"
#include "platform/window.h"

namespace sheets {

// Appends an entry; returns its position (negative on failure).
int AddComboEntry(HWND list, const std::u16string& text, LPARAM data);
// The position of the first entry with item data `data`, -1 when none.
int FindComboData(HWND list, LPARAM data);
// Selects the entry with `data`, else the first one; returns the position chosen.
int SelectComboData(HWND list, LPARAM data);
// The item data of the selected entry, `fallback` when nothing is selected.
LPARAM SelectedComboData(HWND list, LPARAM fallback);
// Posts the list's selection-change notification to its parent, so that a
// selection made by the program runs the same path as one made by the user.
void PostComboChange(HWND list);

}  // namespace sheets
