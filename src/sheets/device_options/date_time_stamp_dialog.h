// The "Date & Time" dialog (template 119): the stamp's formats, font and colour,
// position and background, with a live preview. It edits the settings in place.
#pragma once

#include "core/ui_context.h"

namespace sheets {

// IDOK or IDCANCEL; the caller keeps copies of the four stamp fields and puts them
// back on Cancel.
INT_PTR ShowDateTimeStampDialog(HWND owner, core::UiContext& context);

}  // namespace sheets
