// Merging a caller's settings record into the current settings field by field.
#pragma once

#include "settings/adjust_settings.h"
#include "settings/description_facts.h"
#include "settings/driver_devmode.h"

namespace settings {

// Merges incoming into current, replacing invalid values by defaults, then adjusts
// current for the given application. Returns 1 on success (also for a null
// incoming), 0 when the records cannot be copied.
int MergeSettingsFrom(DriverDevmode& current, const DEVMODEW* incoming,
                      const DescriptionFacts& description, bool ownProcessor,
                      const ActiveApplication& application);

// The flip-type correction of the duplex flags for a public duplex value.
WORD CorrectDuplexFlip(WORD duplexFlags, SHORT dmDuplex, SHORT orientation, SHORT pagesPerSheet);

}  // namespace settings
