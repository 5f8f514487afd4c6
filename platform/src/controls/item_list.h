// The item list shared by the list box and the combo box: adding in order or
// sorted, finding by prefix or whole text (ignoring case, wrapping around after a
// start index), and item data.
#pragma once

#include "controls/control_state.h"

namespace platform::controls {

// Returns the index of the new item.
int AddItem(ListState& list, std::u16string text, bool sorted);
// Inserts at `index` (-1 = the end); returns the index or -1 when out of range.
int InsertItem(ListState& list, int index, std::u16string text);
// Removes an item; returns the count left or -1.
int DeleteItem(ListState& list, int index);
// Finds after `start` (-1 = from the first), wrapping; -1 when none.
int FindItem(const ListState& list, int start, std::u16string_view text, bool exact);
bool ValidIndex(const ListState& list, int index);
// Copies the item's text into `out` (unchecked size, as the platform does);
// returns its length or -1.
LRESULT CopyItemText(const ListState& list, int index, WCHAR* out);

}  // namespace platform::controls
