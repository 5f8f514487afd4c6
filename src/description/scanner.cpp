// The statement grammar: only lines whose first byte is an asterisk hold
// statements; keyword, option keyword and translation are collected by byte
// class, the value is quoted (any bytes up to the next double quote) or unquoted
// (up to the line end or a slash).
#include <cstring>

#include "description/byte_search.h"
#include "description/char_classes.h"
#include "description/model.h"
#include "description/statement.h"

namespace description {
namespace {

// The run of `Name` class bytes that starts at `first`, as a view of the file's
// bytes; `after` points at the byte that ends it. PARSE_SKIP for an empty run,
// PARSE_ABORT for a run of more than 40 bytes, PARSE_END for a run that reaches the
// end of the file. One copy for each class, so that each searches for its class alone.
template <std::uint8_t Name>
ParseResult CollectName(const unsigned char* first, const unsigned char* end, std::string_view* out,
                        const unsigned char** after) {
    const unsigned char* limit =
        static_cast<std::size_t>(end - first) > kMaxNameLength ? first + kMaxNameLength + 1 : end;
    const unsigned char* last = FindNameEndOf<Name>(first, limit);
    std::size_t n = static_cast<std::size_t>(last - first);
    if (n > kMaxNameLength) return PARSE_ABORT;
    if (last >= end) return PARSE_END;
    if (n == 0) return PARSE_SKIP;
    *out = std::string_view(reinterpret_cast<const char*>(first), n);
    *after = last;
    return PARSE_OK;
}

// The bytes [first, last) as a value: up to the first NUL among them (searched
// inline in short values, by the library in long ones).
std::string_view ValueUpToNul(const unsigned char* first, const unsigned char* last) {
    std::size_t n = static_cast<std::size_t>(last - first);
    if (n <= 64) {
        n = static_cast<std::size_t>(FindNul(first, last) - first);
    } else if (const void* nul = std::memchr(first, 0, n)) {
        n = static_cast<std::size_t>(static_cast<const unsigned char*>(nul) - first);
    }
    return std::string_view(reinterpret_cast<const char*>(first), n);
}

}  // namespace

ParseResult StatementScanner::Scan(PpdStatement& s) {
    // Each part cleared on its own: a chained assignment reads back what it just
    // stored, which stalls.
    s.keyword = std::string_view();
    s.option = std::string_view();
    s.translation = std::string_view();
    s.value = std::string_view();
    s.valueKind = kValueNone;

    const unsigned char* const end = data_ + size_;
    const unsigned char* p = data_ + pos_;
    start_ = pos_;
    // Every way out records where the next scan starts.
    auto leave = [&](ParseResult result) {
        pos_ = static_cast<std::size_t>(p - data_);
        return result;
    };

    // Reads the next byte into c, or ends the scan at the end of the file.
#define NEXT_OR_END()                          \
    do {                                       \
        if (p >= end) return leave(PARSE_END); \
        c = *p++;                              \
    } while (0)

    unsigned char c;
    // Find the start of a statement.
    for (;;) {
        NEXT_OR_END();
        if (c == '*') {
            start_ = static_cast<std::size_t>(p - 1 - data_);
            NEXT_OR_END();
            if (c != '%') break;
        } else if (IsLineEnd(c)) {
            continue;
        }
        // Any other line (comments included) is skipped through its line end.
        p = FindLineEnd(p, end);
        if (p >= end) return leave(PARSE_END);
        ++p;
    }

    const unsigned char* last = nullptr;
    ParseResult r = CollectName<kClassKeyword>(p - 1, end, &s.keyword, &last);
    if (r != PARSE_OK) return leave(r);
    c = *last;
    p = last + 1;

    while (IsBlank(c))
        NEXT_OR_END();
    if (IsLineEnd(c)) return leave(PARSE_OK);

    if (c != ':') {
        r = CollectName<kClassOption>(p - 1, end, &s.option, &last);
        if (r != PARSE_OK) return leave(r);
        c = *last;
        p = last + 1;
        while (IsBlank(c))
            NEXT_OR_END();
        if (c == '/') {
            NEXT_OR_END();
            r = CollectName<kClassTranslation>(p - 1, end, &s.translation, &last);
            if (r != PARSE_OK) return leave(r);
            c = *last;
            p = last + 1;
        }
        if (c != ':') return leave(PARSE_SKIP);
    }

    // Value.
    do {
        NEXT_OR_END();
    } while (IsBlank(c));
#undef NEXT_OR_END

    bool stoppedAtLineEnd = false;
    if (c == '"') {
        const void* q = std::memchr(p, '"', static_cast<std::size_t>(end - p));
        if (!q) return leave(PARSE_END);
        const auto* close = static_cast<const unsigned char*>(q);
        s.value = ValueUpToNul(p, close);
        s.valueKind = kValueQuoted;
        p = close + 1;
    } else {
        const unsigned char* first = p - 1;
        // One search finds the value's end, unless a NUL cuts the value short first.
        const unsigned char* valueEnd = FindUnquotedEndOrNul(first, end);
        const auto length = static_cast<std::size_t>(valueEnd - first);
        if (valueEnd < end && *valueEnd == 0) valueEnd = FindUnquotedEnd(valueEnd, end);
        if (valueEnd >= end) return leave(PARSE_END);
        s.value = std::string_view(reinterpret_cast<const char*>(first), length);
        s.valueKind = (valueEnd > first && c == '^') ? kValueSymbol : kValueUnquoted;
        stoppedAtLineEnd = IsLineEnd(*valueEnd);
        p = valueEnd + 1;
    }
    if (!stoppedAtLineEnd) {
        p = FindLineEnd(p, end);
        if (p < end) ++p;
    }
    return leave(PARSE_OK);
}

}  // namespace description
