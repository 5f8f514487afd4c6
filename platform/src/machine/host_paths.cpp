#include "internal/root.h"
#include "platform/machine.h"

namespace ppdui {

std::u16string PlatformPathOf(const std::string& hostPath) {
    return platform::UnmapPath(hostPath);
}

}  // namespace ppdui
