// The lists the document pages choose from, prepared once when the sheet starts.
#pragma once

#include "core/ui_context.h"

namespace sheets {

// Builds the paper, paper-source and resolution lists and the option numbers of the
// numeric features on the context's heap, in that order (the installed options are
// read again before the sources). A list whose memory cannot be had stays empty and
// the others are still built.
void PrepareChoiceLists(core::UiContext& context);

}  // namespace sheets
