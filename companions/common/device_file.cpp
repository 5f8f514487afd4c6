/*
 * Maps a printer name to its profile file and reads keys and values from such files.
 */
#include "device_file.h"

#include "platform/profile.h"
#include "platform/strings.h"

namespace companion {

// "A/B:1" becomes "C:\Devices\A_B_1.ini"; names differing only in replaced characters share a
// file.
std::u16string DeviceFilePath(std::u16string_view printerName) {
    std::u16string name(printerName);
    for (WCHAR& c : name)
        if (c < 0x20 || std::u16string_view(u"\\/:*?\"<>|").find(c) != std::u16string_view::npos)
            c = u'_';
    return std::u16string(kDeviceFolder) + u"\\" + name + u".ini";
}

std::vector<std::u16string> SectionKeys(const std::u16string& file, const WCHAR* section) {
    // A null key asks for all key names, each zero-terminated. The list ends at an empty name, so
    // a missing section yields no keys.
    std::vector<WCHAR> buffer(32768, u'\0');
    GetPrivateProfileStringW(section, nullptr, u"", buffer.data(), 32766, file.c_str());
    std::vector<std::u16string> keys;
    for (const WCHAR* k = buffer.data(); *k; k += lstrlenW(k) + 1)
        keys.emplace_back(k);
    return keys;
}

std::u16string SectionValue(const std::u16string& file, const WCHAR* section,
                            const std::u16string& key) {
    // Holds 1023 characters plus the terminator; longer values are cut.
    WCHAR text[1024] = {};
    GetPrivateProfileStringW(section, key.c_str(), u"", text, 1024, file.c_str());
    return text;
}

}  // namespace companion
