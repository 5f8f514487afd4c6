// Feature and option positions for the packed constraint and order-dependency
// tables, from the references the entries hold.
#pragma once

#include <cstdint>

#include "description/model.h"

namespace description {

// Position of the referenced feature in the packed list (-1 when absent), and of its
// option (255 when no option is given, -1 when the feature has no such option).
// Names not known as the entry was read are found through the description's name
// index; the features must be finalized.
void FindTablePositions(const PrinterDescription& d, const NameReference& feature,
                        const NameReference& option, std::int16_t* fpos, std::int16_t* opos);

}  // namespace description
