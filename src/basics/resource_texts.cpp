/*
 * Keeps two process-wide module handles in atomics and loads strings through the second one; until
 * SetModuleHandles has stored it, text lookups come back empty.
 */
#include "basics/resource_texts.h"

#include <atomic>

namespace basics {

namespace {

std::atomic<HINSTANCE> gModule{nullptr};
std::atomic<HINSTANCE> gResources{nullptr};

}  // namespace

HINSTANCE ModuleHandle() {
    return gModule.load();
}

HINSTANCE ResourceModule() {
    return gResources.load();
}

void SetModuleHandles(HINSTANCE module, HINSTANCE resources) {
    gModule.store(module);
    gResources.store(resources);
}

std::u16string LoadResourceText(UINT id) {
    HINSTANCE resources = ResourceModule();
    if (!resources) {
        return {};
    }
    // LoadStringW cuts a longer string to 255 characters plus the terminator.
    WCHAR text[256] = {};
    const int n = LoadStringW(resources, id, text, 256);
    return n > 0 ? std::u16string(text, static_cast<std::size_t>(n)) : std::u16string();
}

}  // namespace basics
