// The secure print password dialog (template 118): four digits, kept as a number in
// the settings. The password is shown only masked, in its own box.
#pragma once

#include "core/ui_context.h"

namespace sheets {

// IDOK after jobPassword took four typed digits; IDCANCEL leaves it unchanged.
INT_PTR ShowSecurePasswordDialog(HWND owner, core::UiContext& context);

}  // namespace sheets
