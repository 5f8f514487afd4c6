// UTF-8 and UTF-16, converted one way and the other: the one codec of the platform,
// used by the code-page calls and by the text helpers of platform/text.h.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

inline bool IsHighSurrogate(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
inline bool IsLowSurrogate(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

// Decodes UTF-8; an ill-formed sequence becomes one U+FFFD per maximal part that
// could begin a character. Returns false on the first one when strict.
bool DecodeUtf8(const unsigned char* s, std::size_t n, bool strict, std::u16string& out);

// Encodes UTF-16; an unpaired surrogate becomes U+FFFD. Returns false on the first
// one when strict.
bool EncodeUtf8(const char16_t* s, std::size_t n, bool strict, std::string& out);

}  // namespace platform
