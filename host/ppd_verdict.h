// Whether the driver reads a PPD file, and if not, why, in words an administrator
// can act on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

namespace host {

// Empty when the driver's reader reads the file's bytes into a description it can
// pack; otherwise the reason ("not a PPD file", "line 12: the translation of
// *PageSize A4 is 47 characters; at most 40 are read", ...).
std::string PpdRefusal(const std::vector<std::uint8_t>& bytes, const std::u16string& platformPath);

// Throws Failure naming the printer and the reason when the printer's PPD file is
// missing or refused, so that a command does not go on with answers of nothing.
void RequirePrinterDescription(HANDLE printer, const std::string& printerName);

}  // namespace host
