// The process-wide description cache of the module.
#pragma once

#include <mutex>

#include "settings/description_facts.h"
#include "basics/platform_records.h"

namespace description {
struct PackedDescription;
}

namespace core {

// The description of the printer's PPD file from the shared cache; reuse 0 for the
// upgrade and installation, which must see the files as they are now.
description::PackedDescription* AcquireDescription(HANDLE printer, int reuse);
void ReleaseDescription(description::PackedDescription* description);

// The cache lock, held by the driver upgrade around its work.
std::mutex& CacheLock();
// Process detach: empties the cache.
void ClearDescriptionCache();

// What the settings rules read from a description.
settings::DescriptionFacts ReadDescriptionFacts(const description::PackedDescription& description);

}  // namespace core
