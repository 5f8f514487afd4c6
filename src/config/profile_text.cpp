/*
 * Wraps the Windows profile-file calls in UTF-16 strings and builds paths in the printer-driver
 * directory. Reads fall back to the caller's default, and the writers report success as a bool.
 * Numbers are written as decimal text through WriteProfileText. No state is kept, so each call
 * goes to the named file again.
 */
#include "config/profile_text.h"

#include <vector>

using namespace basics;

namespace config {

std::u16string ProfileText(const std::u16string& file, const std::u16string& section,
                           const std::u16string& key, const std::u16string& defaultText,
                           DWORD count) {
    std::vector<WCHAR> buffer(count + 1, u'\0');
    const DWORD n = GetPrivateProfileStringW(section.c_str(), key.c_str(), defaultText.c_str(),
                                             buffer.data(), count, file.c_str());
    // The call stores at most count - 1 characters plus a zero, so the default count of 512 yields
    // up to 511 characters; longer values are cut.
    return std::u16string(buffer.data(), n < count ? n : count);
}

int ProfileInt(const std::u16string& file, const std::u16string& section, const std::u16string& key,
               int defaultValue) {
    // The call returns an unsigned number; the cast brings a negative default such as -1 back
    // unchanged.
    return static_cast<int>(
        GetPrivateProfileIntW(section.c_str(), key.c_str(), defaultValue, file.c_str()));
}

bool WriteProfileText(const std::u16string& file, const std::u16string& section,
                      const std::u16string& key, const std::u16string& text) {
    return WritePrivateProfileStringW(section.c_str(), key.c_str(), text.c_str(), file.c_str()) !=
           0;
}

bool WriteProfileInt(const std::u16string& file, const std::u16string& section,
                     const std::u16string& key, int value) {
    return WriteProfileText(file, section, key, DecimalText(value));
}

bool DeleteProfileKey(const std::u16string& file, const std::u16string& section,
                      const std::u16string& key) {
    // A null value removes the key, whereas an empty text in WriteProfileText keeps the key with
    // an empty value.
    return WritePrivateProfileStringW(section.c_str(), key.c_str(), nullptr, file.c_str()) != 0;
}

void CopyProfileSection(const std::u16string& from, const std::u16string& to,
                        const std::u16string& section) {
    // Grow the buffer until the section fits (the call returns size - 2 when cut).
    for (DWORD size = 4096; size <= (1u << 22); size *= 4) {
        std::vector<WCHAR> buffer(size, u'\0');
        const DWORD n =
            GetPrivateProfileSectionW(section.c_str(), buffer.data(), size, from.c_str());
        // With 4096 characters a cut section returns 4094, and 4094 + 2 is not below 4096, so the
        // next round tries 16384. The last size tried is 4194304.
        if (n + 2 < size) {
            // The buffer already holds the zero-separated key=value list this call expects; it
            // replaces the section in the target file instead of merging into it.
            WritePrivateProfileSectionW(section.c_str(), buffer.data(), to.c_str());
            return;
        }
    }
}

std::u16string DriverDirectory() {
    WCHAR directory[MAX_PATH + 1] = {};
    DWORD needed = 0;
    // The size is in bytes and leaves out the last character, so the text stays zero-terminated.
    // Level 1 returns the path as a plain string.
    if (!GetPrinterDriverDirectoryW(nullptr, nullptr, 1, reinterpret_cast<LPBYTE>(directory),
                                    sizeof directory - sizeof(WCHAR), &needed)) {
        return {};
    }
    return std::u16string(directory);
}

std::u16string DriverSubfolderFile(std::u16string_view name) {
    std::u16string path = DriverDirectory();
    path += u"\\3\\";
    path += name;
    return path;
}

std::u16string DecimalText(long value) {
    const std::string digits = std::to_string(value);
    // Digits and the minus sign are ASCII, so widening each char gives the right UTF-16 text.
    return std::u16string(digits.begin(), digits.end());
}

}  // namespace config
