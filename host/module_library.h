// The module as a spooler or an application reaches it: the printer's configuration
// module, loaded from the driver directory by the platform's loader, and its
// exported entry points.
#pragma once

#include <string>

#include "command.h"
#include "platform/modules.h"
#include "platform/spooler.h"

namespace host {

class ModuleLibrary {
  public:
    // Loads the configuration module of the open printer; throws Failure when the
    // printer has none or it cannot be loaded.
    explicit ModuleLibrary(HANDLE printer);
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    // The exported entry point; throws Failure when the module lacks it.
    template <typename F>
    F entry(const char* name) const {
        // Through a generic function pointer: the exported function has type F.
        return reinterpret_cast<F>(reinterpret_cast<void (*)()>(address(name)));
    }

  private:
    FARPROC address(const char* name) const;
    HMODULE module_ = nullptr;
};

}  // namespace host
