// The number and string forms of PPD values: integers, Fixed numbers, words,
// list fields, hex-decoded strings and the name tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "description/model.h"

namespace description {

// An optional minus sign and one or more digits; reading stops at the first
// non-digit. A minus sign gives 0. PARSE_SKIP when there is no digit.
ParseResult ParseInteger(const char* text, std::uint32_t* out);
// Digits with an optional fraction, of which five digits count; a minus sign gives 0.
ParseResult ParseFixed(const char* text, Fixed* out);

constexpr std::size_t kMaxWordLength = 39;
// Passes over blanks and copies the next blank-separated word into `word` (at most
// 39 bytes, NUL-terminated; the cursor moves past the whole word). Returns the
// number of bytes stored, 0 when no word is left.
std::size_t NextWord(const char** cursor, char (&word)[kMaxWordLength + 1]);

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
ParseResult StoreString(ParseArena& arena, const char** target, const char* text,
                        std::size_t length, StoreMode mode);
inline ParseResult StoreString(ParseArena& arena, const char** target, const char* text,
                               StoreMode mode) {
    return *target ? PARSE_OK : StoreString(arena, target, text, std::strlen(text), mode);
}

// A name table: words to numbers with a fallback for words not in it.
struct NameRow {
    constexpr NameRow(const char* rowName, std::uint32_t rowValue)
        : name(rowName), value(rowValue), length(std::char_traits<char>::length(rowName)) {}
    const char* name;
    std::uint32_t value;
    std::size_t length;  // of the name, measured once
};
struct NameTable {
    const NameRow* rows;
    std::size_t count;
    std::uint32_t fallback;
};
// A row matches when its name equals the text up to the first blank or the end.
bool LookupName(const NameTable& table, const char* text, std::uint32_t* out);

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
