// Machine settings as the platform's own calls need them.
#pragma once

#include <optional>

#include "platform/types.h"

namespace platform {

// The fixed local time set with the "clock" setting, or nothing for the real clock.
std::optional<SYSTEMTIME> FixedClock();

// Bumped whenever this process changes a machine setting, so that values cached
// from the settings (the code page) can notice.
unsigned SettingsGeneration();

}  // namespace platform
