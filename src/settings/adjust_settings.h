// The adjustment: derives the job ticket and the fields that depend on other
// fields from the settings region. Runs after every merge and before settings leave
// the driver.
#pragma once

#include "settings/driver_devmode.h"

namespace settings {

// What the adjustment needs to know about the application in front.
struct ActiveApplication {
    bool opusApp = false;  // its top window has the class "OpusApp"
    bool flwApp = false;   // its top window has the class "FLWApp"
};

// The adjustment for a given application.
void AdjustSettingsFor(DriverDevmode& current, const ActiveApplication& application);

// The adjustment for the application whose window is active now.
void AdjustSettings(DriverDevmode& current);

// Looks at the active window's top-level ancestor.
ActiveApplication FindActiveApplication();

}  // namespace settings
