// The platform's device-capability queries, answered from the printer's description
// and from settings built and merged as a printer context builds them.
#pragma once

#include "settings/driver_devmode.h"

namespace entry {

// The answer to one capability, -1 when it is not answered or the work fails. List
// capabilities write into output when it is given and return their count.
LONG DeviceCapabilitiesOf(HANDLE printer, const WCHAR* deviceName, WORD capability, void* output,
                          const DEVMODEW* settings);

// Whether the input slot at position (from 0) exists on the model family with the
// installed options of the settings.
bool SlotAvailable(int position, const settings::PrivateDevmode& settings);

}  // namespace entry
