#include "description/table_positions.h"

#include "description/name_index.h"
#include "description/packed_description.h"

namespace description {

const void* TablePositions::Resolve(const void* owner, const NameReference& r) {
    if (r.record) return r.record;
    const auto at = reinterpret_cast<std::uintptr_t>(r.name);
    Found& f = found_[(at >> 3 ^ at >> 9) % kFound];
    if (f.name != r.name || f.owner != owner)
        f = {r.name, owner, d_.names->Find(owner, r.name, r.length)};
    return f.record;
}

void TablePositions::Find(const NameReference& feature, const NameReference& option,
                          std::int16_t* fpos, std::int16_t* opos) {
    *fpos = -1;
    // An entry that names no option keeps 255 there even when its feature is
    // missing: only the feature position marks the entry void.
    *opos = option.given() ? -1 : kNoOptionPosition;
    if (!feature.given()) return;
    const auto* f = static_cast<const ParsedFeature*>(Resolve(nullptr, feature));
    if (!f) return;
    // Document features come first in the packed list, then the installable ones.
    const std::size_t position =
        f->installable ? std::size_t{d_.documentFeatureCount} + f->groupPosition : f->groupPosition;
    if (position > 32767) return;
    *fpos = static_cast<std::int16_t>(position);
    if (!option.given()) return;
    const auto* o = static_cast<const ParsedOption*>(Resolve(f, option));
    if (o && o->position <= 32767) *opos = static_cast<std::int16_t>(o->position);
}

}  // namespace description
