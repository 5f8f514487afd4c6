// The driver's own print processor, installed and selected for a printer.
#pragma once

#include "platform/types.h"

namespace events {

inline constexpr char kProcessorName[] = "KvPrint";
inline constexpr char kProcessorFile[] = "KVPP2KA.DLL";

// Adds "KvPrint" to the machine when it is missing and makes it the printer's print
// processor. Returns 0 or the platform error.
DWORD InstallPrintProcessor(HANDLE printer);

}  // namespace events
