// The Quick Print Setup group's "Setting": dialog 108 chooses the items the
// companion shows; a changed choice is stored for it and the companion told.
#pragma once

#include "core/ui_context.h"

namespace sheets {

// The mask after a click on the box of `bit`: a checked box is cleared unless it is
// the last one set.
DWORD ToggledQuickPrintItem(DWORD mask, DWORD bit);

// Dialog 108 on `mask`; IDOK with the chosen mask in `mask`, else IDCANCEL.
INT_PTR ShowQuickPrintItemsDialog(HWND owner, core::UiContext& context, DWORD& mask);

// Reads the printer's item mask, runs the dialog (not when the mask is 0) and stores
// a changed choice, then runs the companion rule.
void ChooseQuickPrintItems(HWND page, core::UiContext& context);

}  // namespace sheets
