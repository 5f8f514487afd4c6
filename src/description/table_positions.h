// Feature and option positions for the packed constraint and order-dependency
// tables, from the references the entries hold.
#pragma once

#include <cstdint>

#include "description/model.h"

namespace description {

class TablePositions {
  public:
    // The description's features must be finalized; it must outlive this.
    explicit TablePositions(const PrinterDescription& d) : d_(d) {}

    // Position of the referenced feature in the packed list (-1 when absent), and of
    // its option (255 when no option is given, -1 when the feature has no such
    // option). Names not known as the entry was read are found through the
    // description's name index; a name copied into several entries (mirrored
    // constraints share theirs) is found once.
    void Find(const NameReference& feature, const NameReference& option, std::int16_t* fpos,
              std::int16_t* opos);

  private:
    // The record a reference names under the owner (null for features).
    const void* Resolve(const void* owner, const NameReference& r);

    struct Found {
        const char* name = nullptr;  // the reference's name text
        const void* owner = nullptr;
        const void* record = nullptr;
    };
    static constexpr std::size_t kFound = 64;

    const PrinterDescription& d_;
    Found found_[kFound];
};

}  // namespace description
