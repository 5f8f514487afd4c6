// Process-wide state of the module: its own instance and the module whose string
// table supplies the texts shown to the user.
#pragma once

#include <string>

#include "basics/platform_records.h"

namespace basics {

HINSTANCE ModuleHandle();
HINSTANCE ResourceModule();
void SetModuleHandles(HINSTANCE module, HINSTANCE resources);

// A string of the resource module by number; empty when it has none.
std::u16string LoadResourceText(UINT id);

}  // namespace basics
