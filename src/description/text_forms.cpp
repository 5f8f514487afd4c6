#include "description/text_forms.h"

#include <cstring>

#include "description/byte_search.h"
#include "description/char_classes.h"

namespace description {
namespace {

int HexValue(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Decodes `length` bytes of `text` into `out` (room for length + 1); returns the
// decoded length or -1 on a malformed hex run.
long HexDecode(const char* text, std::size_t length, char* out) {
    std::size_t o = 0;
    std::size_t i = 0;
    while (i < length) {
        if (text[i] != '<') {
            out[o++] = text[i++];
            continue;
        }
        ++i;
        for (;;) {
            if (i >= length) break;  // a missing closing sign at the end is accepted
            if (text[i] == '>') {
                ++i;
                break;
            }
            if (i + 1 >= length) return -1;
            int hi = HexValue(static_cast<unsigned char>(text[i]));
            int lo = HexValue(static_cast<unsigned char>(text[i + 1]));
            if (hi < 0 || lo < 0) return -1;
            out[o++] = static_cast<char>((hi << 4) | lo);
            i += 2;
        }
    }
    out[o] = '\0';
    return static_cast<long>(o);
}

}  // namespace

ParseResult ParseInteger(std::string_view text, std::uint32_t* out) {
    const char* p = text.data();
    const char* const end = p + text.size();
    auto digit = [&] { return p < end && *p >= '0' && *p <= '9'; };
    bool negative = false;
    if (p < end && *p == '-') {
        negative = true;
        ++p;
    }
    if (!digit()) return PARSE_SKIP;
    std::uint32_t v = 0;
    while (digit())
        v = v * 10 + static_cast<std::uint32_t>(*p++ - '0');
    *out = negative ? 0 : v;
    return PARSE_OK;
}

ParseResult ParseFixed(std::string_view text, Fixed* out) {
    const char* p = text.data();
    const char* const end = p + text.size();
    auto digit = [&] { return p < end && *p >= '0' && *p <= '9'; };
    bool negative = false;
    if (p < end && *p == '-') {
        negative = true;
        ++p;
    }
    std::uint32_t whole = 0;
    int digits = 0;
    while (digit()) {
        whole = whole * 10 + static_cast<std::uint32_t>(*p++ - '0');
        ++digits;
    }
    std::uint32_t fraction = 0;
    std::uint32_t divisor = 1;
    if (p < end && *p == '.') {
        ++p;
        int counted = 0;
        while (digit()) {
            if (counted < 5) {
                fraction = fraction * 10 + static_cast<std::uint32_t>(*p - '0');
                divisor *= 10;
                ++counted;
            }
            ++p;
            ++digits;
        }
    }
    if (digits == 0) return PARSE_SKIP;
    if (negative) {
        *out = 0;
        return PARSE_OK;
    }
    std::uint32_t v = whole * 256u + (fraction * 256u + divisor / 2) / divisor;
    *out = static_cast<Fixed>(v);
    return PARSE_OK;
}

long LeadingNumber(const char* text) {
    if (!text) return 0;  // an absent text holds no number
    const char* p = text;
    while (IsBlank(static_cast<unsigned char>(*p)))
        ++p;
    bool negative = false;
    if (*p == '-' || *p == '+') negative = *p++ == '-';
    unsigned long v = 0;
    while (*p >= '0' && *p <= '9')
        v = v * 10 + static_cast<unsigned long>(*p++ - '0');
    return negative ? -static_cast<long>(v & 0x7fffffffUL) : static_cast<long>(v & 0x7fffffffUL);
}

std::uint16_t ListField(const char* text, unsigned n) {
    if (!text || !*text) return 1;
    std::size_t length = std::strlen(text);
    if (length >= 30) return 1;
    if (!std::strpbrk(text, ", ")) return 1;
    const char* field = text;
    unsigned index = 0;
    for (const char* p = text;; ++p) {
        if (*p == ',' || *p == ' ') {
            if (index == n) break;
            ++index;
            field = p + 1;
        } else if (*p == '\0') {
            break;  // the last field
        }
    }
    // Read the field with the leading-digits rule, up to its separator.
    char buffer[32];
    std::size_t k = 0;
    while (field[k] && field[k] != ',' && field[k] != ' ' && k < sizeof buffer - 1) {
        buffer[k] = field[k];
        ++k;
    }
    buffer[k] = '\0';
    return static_cast<std::uint16_t>(LeadingNumber(buffer));
}

ParseResult StoreString(ParseArena& arena, const char** target, std::string_view text,
                        StoreMode mode) {
    if (*target) return PARSE_OK;
    const std::size_t length = text.size();
    char* copy = static_cast<char*>(arena.AllocateText(length + 1));
    if (!copy) return PARSE_ABORT;
    if (mode == kPlain) {
        if (length) std::memcpy(copy, text.data(), length);
        copy[length] = '\0';
    } else if (HexDecode(text.data(), length, copy) < 0) {
        return PARSE_SKIP;
    }
    *target = copy;
    return PARSE_OK;
}

bool LookupName(const NameTable& table, std::string_view text, std::uint32_t* out) {
    std::size_t length = 0;
    while (length < text.size() && !IsBlank(static_cast<unsigned char>(text[length])))
        ++length;
    if (table.index) {
        for (std::size_t slot = NameSlot(NameHash(text.data(), length));; ++slot) {
            const std::uint8_t i = table.index[slot % kNameSlots];
            if (i == kNoNameRow) break;
            const NameRow& row = table.rows[i];
            if (row.length == length && std::memcmp(row.name, text.data(), length) == 0) {
                *out = row.value;
                return true;
            }
        }
        *out = table.fallback;
        return false;
    }
    for (std::size_t i = 0; i < table.count; ++i) {
        const NameRow& row = table.rows[i];
        if (row.length == length && std::memcmp(row.name, text.data(), length) == 0) {
            *out = row.value;
            return true;
        }
    }
    *out = table.fallback;
    return false;
}

}  // namespace description
