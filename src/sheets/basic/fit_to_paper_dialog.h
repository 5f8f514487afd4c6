// The Fit to Paper Size dialog: the output paper a document size that is printed
// only by fitting it (A3, Ledger, JIS B4) is fitted to.
#pragma once

#include "core/ui_context.h"

namespace sheets {

// Shows the dialog over `owner`. OK stores the chosen paper in `outputPaper` and
// returns true; Cancel changes nothing and returns false.
bool ShowFitToPaperDialog(HWND owner, core::UiContext& context);

}  // namespace sheets
