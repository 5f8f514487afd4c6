// The printer the display tests open the sheet of.
#pragma once

#include <filesystem>
#include <string>

namespace display_tests {

// Adds the demo printer to a fresh machine (the host run as its administrator); false,
// with the host's output in `out`, when it cannot.
bool AddDemoPrinter(const std::filesystem::path& root, std::string* out);

}  // namespace display_tests
