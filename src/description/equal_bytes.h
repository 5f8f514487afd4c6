// Whether two byte runs of the same length are equal, by a few word loads rather
// than a library call: names and keywords are short, and most differ early or are
// equal. No byte at or past either run's end is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace description {

inline bool EqualBytes(const char* a, const char* b, std::size_t n) {
    auto load8 = [](const char* p) {
        std::uint64_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
    };
    auto load4 = [](const char* p) {
        std::uint32_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
    };
    if (n >= 8) {
        // Whole words from the start, then the last word (which may overlap).
        for (std::size_t i = 0; i + 8 < n; i += 8)
            if (load8(a + i) != load8(b + i)) return false;
        return load8(a + n - 8) == load8(b + n - 8);
    }
    if (n >= 4) return load4(a) == load4(b) && load4(a + n - 4) == load4(b + n - 4);
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

}  // namespace description
