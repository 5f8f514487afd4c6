// The platform's fixed folders, as the module sees them.
#pragma once

namespace platform {

inline constexpr char16_t kWindowsDir[] = u"C:\\WINDOWS";
inline constexpr char16_t kSystemDir[] = u"C:\\WINDOWS\\System32";
// The printer-driver folder for an environment is this followed by the
// environment's folder name ("x64" for "Windows x64").
inline constexpr char16_t kDriversDir[] = u"C:\\WINDOWS\\System32\\spool\\drivers";

}  // namespace platform

namespace platform {

// The folder of temporary files (with its trailing backslash, as GetTempPathW gives it).
inline constexpr char16_t kTempDir[] = u"C:\\WINDOWS\\Temp\\";

}  // namespace platform
