// Text from a PPD file as the host prints it: converted to UTF-8 from the file's
// own encoding.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace host {

// The encoding numbers a description keeps (*LanguageEncoding, else the one its
// *LanguageVersion implies).
enum class PpdEncoding : std::uint16_t {
    kNone = 0,
    kIsoLatin1 = 1,
    kJis83Rksj = 2,
    kMaxStandard = 3,
    kWindowsAnsi = 4
};

// `text` in the encoding `encoding` as UTF-8. ISO Latin-1 maps byte for byte,
// JIS83-RKSJ reads as code page 932, WindowsANSI as 1252; any other encoding reads
// in the machine's 8-bit code page. The result is always valid UTF-8.
std::string PpdTextToUtf8(std::string_view text, std::uint16_t encoding);

// The encoding a "*LanguageEncoding" or "*LanguageVersion" value names.
std::uint16_t PpdEncodingOf(std::string_view languageEncoding, std::string_view languageVersion);

}  // namespace host
