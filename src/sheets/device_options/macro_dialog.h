// The macro settings dialog (template 109), opened from the Macro group of the
// Device Options sub-page.
#pragma once

#include "core/ui_context.h"

namespace sheets {

// Shows the dialog over `owner`; IDOK or IDCANCEL. The caller keeps a copy of the
// macro fields of the settings and puts it back on Cancel.
INT_PTR ShowMacroDialog(HWND owner, core::UiContext& context);

}  // namespace sheets
