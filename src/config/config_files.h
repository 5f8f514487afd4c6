// The configuration files the printer-wide code reads: the defaults data file in
// the system directory, the switch file and the detection result file (both looked
// up by bare name in the Windows directory).
#pragma once

#include <string>

#include "basics/platform_records.h"

namespace config {

inline constexpr WCHAR kDefaultsFileName[] = u"KP735def.dat";
inline constexpr WCHAR kSwitchFileName[] = u"KP735ini.dat";
inline constexpr WCHAR kDetectionResultFileName[] = u"opt_7350.ini";
inline constexpr WCHAR kDefaultsSection[] = u"Default Setting";

// "<system directory>\KP735def.dat".
std::u16string DefaultsFilePath();

// A number of the switch file.
UINT IniIntValue(const WCHAR* section, const WCHAR* key, INT defaultValue);
// Writes a text into the switch file.
BOOL IniWriteString(const WCHAR* section, const WCHAR* key, const WCHAR* text);
// Copies the detection result file's name into buffer (count characters).
void DetectionResultFileName(WCHAR* buffer, std::size_t count);

}  // namespace config
