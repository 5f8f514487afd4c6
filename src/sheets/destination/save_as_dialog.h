// Dialog 117 "Save As": the name to save the Destination sub-page's configuration
// under, for this user or (when offered) for administrators.
#pragma once

#include "core/ui_context.h"

namespace sheets {

// On OK the page's User Setting list has the entry to save to selected (a new name
// is appended to it) and true is returned. OK and Cancel both keep the state of the
// administrators' box in the context's mailbox adminFlags.
bool ShowSaveAsDialog(HWND page, core::UiContext& context);

}  // namespace sheets
