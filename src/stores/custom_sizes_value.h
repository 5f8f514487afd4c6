// The printer data value "CstPaper" that keeps a printer's saved user-defined sizes.
#pragma once

#include "platform/types.h"
#include "stores/custom_sizes.h"

namespace stores {

// Reads the value into `table` (its first 1120 bytes count; a larger value is read
// whole and cut, so that its first sixteen records still load). False, with an
// empty table, when the printer has no such value.
bool LoadCustomSizes(HANDLE printer, CustomSizeTable& table);

// Writes the table's text form with its terminator through the privileged writer.
bool StoreCustomSizes(HANDLE printer, const CustomSizeTable& table);

}  // namespace stores
