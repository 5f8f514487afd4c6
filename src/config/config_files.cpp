/*
 * Joins the system directory and the defaults file name; if the directory can't be fetched, the
 * path starts at the backslash.
 */
#include "config/config_files.h"

#include "settings/settings_text.h"

using namespace basics;
using namespace settings;

namespace config {

std::u16string DefaultsFilePath() {
    WCHAR directory[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(directory, MAX_PATH);
    std::u16string path(directory, length < MAX_PATH ? length : 0);
    path += u'\\';
    path += kDefaultsFileName;
    return path;
}

}  // namespace config
