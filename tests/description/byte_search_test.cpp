// The many-bytes-at-a-time searches of the scanner against the byte classes, for
// every byte value at every position of a vector, a word and the last bytes, and
// never past the end of the range.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "description/byte_search.h"
#include "description/char_classes.h"
#include "description/equal_bytes.h"

namespace {

using namespace description;

using SearchFn = std::function<const unsigned char*(const unsigned char*, const unsigned char*)>;

struct Kind {
    const char* name;
    SearchFn search;
    std::function<bool(unsigned char)> stops;
    unsigned char stopper = '\n';  // a byte that stops the search, placed after the one tested
};

const Kind kKinds[] = {
    {"line end", FindLineEnd, [](unsigned char c) { return c == '\r' || c == '\n'; }},
    {"unquoted end", FindUnquotedEnd,
     [](unsigned char c) { return c == '\r' || c == '\n' || c == '/'; }},
    {"blank", FindBlank, [](unsigned char c) { return c == ' ' || c == '\t'; }, ' '},
    {"NUL", FindNul, [](unsigned char c) { return c == 0; }, 0},
    {"unquoted end or NUL", FindUnquotedEndOrNul,
     [](unsigned char c) { return c == '\r' || c == '\n' || c == '/' || c == 0; }},
    // The name searches stop where the scanner's class table leaves the class.
    {"keyword", [](auto p, auto e) { return FindNameEnd(p, e, kClassKeyword); },
     [](unsigned char c) { return (CharClass(c) & kClassKeyword) == 0; }},
    {"option", [](auto p, auto e) { return FindNameEnd(p, e, kClassOption); },
     [](unsigned char c) { return (CharClass(c) & kClassOption) == 0; }},
    {"translation", [](auto p, auto e) { return FindNameEnd(p, e, kClassTranslation); },
     [](unsigned char c) { return (CharClass(c) & kClassTranslation) == 0; }},
};

TEST(ByteSearch, FindsTheFirstStoppingByteOfEveryValueAtEveryPosition) {
    constexpr std::size_t kLength = 27;  // sixteen bytes, a word and three last bytes
    for (const Kind& kind : kKinds) {
        for (int value = 0; value < 256; ++value) {
            const auto b = static_cast<unsigned char>(value);
            for (std::size_t at = 0; at < kLength; ++at) {
                // Filler that stops no search, the byte under test, then a byte that
                // stops the search after it.
                std::vector<unsigned char> bytes(kLength, 'a');
                bytes[at] = b;
                if (at + 1 < kLength) bytes[at + 1] = kind.stopper;
                const unsigned char* begin = bytes.data();
                const unsigned char* end = begin + kLength;
                std::size_t expected = kind.stops(b) ? at : std::min(at + 1, kLength);
                EXPECT_EQ(static_cast<std::size_t>(kind.search(begin, end) - begin), expected)
                    << kind.name << ", byte " << value << " at " << at;
            }
        }
    }
}

TEST(ByteSearch, NeverLooksPastTheEndOfTheRange) {
    for (const Kind& kind : kKinds) {
        for (std::size_t length = 0; length < 40; ++length) {
            // The range ends just before a byte that stops the search.
            std::vector<unsigned char> bytes(length + 1, 'a');
            bytes[length] = kind.stopper;
            const unsigned char* begin = bytes.data();
            const unsigned char* end = begin + length;
            EXPECT_EQ(kind.search(begin, end), end) << kind.name << ", length " << length;
            // A range starting at the end finds nothing.
            EXPECT_EQ(kind.search(end, end), end) << kind.name;
        }
    }
}

TEST(ByteSearch, EqualBytesTellsEveryDifferenceApart) {
    // Every length up to past three words, equal runs and runs that differ at each
    // position, read from buffers that end where the runs end.
    for (std::size_t n = 0; n <= 40; ++n) {
        std::vector<char> a(n), b(n);
        for (std::size_t i = 0; i < n; ++i)
            a[i] = b[i] = static_cast<char>('A' + i % 26);
        EXPECT_TRUE(EqualBytes(a.data(), b.data(), n)) << n;
        for (std::size_t at = 0; at < n; ++at) {
            b[at] ^= 0x20;
            EXPECT_FALSE(EqualBytes(a.data(), b.data(), n)) << n << " at " << at;
            b[at] ^= 0x20;
        }
    }
}

}  // namespace
