// Text in the machine's 8-bit code page (CP_ACP) and in UTF-16, through the
// platform's own conversion calls: the one pair the areas' 8-bit entry points use.
#pragma once

#include <string>
#include <string_view>

#include "platform/codepage.h"

namespace platform {

// Longer texts than a conversion call can count (2 GiB) convert to nothing.
inline constexpr std::size_t kLongestAnsiText = 0x7FFFFFFE;

inline std::u16string FromAnsi(std::string_view text) {
    if (text.empty() || text.size() > kLongestAnsiText) return {};
    const int n =
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (n <= 0) return {};
    std::u16string out(static_cast<std::size_t>(n), u'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
    return out;
}

inline std::string ToAnsi(std::u16string_view text) {
    if (text.empty() || text.size() > kLongestAnsiText) return {};
    const int n = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                      nullptr, 0, nullptr, nullptr);
    if (n <= 0) return {};
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(), n,
                        nullptr, nullptr);
    return out;
}

}  // namespace platform
