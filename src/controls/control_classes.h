// The module's own window classes, registered once per process when the module
// attaches and unregistered when it detaches.
#pragma once

#include "platform/window.h"

namespace controls {

// Registers "ZLhUD_1" and "ZLhUD_3" as global classes of `instance` and records the
// standard procedures of the subclassed classes. Returns false when a class could
// not be registered.
bool RegisterControlClasses(HINSTANCE instance);
void UnregisterControlClasses(HINSTANCE instance);

}  // namespace controls
