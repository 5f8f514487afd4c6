#include "description/table_positions.h"

#include "description/name_index.h"
#include "description/packed_description.h"

namespace description {

void FindTablePositions(const PrinterDescription& d, const NameReference& feature,
                        const NameReference& option, std::int16_t* fpos, std::int16_t* opos) {
    *fpos = -1;
    // An entry that names no option keeps 255 there even when its feature is
    // missing: only the feature position marks the entry void.
    *opos = option.given() ? -1 : kNoOptionPosition;
    const void* record = feature.record;
    if (!record && feature.name) record = d.names->Find(nullptr, feature.name, feature.length);
    const auto* f = static_cast<const ParsedFeature*>(record);
    if (!f) return;
    // Document features come first in the packed list, then the installable ones.
    const std::size_t position =
        f->installable ? std::size_t{d.documentFeatureCount} + f->groupPosition : f->groupPosition;
    if (position > 32767) return;
    *fpos = static_cast<std::int16_t>(position);
    if (!option.given()) return;
    record = option.record;
    if (!record) record = d.names->Find(f, option.name, option.length);
    const auto* o = static_cast<const ParsedOption*>(record);
    if (o && o->position <= 32767) *opos = static_cast<std::int16_t>(o->position);
}

}  // namespace description
