#include "ppd_text.h"

#include "platform/codepage.h"
#include "platform/text.h"

namespace host {

std::string PpdTextToUtf8(std::string_view text, std::uint16_t encoding) {
    std::u16string wide;
    if (encoding == static_cast<std::uint16_t>(PpdEncoding::kIsoLatin1)) {
        for (unsigned char c : text)
            wide.push_back(c);
        return ppdui::ToUtf8(wide);
    }
    UINT codePage = CP_ACP;
    if (encoding == static_cast<std::uint16_t>(PpdEncoding::kJis83Rksj)) codePage = 932;
    if (encoding == static_cast<std::uint16_t>(PpdEncoding::kWindowsAnsi)) codePage = 1252;
    if (text.empty() || text.size() > 0x7FFFFFFF) return {};
    const int length = static_cast<int>(text.size());
    const int n = MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0);
    if (n <= 0) return {};
    wide.resize(static_cast<std::size_t>(n));
    MultiByteToWideChar(codePage, 0, text.data(), length, wide.data(), n);
    return ppdui::ToUtf8(wide);
}

std::uint16_t PpdEncodingOf(std::string_view languageEncoding, std::string_view languageVersion) {
    const struct {
        std::string_view name;
        PpdEncoding encoding;
    } encodings[] = {{"ISOLatin1", PpdEncoding::kIsoLatin1},
                     {"JIS83-RKSJ", PpdEncoding::kJis83Rksj},
                     {"MaxStandard", PpdEncoding::kMaxStandard},
                     {"WindowsANSI", PpdEncoding::kWindowsAnsi}};
    for (const auto& e : encodings)
        if (languageEncoding == e.name) return static_cast<std::uint16_t>(e.encoding);
    if (languageVersion == "Japanese") return static_cast<std::uint16_t>(PpdEncoding::kJis83Rksj);
    if (!languageVersion.empty() && languageVersion != "Chinese" && languageVersion != "Russian")
        return static_cast<std::uint16_t>(PpdEncoding::kIsoLatin1);
    return static_cast<std::uint16_t>(PpdEncoding::kNone);
}

}  // namespace host
