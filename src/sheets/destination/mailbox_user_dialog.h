// Dialog 116 "User Setting": the mailbox users and their trays.
#pragma once

#include "core/ui_context.h"

namespace sheets {

// Edits the context's users table; true on OK (the table then holds the dialog's
// list), false on Cancel (nothing changed).
bool ShowMailboxUserDialog(HWND owner, core::UiContext& context);

}  // namespace sheets
