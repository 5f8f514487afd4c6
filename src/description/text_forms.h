// The number and string forms of PPD values: integers, Fixed numbers, words,
// list fields, hex-decoded strings and the name tables.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "description/byte_search.h"
#include "description/char_classes.h"
#include "description/model.h"

namespace description {

// An optional minus sign and one or more digits; reading stops at the first
// non-digit. A minus sign gives 0. PARSE_SKIP when there is no digit.
ParseResult ParseInteger(std::string_view text, std::uint32_t* out);
// Digits with an optional fraction, of which five digits count; a minus sign gives 0.
ParseResult ParseFixed(std::string_view text, Fixed* out);

constexpr std::size_t kMaxWordLength = 39;
// Passes over blanks and returns the next blank-separated word of `rest`: its first
// 39 bytes at most, while `rest` moves past the whole word. Empty when no word is
// left.
inline std::string_view NextWord(std::string_view& rest) {
    const auto* p = reinterpret_cast<const unsigned char*>(rest.data());
    const auto* const end = p + rest.size();
    while (p < end && IsBlank(*p))
        ++p;
    const auto* first = p;
    p = FindBlank(p, end);
    rest = std::string_view(reinterpret_cast<const char*>(p), static_cast<std::size_t>(end - p));
    const auto n = static_cast<std::size_t>(p - first);
    return std::string_view(reinterpret_cast<const char*>(first),
                            n < kMaxWordLength ? n : kMaxWordLength);
}

// The n-th comma- or blank-separated number of a short text (see the callers);
// 1 when the text is absent, empty, 30 or more characters long or has no separator.
std::uint16_t ListField(const char* text, unsigned n);
// The leading number of a text: leading blanks and a sign allowed, stops at the
// first non-digit, 0 when there is no digit.
long LeadingNumber(const char* text);

enum StoreMode { kPlain, kHex };
// Stores `text` into *target unless it already holds a string (first one wins).
// Hex mode replaces every run of hex digit pairs between angle brackets by the
// bytes they spell; a malformed run gives PARSE_SKIP and leaves the target empty.
// PARSE_ABORT when the arena is exhausted.
ParseResult StoreString(ParseArena& arena, const char** target, std::string_view text,
                        StoreMode mode);

// A name table: words to numbers with a fallback for words not in it.
struct NameRow {
    constexpr NameRow(const char* rowName, std::uint32_t rowValue)
        : name(rowName), value(rowValue), length(std::char_traits<char>::length(rowName)) {}
    const char* name;
    std::uint32_t value;
    std::size_t length;  // of the name, measured once
};
// A large table also has an index: 256 slots, each the row whose name's NameHash
// leads there (the next free slot after a taken one), or kNoNameRow.
constexpr std::size_t kNameSlots = 256;
constexpr std::uint8_t kNoNameRow = 0xFF;
constexpr std::size_t NameSlot(std::uint32_t hash) {
    return (hash * 0x9E3779B1u) >> 24;
}
template <std::size_t N>
constexpr std::array<std::uint8_t, kNameSlots> NameIndexOf(const NameRow (&rows)[N]) {
    static_assert(N < kNameSlots / 2);
    std::array<std::uint8_t, kNameSlots> index{};
    for (std::uint8_t& slot : index)
        slot = kNoNameRow;
    for (std::size_t i = 0; i < N; ++i) {
        std::size_t slot = NameSlot(NameHash(rows[i].name, rows[i].length));
        while (index[slot % kNameSlots] != kNoNameRow)
            ++slot;
        index[slot % kNameSlots] = static_cast<std::uint8_t>(i);
    }
    return index;
}
struct NameTable {
    const NameRow* rows;
    std::size_t count;
    std::uint32_t fallback;
    const std::uint8_t* index = nullptr;  // kNameSlots entries, or none
};
// A row matches when its name equals the text up to the first blank or the end.
bool LookupName(const NameTable& table, std::string_view text, std::uint32_t* out);

extern const NameTable kBooleanNames;
extern const NameTable kProtocolNames;
extern const NameTable kEncodingNames;
extern const NameTable kLanguageNames;
extern const NameTable kRasterizerNames;
extern const NameTable kOrientationNames;
extern const NameTable kCustomParamNames;
extern const NameTable kCustomParamTypeNames;
extern const NameTable kUiTypeNames;
extern const NameTable kOrderSectionNames;
extern const NameTable kExtensionNames;
extern const NameTable kResidentFontNames;

}  // namespace description
