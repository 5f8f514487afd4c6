// Keeps the per-feature option selections in step with the public fields.
#pragma once

#include "settings/driver_devmode.h"

namespace description {
struct PackedDescription;
}

namespace settings {

// Writes into featureOptions the positions of the options that correspond to the
// public fields named in fields.
void SyncFeatureOptions(DriverDevmode& settings, DWORD fields,
                        const description::PackedDescription& description);

}  // namespace settings
