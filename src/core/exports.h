// The module's exported entry points, with C linkage.
#pragma once

#include "settings/platform_records.h"

#define PPDUI_EXPORT __attribute__((visibility("default")))

extern "C" {
PPDUI_EXPORT BOOL DllInitialize(HINSTANCE instance, DWORD reason, LPVOID reserved);
}
