// What the document and printer sheets answer alike to the common component.
#pragma once

#include "core/ui_context.h"

namespace sheets {

// Fills the sheet's information header (flags, title, icon) that `lParam` points
// to; -1 without a header, else 1.
LONG FillSheetHeader(LPARAM lParam, const WCHAR* title);

// The sheet is closing: its context goes; 1.
LONG DestroySheetContext(PPROPSHEETUI_INFO info, core::UiContext* context);

}  // namespace sheets
