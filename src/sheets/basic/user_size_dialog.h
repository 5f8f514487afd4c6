// The User Defined Size dialog (template 144): the width, length, unit and name of
// the user-defined paper, and the printer's saved sizes ("CstPaper").
#pragma once

#include "core/ui_context.h"

namespace sheets {

// Shows the dialog over `owner`, editing the user-defined size of the context's
// settings in place; true for OK. On Cancel the caller's copy of the four fields
// must be put back (OpenUserSizeDialog does both).
bool ShowUserSizeDialog(HWND owner, core::UiContext& context);

// Keeps the user-defined size fields, shows the dialog and puts them back unless it
// ends with OK.
bool OpenUserSizeDialog(HWND owner, core::UiContext& context);

}  // namespace sheets
