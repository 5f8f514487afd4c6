// Conversions between UTF-8 (the host's text) and UTF-16 (the platform's WCHAR
// strings). These are helpers of this platform, not calls of the platform it models.
#pragma once

#include <string>
#include <string_view>

#include "platform/types.h"

namespace ppdui {

std::u16string ToUtf16(std::string_view utf8);
std::string ToUtf8(std::u16string_view utf16);
// Length of a NUL-terminated wide string (0 for null).
std::size_t WideLength(const WCHAR* s);
inline std::u16string_view WideView(const WCHAR* s) {
    return s ? std::u16string_view(s, WideLength(s)) : std::u16string_view();
}
// Compares ignoring case the way the platform compares names (simple case folding
// of the Basic Multilingual Plane's Latin letters).
bool EqualsNoCase(std::u16string_view a, std::u16string_view b);
WCHAR FoldCase(WCHAR c);

}  // namespace ppdui
