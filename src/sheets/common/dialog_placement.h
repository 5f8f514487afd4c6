// Where the modal dialogs of the pages open: over the widest window their owner
// lies in, centred across it and with two fifths of the free height above, kept on
// the screen.
#pragma once

#include "platform/window.h"

namespace sheets {

// The widest of `owner` and its ancestors (followed up to 31 levels; when that many
// are found, the owner's direct parent).
HWND WidestAncestor(HWND owner);

// Moves `dialog` over `over` (centred horizontally, two fifths of the free height
// above it), kept inside the screen.
void PlaceDialogOver(HWND dialog, HWND over);

// Both: the usual placement of a page's modal dialog at its start.
inline void PlaceDialog(HWND dialog) {
    PlaceDialogOver(dialog, WidestAncestor(GetParent(dialog)));
}

}  // namespace sheets
