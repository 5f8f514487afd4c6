// One PPD statement and the scanner that reads statements from the file's bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace description {

constexpr std::size_t kMaxNameLength = 40;

enum ValueKind : std::uint8_t {
    kValueNone = 0,
    kValueQuoted = 2,
    kValueSymbol = 3,
    kValueUnquoted = 4
};

// The parts of a statement are views into the file's bytes, valid while they are.
struct PpdStatement {
    std::string_view keyword;
    std::string_view option;
    std::string_view translation;
    // The value text up to its first NUL: the handlers read no further.
    std::string_view value;
    ValueKind valueKind;
};

// Reads statements one at a time from a whole file held in memory.
class StatementScanner {
  public:
    StatementScanner(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
    // Scans the next statement into `statement`: PARSE_OK, PARSE_END at the end of
    // the file (an unfinished last statement is dropped), PARSE_SKIP for a malformed
    // statement, PARSE_ABORT for a name longer than 40 characters.
    ParseResult Scan(PpdStatement& statement);
    // Offset of the next byte to be read.
    std::size_t Position() const { return pos_; }
    // Offset of the asterisk that starts the statement of the last scan (where the
    // previous scan ended when the last scan found no statement).
    std::size_t StatementStart() const { return start_; }

  private:
    const unsigned char* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    std::size_t start_ = 0;
};

}  // namespace description
