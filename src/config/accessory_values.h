// The accessory values of the printer data store mirrored in the settings:
// installed options, memory and the tray records.
#pragma once

#include "settings/private_devmode.h"

void ReadAccessoryValues(HANDLE printer, PrivateDevmode& p);
void WriteAccessoryValues(HANDLE printer, const PrivateDevmode& p);
