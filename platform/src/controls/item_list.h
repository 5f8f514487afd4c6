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

// The item index a list message carries in its first parameter (-1 and other
// negative numbers stay negative).
int IndexArg(WPARAM wParam);
// Adds (LB_ADDSTRING, CB_ADDSTRING) or inserts at the index in `wParam` the text
// in `lParam`, or, for a list without strings, an item whose data is `lParam`.
// Returns the new index, or -1.
int AddFromMessage(ListState& list, bool insert, WPARAM wParam, LPARAM lParam, bool hasStrings,
                   bool sorted);
// The data of an item, or -1 for a bad index; SetItemData returns false for one.
LRESULT ItemData(const ListState& list, int index);
bool SetItemData(ListState& list, int index, LPARAM data);
// Sets an item height from a message's LOWORD(lParam): false unless 1 to 255.
bool SetItemHeight(int& height, LPARAM lParam);

}  // namespace platform::controls
