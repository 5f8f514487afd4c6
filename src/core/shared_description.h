// The process-wide description cache of the module.
#pragma once

#include <mutex>

#include "basics/platform_records.h"
#include "settings/description_facts.h"

namespace description {
struct PackedDescription;
}

namespace core {

// The description of the printer's PPD file from the shared cache; reuse 0 for the
// upgrade and installation, which must see the files as they are now.
description::PackedDescription* AcquireDescription(HANDLE printer, int reuse);
void ReleaseDescription(description::PackedDescription* description);

// A description taken from the shared cache for as long as the holder lives.
class HeldDescription {
  public:
    HeldDescription(HANDLE printer, int reuse) : d_(AcquireDescription(printer, reuse)) {}
    ~HeldDescription() {
        if (d_) ReleaseDescription(d_);
    }
    HeldDescription(const HeldDescription&) = delete;
    HeldDescription& operator=(const HeldDescription&) = delete;
    description::PackedDescription* get() const { return d_; }

  private:
    description::PackedDescription* d_;
};

// The cache lock, held by the driver upgrade around its work.
std::mutex& CacheLock();
// Process detach: empties the cache.
void ClearDescriptionCache();

// What the settings rules read from a description.
settings::DescriptionFacts ReadDescriptionFacts(const description::PackedDescription& description);
// The same, worked out once per description and kept with it for as long as the block
// lives; null only when memory is exhausted.
const settings::DescriptionFacts* DescriptionFactsOf(
    const description::PackedDescription& description);

}  // namespace core
