// The platform's fixed folders, as the module sees them, and the parts of a
// platform path name.
#pragma once

#include <string_view>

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

// The file name of a path: what follows its last backslash or slash.
inline std::u16string_view FileNamePart(std::u16string_view path) {
    const auto slash = path.find_last_of(u"\\/");
    return slash == std::u16string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace platform
