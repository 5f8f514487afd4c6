// What the resource calls need of the loader.
#pragma once

#include "platform/types.h"

namespace platform {

// The handle of the main program (GetModuleHandleW(nullptr)).
HMODULE MainModule();
// The address of an exported symbol of exactly this module (not of a library it
// uses), or null.
const void* ModuleSymbol(HMODULE module, const char* name);

}  // namespace platform
