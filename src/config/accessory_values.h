// The accessory values of the printer data store mirrored in the settings:
// installed options, memory and the tray records.
#pragma once

#include "settings/private_devmode.h"

namespace config {

void ReadAccessoryValues(HANDLE printer, settings::PrivateDevmode& p);
void WriteAccessoryValues(HANDLE printer, const settings::PrivateDevmode& p);

}  // namespace config
