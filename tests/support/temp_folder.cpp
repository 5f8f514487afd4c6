#include "temp_folder.h"

#include <stdlib.h>

#include <string>
#include <system_error>

namespace testing_support {

std::filesystem::path MakeTempFolder(const char* stem) {
    std::string tmpl = (std::filesystem::temp_directory_path() / stem).string() + "XXXXXX";
    if (!mkdtemp(tmpl.data())) return {};
    return tmpl;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace testing_support
