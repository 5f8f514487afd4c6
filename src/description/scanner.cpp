// The statement grammar: only lines whose first byte is an asterisk hold
// statements; keyword, option keyword and translation are collected by byte
// class, the value is quoted (any bytes up to the next double quote) or unquoted
// (up to the line end or a slash).
#include <array>
#include <cstring>

#include "description/char_classes.h"
#include "description/model.h"
#include "description/statement.h"

namespace description {
namespace {

// Eight tables: table k gives the CRC of a byte followed by k zero bytes, so that
// eight bytes are folded in at a time.
using CrcTables = std::array<std::array<std::uint16_t, 256>, 8>;

constexpr CrcTables MakeCrcTables() {
    CrcTables t{};
    for (unsigned i = 0; i < 256; ++i) {
        std::uint16_t crc = static_cast<std::uint16_t>(i << 8);
        for (int b = 0; b < 8; ++b)
            crc = static_cast<std::uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
        t[0][i] = crc;
    }
    for (int k = 1; k < 8; ++k)
        for (unsigned i = 0; i < 256; ++i)
            t[k][i] = static_cast<std::uint16_t>((t[k - 1][i] << 8) ^ t[0][t[k - 1][i] >> 8]);
    return t;
}
constexpr CrcTables kCrc = MakeCrcTables();

// Bytes that end an unquoted value: the line ends and the slash.
constexpr std::array<bool, 256> MakeUnquotedEnds() {
    std::array<bool, 256> t{};
    t['\r'] = t['\n'] = t['/'] = true;
    return t;
}
constexpr std::array<bool, 256> kEndsUnquoted = MakeUnquotedEnds();

}  // namespace

std::uint16_t Crc16(const unsigned char* data, std::size_t size) {
    std::uint16_t crc = 0;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        const unsigned char* p = data + i;
        crc = static_cast<std::uint16_t>(
            kCrc[7][((crc >> 8) ^ p[0]) & 0xFF] ^ kCrc[6][(crc ^ p[1]) & 0xFF] ^ kCrc[5][p[2]] ^
            kCrc[4][p[3]] ^ kCrc[3][p[4]] ^ kCrc[2][p[5]] ^ kCrc[1][p[6]] ^ kCrc[0][p[7]]);
    }
    for (; i < size; ++i)
        crc = static_cast<std::uint16_t>((crc << 8) ^ kCrc[0][((crc >> 8) ^ data[i]) & 0xFF]);
    return crc;
}

std::size_t StatementScanner::NextLineEnd(std::size_t from) const {
    if (from >= size_) return size_;
    const void* lf = std::memchr(data_ + from, '\n', size_ - from);
    std::size_t end =
        lf ? static_cast<std::size_t>(static_cast<const unsigned char*>(lf) - data_) : size_;
    const void* cr = std::memchr(data_ + from, '\r', end - from);
    return cr ? static_cast<std::size_t>(static_cast<const unsigned char*>(cr) - data_) : end;
}

int StatementScanner::Scan(PpdStatement& s) {
    s.keywordLength = s.optionLength = s.translationLength = 0;
    s.keyword[0] = s.option[0] = s.translation[0] = '\0';
    s.value.clear();
    s.valueKind = kValueNone;

    // Reads the next byte into c, or ends the scan at the end of the file.
#define NEXT_OR_END()                        \
    do {                                     \
        if (pos_ >= size_) return PARSE_END; \
        c = data_[pos_++];                   \
    } while (0)

    unsigned char c;
    // Find the start of a statement.
    for (;;) {
        NEXT_OR_END();
        if (c == '*') {
            NEXT_OR_END();
            if (c != '%') break;
        } else if (IsLineEnd(c)) {
            continue;
        }
        // Any other line (comments included) is skipped through its line end.
        pos_ = NextLineEnd(pos_);
        if (pos_ >= size_) return PARSE_END;
        ++pos_;
    }

    // Keyword.
    while (CharClass(c) & kClassKeyword) {
        if (s.keywordLength == kMaxNameLength) return PARSE_ABORT;
        s.keyword[s.keywordLength++] = static_cast<char>(c);
        NEXT_OR_END();
    }
    s.keyword[s.keywordLength] = '\0';
    if (s.keywordLength == 0) return PARSE_SKIP;

    while (IsBlank(c))
        NEXT_OR_END();
    if (IsLineEnd(c)) return PARSE_OK;

    if (c != ':') {
        while (CharClass(c) & kClassOption) {
            if (s.optionLength == kMaxNameLength) return PARSE_ABORT;
            s.option[s.optionLength++] = static_cast<char>(c);
            NEXT_OR_END();
        }
        s.option[s.optionLength] = '\0';
        if (s.optionLength == 0) return PARSE_SKIP;
        while (IsBlank(c))
            NEXT_OR_END();
        if (c == '/') {
            NEXT_OR_END();
            while (CharClass(c) & kClassTranslation) {
                if (s.translationLength == kMaxNameLength) return PARSE_ABORT;
                s.translation[s.translationLength++] = static_cast<char>(c);
                NEXT_OR_END();
            }
            s.translation[s.translationLength] = '\0';
            if (s.translationLength == 0) return PARSE_SKIP;
        }
        if (c != ':') return PARSE_SKIP;
    }

    // Value.
    do {
        NEXT_OR_END();
    } while (IsBlank(c));
#undef NEXT_OR_END

    bool stoppedAtLineEnd = false;
    if (c == '"') {
        const void* q = std::memchr(data_ + pos_, '"', size_ - pos_);
        if (!q) return PARSE_END;
        std::size_t end = static_cast<std::size_t>(static_cast<const unsigned char*>(q) - data_);
        s.value.assign(reinterpret_cast<const char*>(data_ + pos_), end - pos_);
        s.valueKind = kValueQuoted;
        pos_ = end + 1;
    } else {
        std::size_t start = pos_ - 1;
        std::size_t end = start;
        while (end < size_ && !kEndsUnquoted[data_[end]])
            ++end;
        if (end >= size_) return PARSE_END;
        s.value.assign(reinterpret_cast<const char*>(data_ + start), end - start);
        s.valueKind = (end > start && c == '^') ? kValueSymbol : kValueUnquoted;
        stoppedAtLineEnd = IsLineEnd(data_[end]);
        pos_ = end + 1;
    }
    if (!stoppedAtLineEnd) {
        pos_ = NextLineEnd(pos_);
        if (pos_ < size_) ++pos_;
    }
    return PARSE_OK;
}

}  // namespace description
