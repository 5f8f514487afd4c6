/*
 * Reads, deletes and writes runs of numbered profile keys. Reading counts up from 0 and stops at
 * the first missing key, while deleting goes through the key names actually present and so reaches
 * keys behind a gap. Writing deletes first; without that, the tail of a longer old list would
 * still be read after a shorter one was stored.
 */
#include "stores/profile_lists.h"

#include <algorithm>

#include "config/profile_text.h"
#include "platform/text.h"

using namespace config;

namespace stores {
namespace {

// The default that tells a missing key: no stored value can be a lone control
// character, so a value such as "none" is an entry like any other.
constexpr char16_t kMissing[] = u"\x01";

// The key names of a section (empty when it has none).
std::vector<std::u16string> KeyNames(const std::u16string& file, const std::u16string& section) {
    // The buffer grows fourfold from 4096 up to 4194304 characters. Names that do not fit even
    // then give an empty list, and DeleteNumberedList removes nothing.
    for (DWORD size = 4096; size <= (1u << 22); size *= 4) {
        std::vector<WCHAR> buffer(size, u'\0');
        const DWORD n = GetPrivateProfileStringW(section.c_str(), nullptr, u"", buffer.data(), size,
                                                 file.c_str());
        // With a null key the call returns size - 2 when it had to cut the names, so that result
        // asks for a larger buffer.
        if (n + 2 >= size) continue;
        std::vector<std::u16string> names;
        for (DWORD at = 0; at < n && buffer[at];) {
            std::u16string name(buffer.data() + at);
            at += static_cast<DWORD>(name.size()) + 1;
            names.push_back(std::move(name));
        }
        return names;
    }
    return {};
}

bool IsNumberedKey(const std::u16string& key, const std::u16string& prefix) {
    // A bare prefix is not a numbered key: for "user", the key "user12" matches, while "user" and
    // "userName" do not.
    if (key.size() <= prefix.size()) return false;
    if (!ppdui::EqualsNoCase(std::u16string_view(key).substr(0, prefix.size()), prefix))
        return false;
    for (std::size_t i = prefix.size(); i < key.size(); ++i)
        if (key[i] < u'0' || key[i] > u'9') return false;
    return true;
}

}  // namespace

std::vector<std::u16string> ReadNumberedList(const std::u16string& file,
                                             const std::u16string& section,
                                             const std::u16string& prefix, DWORD chars) {
    std::vector<std::u16string> values;
    for (int i = 0; i < kMaxListEntries; ++i) {
        std::u16string value = ProfileText(file, section, prefix + DecimalText(i), kMissing, chars);
        if (value == kMissing) break;
        values.push_back(std::move(value));
    }
    return values;
}

void DeleteNumberedList(const std::u16string& file, const std::u16string& section,
                        const std::u16string& prefix) {
    for (const std::u16string& key : KeyNames(file, section))
        if (IsNumberedKey(key, prefix)) DeleteProfileKey(file, section, key);
}

void WriteNumberedList(const std::u16string& file, const std::u16string& section,
                       const std::u16string& prefix, const std::vector<std::u16string>& values) {
    DeleteNumberedList(file, section, prefix);
    const std::size_t count = std::min(values.size(), static_cast<std::size_t>(kMaxListEntries));
    for (std::size_t i = 0; i < count; ++i)
        WriteProfileText(file, section, prefix + DecimalText(static_cast<long>(i)), values[i]);
}

}  // namespace stores
