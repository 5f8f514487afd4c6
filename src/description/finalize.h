// Finalization of a read description: the steps that run before packing, and the
// ones the packer applies while it sizes and copies the records.
#pragma once

#include <cstdint>

#include "description/model.h"

namespace description {

// Slot page-region rule, feature order and counts, the FreeVM floor and the
// custom page size switch.
void FinalizeBeforePacking(PrinterDescription& d);
// Brings both imageable areas of every PageSize option inside its sheet.
void ClampImageableAreas(PrinterDescription& d);
// The feature's default as stored in the packed block: the position of the default
// option, or for Resolution the default resolution in dots per inch.
std::uint32_t DefaultOptionValue(const ParsedFeature& f);
// The 0-based position of the option of that name, or -1.
long OptionPositionOf(const ParsedFeature& f, const char* name);

}  // namespace description
