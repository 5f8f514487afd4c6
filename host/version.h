// The host program's version line.
#pragma once

#include <string>

namespace host {

// "ppdui VERSION (driver version N)": the program and the settings-record version
// of the driver it installs.
std::string VersionText();

}  // namespace host
