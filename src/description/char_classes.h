// The class mask of every byte, which the statement grammar speaks of.
#pragma once

#include <array>
#include <cstdint>

namespace description {

constexpr std::uint8_t kClassText = 0x01;
constexpr std::uint8_t kClassKeyword = 0x02;
constexpr std::uint8_t kClassOption = 0x04;
constexpr std::uint8_t kClassTranslation = 0x08;
constexpr std::uint8_t kClassBlank = 0x10;
constexpr std::uint8_t kClassLineEnd = 0x20;
constexpr std::uint8_t kClassHexLetter = 0x40;
constexpr std::uint8_t kClassDigit = 0x80;

// The general fill comes first and the later assignments replace whole masks, so their order
// matters. Control bytes other than tab, CR and LF, and bytes from 0x7F up, stay 0 and belong to
// no class.
constexpr std::array<std::uint8_t, 256> MakeCharClasses() {
    std::array<std::uint8_t, 256> t{};
    for (int c = 0x21; c <= 0x7E; ++c)
        t[c] = 0x0F;
    t[':'] = 0x01;
    // 0x0B is text, keyword and translation (1 + 2 + 8): the slash lacks the option bit and so
    // ends an option name.
    t['/'] = 0x0B;
    t[' '] = 0x19;
    t['\t'] = 0x19;
    t['\r'] = 0x21;
    t['\n'] = 0x21;
    // Hex letters and digits keep the 0x0F of printable bytes and add their own bit.
    for (int c = 'A'; c <= 'F'; ++c)
        t[c] = 0x4F;
    for (int c = 'a'; c <= 'f'; ++c)
        t[c] = 0x4F;
    for (int c = '0'; c <= '9'; ++c)
        t[c] = 0x8F;
    return t;
}

inline constexpr std::array<std::uint8_t, 256> kCharClasses = MakeCharClasses();

inline std::uint8_t CharClass(unsigned char c) {
    return kCharClasses[c];
}
inline bool IsBlank(unsigned char c) {
    return c == ' ' || c == '\t';
}
inline bool IsLineEnd(unsigned char c) {
    return c == '\r' || c == '\n';
}

}  // namespace description
