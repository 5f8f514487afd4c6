// The driver's own print processor, installed and selected for a printer.
#pragma once

#include "platform/types.h"

namespace events {

inline constexpr char16_t kProcessorFile[] = u"KVPP2KA.DLL";

// Adds the driver's own print processor to the machine when it is missing and makes it the
// printer's print processor. Returns 0 or the platform error.
DWORD InstallPrintProcessor(HANDLE printer);

}  // namespace events
