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

UINT IniIntValue(const WCHAR* section, const WCHAR* key, INT defaultValue) {
    return GetPrivateProfileIntW(section, key, defaultValue, kSwitchFileName);
}

BOOL IniWriteString(const WCHAR* section, const WCHAR* key, const WCHAR* text) {
    return WritePrivateProfileStringW(section, key, text, kSwitchFileName);
}

void DetectionResultFileName(WCHAR* buffer, std::size_t count) {
    SetWideField(buffer, count, kDetectionResultFileName);
}

}  // namespace config
