#include "demo_printer.h"

#include "temp_root.h"

namespace display_tests {

bool AddDemoPrinter(const std::filesystem::path& root, std::string* out) {
    return testing_support::RunHost(root, {"machine", "set", "admin", "yes"}, out) == 0 &&
           testing_support::RunHost(root,
                                    {"printer", "add", "Demo", "--ppd",
                                     std::string(PPDUI_SOURCE_DIR) + "/host/demo/CV7350.PPD"},
                                    out) == 0;
}

}  // namespace display_tests
