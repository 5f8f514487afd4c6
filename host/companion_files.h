// The printer family's companion programs (the stand-ins built beside the host),
// installed where the driver looks for them.
#pragma once

#include <string>
#include <vector>

namespace host {

// The folder registered as the status monitor's ("App Paths" of "Plover.exe").
inline constexpr char16_t kMonitorFolder[] = u"C:\\Program Files\\Plover";

// Copies every companion found beside the host program into its place and registers
// the status monitor's folder. Returns the platform paths installed. Throws Failure
// when a copy or the registration fails.
std::vector<std::u16string> InstallCompanions();

}  // namespace host
