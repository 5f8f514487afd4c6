// A printer's default settings record, as the spooler keeps one for every printer:
// asked of the driver through its conversion entry point, stored with the printer's
// level-2 information, read back and replaced.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "command.h"
#include "platform/spooler.h"

namespace host {

// The driver's default settings for the open printer `name` (driver-default
// conversion). Throws Failure when the module cannot give them.
std::vector<std::uint8_t> DriverDefaultSettings(HANDLE printer, const std::string& name);

// The printer's stored default record; empty when it has none.
std::vector<std::uint8_t> StoredPrinterDefaults(HANDLE printer);

// Makes `record` the printer's default; the handle needs administrative access.
// Throws Failure naming the printer when the spooler refuses it.
void StorePrinterDefaults(HANDLE printer, const std::string& name,
                          const std::vector<std::uint8_t>& record);

// ppdui printer defaults NAME [--in FILE] [--out FILE] [--json]
int PrinterDefaultsCommand(Args& args, bool json);

}  // namespace host
