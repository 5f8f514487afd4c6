// Searches over a byte range [p, end) that test sixteen bytes at a time where the
// processor has 16-byte vectors (SSE2), then eight bytes at a time. Each returns the
// first byte that ends it, or `end`; no byte at or past `end` is read.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#define PPDUI_BYTE_SEARCH_SSE2 1
#endif

#include "description/char_classes.h"

namespace description {
namespace byte_search {

constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kLows = 0x7F7F7F7F7F7F7F7Full;
constexpr std::uint64_t kHighs = 0x8080808080808080ull;

inline std::uint64_t Load(const unsigned char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The marks below set the high bit of each byte they select, and of no other
// byte: the sums never carry from one byte into the next.

// Bytes below `n` (1 to 0x80).
inline std::uint64_t Below(std::uint64_t v, unsigned n) {
    return ~(((v & kLows) + kOnes * (0x80 - n)) | v) & kHighs;
}
// Bytes equal to `b`.
inline std::uint64_t Equal(std::uint64_t v, unsigned char b) {
    std::uint64_t x = v ^ (kOnes * b);
    return ~(((x & kLows) + kLows) | x) & kHighs;
}
// Bytes 0x7F and above.
inline std::uint64_t NotAscii(std::uint64_t v) {
    return (v | Equal(v, 0x7F)) & kHighs;
}

#ifdef PPDUI_BYTE_SEARCH_SSE2
// The 16-byte marks: all ones in each byte they select.
using Vector = __m128i;
inline Vector Splat(char b) {
    return _mm_set1_epi8(b);
}
inline Vector Is(Vector v, char b) {
    return _mm_cmpeq_epi8(v, Splat(b));
}
// Bytes below `n` (1 to 0x80) or 0x80 and above: the signed comparison counts the
// high half as negative.
inline Vector BelowOrHigh(Vector v, char n) {
    return _mm_cmplt_epi8(v, Splat(n));
}
#endif

// The first byte from `p` that `wide` selects in sixteen bytes (where there are
// vectors), `marks` in a word, or `ends` alone, for the last bytes.
template <typename Wide, typename Marks, typename Ends>
inline const unsigned char* Search(const unsigned char* p, const unsigned char* end,
                                   [[maybe_unused]] Wide wide, Marks marks, Ends ends) {
#ifdef PPDUI_BYTE_SEARCH_SSE2
    while (end - p >= 16) {
        const Vector v = _mm_loadu_si128(reinterpret_cast<const Vector*>(p));
        if (const unsigned m = static_cast<unsigned>(_mm_movemask_epi8(wide(v))))
            return p + std::countr_zero(m);
        p += 16;
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        while (end - p >= 8) {
            std::uint64_t m = marks(Load(p));
            if (m) return p + std::countr_zero(m) / 8;
            p += 8;
        }
    }
    while (p < end && !ends(*p))
        ++p;
    return p;
}

}  // namespace byte_search

// The first CR or LF.
inline const unsigned char* FindLineEnd(const unsigned char* p, const unsigned char* end) {
    using namespace byte_search;
    return Search(
        p, end, [](auto v) { return _mm_or_si128(Is(v, '\r'), Is(v, '\n')); },
        [](std::uint64_t v) { return Equal(v, '\r') | Equal(v, '\n'); },
        [](unsigned char c) { return IsLineEnd(c); });
}

// The first CR, LF or slash: the end of an unquoted value.
inline const unsigned char* FindUnquotedEnd(const unsigned char* p, const unsigned char* end) {
    using namespace byte_search;
    return Search(
        p, end,
        [](auto v) { return _mm_or_si128(_mm_or_si128(Is(v, '\r'), Is(v, '\n')), Is(v, '/')); },
        [](std::uint64_t v) { return Equal(v, '\r') | Equal(v, '\n') | Equal(v, '/'); },
        [](unsigned char c) { return IsLineEnd(c) || c == '/'; });
}

// The first CR, LF, slash or NUL: the end of an unquoted value, or the NUL that
// cuts it short.
inline const unsigned char* FindUnquotedEndOrNul(const unsigned char* p, const unsigned char* end) {
    using namespace byte_search;
    return Search(
        p, end,
        [](auto v) {
            return _mm_or_si128(_mm_or_si128(Is(v, '\r'), Is(v, '\n')),
                                _mm_or_si128(Is(v, '/'), Is(v, 0)));
        },
        [](std::uint64_t v) {
            return Equal(v, '\r') | Equal(v, '\n') | Equal(v, '/') | Equal(v, 0);
        },
        [](unsigned char c) { return IsLineEnd(c) || c == '/' || c == 0; });
}

// The first blank (space or tab).
inline const unsigned char* FindBlank(const unsigned char* p, const unsigned char* end) {
    using namespace byte_search;
    return Search(
        p, end, [](auto v) { return _mm_or_si128(Is(v, ' '), Is(v, '\t')); },
        [](std::uint64_t v) { return Equal(v, ' ') | Equal(v, '\t'); },
        [](unsigned char c) { return IsBlank(c); });
}

// The first NUL.
inline const unsigned char* FindNul(const unsigned char* p, const unsigned char* end) {
    using namespace byte_search;
    return Search(
        p, end, [](auto v) { return Is(v, 0); }, [](std::uint64_t v) { return Equal(v, 0); },
        [](unsigned char c) { return c == 0; });
}

// The first byte outside the byte class `Name` (kClassKeyword, kClassOption or
// kClassTranslation). Keyword bytes are the printable ones but the colon; option
// bytes are keyword bytes but the slash; translation bytes add the blanks.
template <std::uint8_t Name>
inline const unsigned char* FindNameEndOf(const unsigned char* p, const unsigned char* end) {
    using namespace byte_search;
    auto ends = [](unsigned char c) { return (CharClass(c) & Name) == 0; };
    if constexpr (Name == kClassTranslation)
        return Search(
            p, end,
            [](auto v) {
                return _mm_or_si128(_mm_andnot_si128(Is(v, '\t'), BelowOrHigh(v, 0x20)),
                                    _mm_or_si128(Is(v, 0x7F), Is(v, ':')));
            },
            [](std::uint64_t v) {
                return (Below(v, 0x20) & ~Equal(v, '\t')) | NotAscii(v) | Equal(v, ':');
            },
            ends);
    else if constexpr (Name == kClassOption)
        return Search(
            p, end,
            [](auto v) {
                return _mm_or_si128(_mm_or_si128(BelowOrHigh(v, 0x21), Is(v, 0x7F)),
                                    _mm_or_si128(Is(v, ':'), Is(v, '/')));
            },
            [](std::uint64_t v) {
                return Below(v, 0x21) | NotAscii(v) | Equal(v, ':') | Equal(v, '/');
            },
            ends);
    else
        return Search(
            p, end,
            [](auto v) {
                return _mm_or_si128(_mm_or_si128(BelowOrHigh(v, 0x21), Is(v, 0x7F)), Is(v, ':'));
            },
            [](std::uint64_t v) { return Below(v, 0x21) | NotAscii(v) | Equal(v, ':'); }, ends);
}

// The same for a class chosen at run time.
inline const unsigned char* FindNameEnd(const unsigned char* p, const unsigned char* end,
                                        std::uint8_t name) {
    if (name == kClassTranslation) return FindNameEndOf<kClassTranslation>(p, end);
    if (name == kClassOption) return FindNameEndOf<kClassOption>(p, end);
    return FindNameEndOf<kClassKeyword>(p, end);
}

}  // namespace description
