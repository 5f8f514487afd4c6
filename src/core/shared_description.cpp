/*
 * Binds one process-wide cache to the functions that load, free and name packed descriptions. A
 * printer handle is first resolved to its data file path, and the cache works by that path alone,
 * so printers with the same data file can share a block.
 */
#include "core/shared_description.h"

#include "config/spooler_info.h"
#include "core/description_cache.h"
#include "description/load_description.h"
#include "description/packed_description.h"

using namespace basics;
using namespace description;
using namespace settings;
using namespace config;

namespace core {

namespace {

PackedDescription* Load(const WCHAR* ppdPath) {
    return description::LoadDescription(ppdPath);
}

// The static is built on the first call, and the language makes that first construction
// thread-safe.
BasicDescriptionCache<PackedDescription>& Cache() {
    static BasicDescriptionCache<PackedDescription> cache{
        {Load, description::FreeDescription, description::PpdPath}};
    return cache;
}

}  // namespace

PackedDescription* AcquireDescription(HANDLE printer, int reuse) {
    auto driver = GetDriverInfo2(printer);
    // Without a data file path the cache is not touched and its lock is not taken.
    if (!driver || !driver->pDataFile) {
        return nullptr;
    }
    return Cache().Acquire(driver->pDataFile, reuse);
}

void ReleaseDescription(PackedDescription* description) {
    Cache().Release(description);
}

std::mutex& CacheLock() {
    return Cache().lock();
}

void ClearDescriptionCache() {
    Cache().Clear();
}

}  // namespace core
