#include "version.h"

#include "settings/driver_devmode.h"

namespace host {

std::string VersionText() {
    return std::string("ppdui 0.1.0 (driver version ") + std::to_string(settings::kDriverVersion) +
           ")";
}

}  // namespace host
