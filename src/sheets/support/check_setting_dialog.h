// The Check Setting dialog: the current document settings listed as text.
#pragma once

#include <string>

#include "core/ui_context.h"

namespace sheets {

// Shows the dialog over `owner` modally; nothing is changed. True when it was closed
// with OK.
bool ShowCheckSettingDialog(HWND owner, const core::UiContext& context);

// The listing of the context's settings, with the media type texts of its description.
std::u16string ListingOf(const core::UiContext& context);

}  // namespace sheets
