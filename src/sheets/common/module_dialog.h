// The module's dialogs shown over a page: from the resources the context's texts
// come from (the resource module when the context names none).
#pragma once

#include "core/ui_context.h"
#include "platform/dialog.h"

namespace sheets {

HINSTANCE DialogResources(const core::UiContext& context);

// DialogBoxParamW of dialog template `dialog` of those resources.
INT_PTR ShowModuleDialog(HWND owner, const core::UiContext& context, int dialog, DLGPROC proc,
                         LPARAM param);

}  // namespace sheets
