// Which way the printed sheet lies, and the duplex rules that follow from it: a
// landscape page one-up or a portrait page two-up puts the sheet on its side.
#pragma once

#include "settings/driver_devmode.h"

namespace settings {

enum class SheetLie { kUpright, kOnItsSide, kUnknown };

// kUnknown for an orientation that is neither portrait nor landscape.
SheetLie SheetLieOf(SHORT orientation, SHORT pagesPerSheet);
SheetLie SheetLieOf(const DriverDevmode& settings);

// The public duplex value the private duplex flags stand for: off is simplex; flip
// types 0-1 bind the long edge and 2-3 the short edge outright; 4-5 take the edge
// that is long on the sheet as it lies (simplex when that is unknown); other types
// are simplex.
SHORT DuplexModeFor(WORD duplexFlags, SHORT orientation, SHORT pagesPerSheet);
SHORT DuplexModeOf(const DriverDevmode& settings);

}  // namespace settings
