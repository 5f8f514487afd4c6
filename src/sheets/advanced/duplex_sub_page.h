// The Duplex sub-page's rules that the frame and the Basic page's calls use.
#pragma once

#include "core/ui_context.h"

namespace sheets {

// The duplex unit can be used: a standard size (also as output paper) and a unit
// the printer has.
bool DuplexUnitUsable(const core::UiContext& context);

// The rule of a manual-feed source on a family-2 printer: standard output tray and
// manual duplex; then the group's enabling.
void ApplyManualFeedRule(HWND page, core::UiContext& context);

// The captions of the flip types for the sheet's shape (their keys suppressed while
// the Duplex sub-page is not showing).
void RenewFlipCaptions(HWND page, const core::UiContext& context);

}  // namespace sheets
