// Numbers of the dialogs, controls and strings the sheet bridge uses.
// TODO(ids): take these from the generated id table once it is in the tree.
#pragma once

#include "platform/types.h"

namespace sheets {

// Dialog templates.
inline constexpr WORD kAboutDialog = 143;  // also the printer information page
inline constexpr WORD kBasicDialog = 145;
inline constexpr WORD kAdvancedDialog = 146;
inline constexpr WORD kAccessoriesDialog = 147;
inline constexpr WORD kSupportDialog = 148;

// Tab texts of the four document pages.
inline constexpr UINT kBasicTitle = 591;
inline constexpr UINT kAdvancedTitle = 592;
inline constexpr UINT kAccessoriesTitle = 593;
inline constexpr UINT kSupportTitle = 594;

// Texts of the About box and information page.
inline constexpr UINT kVersionText = 4224;
inline constexpr UINT kMonthNamesBefore = 14006;  // + month (1-12) gives its short name

// Controls of the About box and information page.
inline constexpr int kDeviceNameText = 20;
inline constexpr int kVersionLine = 362;
inline constexpr int kDateLine = 526;
inline constexpr int kLogo = 527;

// The buttons each page template carries for itself.
inline constexpr int kFrameOk = 1;
inline constexpr int kFrameCancel = 2;
inline constexpr int kFrameHelp = 9;
inline constexpr int kAboutButton = 12;
inline constexpr int kDefaultButton = 16;

}  // namespace sheets
