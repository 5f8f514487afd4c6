// The configuration files the printer-wide code reads: the defaults data file in
// the system directory, the switch file and the detection result file (both looked
// up by bare name in the Windows directory).
#pragma once

#include <string>

#include "basics/platform_records.h"

namespace config {

inline constexpr WCHAR kDefaultsFileName[] = u"KP735def.dat";
inline constexpr WCHAR kDetectionResultFileName[] = u"opt_7350.ini";
inline constexpr WCHAR kDefaultsSection[] = u"Default Setting";
inline constexpr WCHAR kSwitchFileName[] = u"KP735ini.dat";
inline constexpr WCHAR kSwitchSection[] = u"DADEV00I config";

// "<system directory>\KP735def.dat".
std::u16string DefaultsFilePath();

}  // namespace config
