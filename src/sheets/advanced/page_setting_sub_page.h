// What the Page Setting sub-page offers the Basic page's calls.
#pragma once

#include "core/ui_context.h"

namespace sheets {

// The document size's name above the preview.
void ShowDocumentSize(HWND page, const core::UiContext& context);

}  // namespace sheets
