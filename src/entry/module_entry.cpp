// The module's entry routine: process-wide set-up and tear-down.
#include <string>

#include "basics/resource_texts.h"
#include "controls/control_classes.h"
#include "core/shared_description.h"
#include "entry/exports.h"

using namespace basics;
using namespace settings;
using namespace core;

namespace {

constexpr char16_t kResourceModule[] = u"KVLKP00B.DLL";

// The resource module beside the module: the own path cut after its last
// backslash (just the name when there is none after the first character).
std::u16string ResourceModulePath(const std::u16string& ownPath) {
    const std::size_t slash = ownPath.find_last_of(u'\\');
    if (slash == std::u16string::npos || slash == 0) {
        return kResourceModule;
    }
    return ownPath.substr(0, slash + 1) + kResourceModule;
}

void ProcessAttach(HINSTANCE instance) {
    HINSTANCE resources = nullptr;
    WCHAR own[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameW(instance, own, MAX_PATH);
    if (length > 0 && length < MAX_PATH) {
        // A reference that is never given back: the module stays loaded until the
        // process ends, whatever its callers do.
        LoadLibraryW(own);
        const std::u16string path = ResourceModulePath(std::u16string(own, length));
        resources = LoadLibraryW(path.c_str());
        if (!resources) {
            resources = instance;
        }
    }
    SetModuleHandles(instance, resources);
    ClearDescriptionCache();
    // The custom controls' window classes, and the standard procedures of the classes
    // whose controls report being touched.
    controls::RegisterControlClasses(instance);
}

void ProcessDetach() {
    HINSTANCE module = ModuleHandle();
    controls::UnregisterControlClasses(module);
    HINSTANCE resources = ResourceModule();
    if (resources && resources != module) {
        FreeLibrary(resources);
    }
    SetModuleHandles(nullptr, nullptr);
    ClearDescriptionCache();
}

}  // namespace

extern "C" PPDUI_EXPORT BOOL DllInitialize(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        ProcessAttach(instance);
    } else if (reason == DLL_PROCESS_DETACH) {
        ProcessDetach();
    }
    return TRUE;
}
