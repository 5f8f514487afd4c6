// The document sheet: the common component's page-building callback for the four
// document pages, and the prompting path of the document-properties calls.
#pragma once

#include "core/ui_context.h"
#include "platform/printer_driver_ui.h"
#include "platform/propsheet.h"

namespace sheets {

// Driven by the reason in `info`: 0 start, 1 information header, 2 destroy,
// 3 result. 1 for success, -1 for failure. Without `info` the call is the
// no-dialog document-properties request of the header in lParam.
LONG DocumentPropertySheets(PPROPSHEETUI_INFO info, LPARAM lParam);

// The result step for a sheet confirmed with OK in update or copy mode: accessory
// values to the printer, the scale rule, finalising, the companion exchanges and the
// copy into the caller's record.
void ApplyDocumentResult(core::UiContext& context, const DOCUMENTPROPERTYHEADER& header);

// Document properties as an application asks for them: with DM_PROMPT the sheet is
// shown and its result returned (positive OK, 0 Cancel, negative failure); without
// it the settings are handed out without a dialog.
LONG PromptDocumentProperties(HWND owner, HANDLE printer, WCHAR* deviceName, DEVMODEW* output,
                              DEVMODEW* input, DWORD mode);

}  // namespace sheets
