// The printer events the spooler sends a printer's driver module.
#pragma once

#include <string>

#include "platform/types.h"

namespace host {

// Sends a printer event (PRINTER_EVENT_...) to the printer's driver module as the
// spooler does; the module's answer. Throws Failure when the module cannot be had.
BOOL SendPrinterEvent(const std::string& printerName, int event);

}  // namespace host
