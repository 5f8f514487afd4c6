// The open job of a printer handle, as the handle's owner ends it.
#pragma once

#include "spooler/handles.h"

namespace platform::spooler {

// Ends the handle's open job: kept as a finished job, or removed when `keep` is false.
bool FinishJob(PrinterHandle& h, bool keep);

}  // namespace platform::spooler
