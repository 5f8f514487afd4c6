#include "ppd_model_name.h"

#include <algorithm>
#include <string_view>

#include "input_file.h"
#include "ppd_text.h"

namespace host {
namespace {

// Only the start of a PPD file is searched; the model keywords come early.
constexpr std::size_t kMaxScan = 1 << 20;
constexpr std::size_t kMaxLine = 255;
constexpr std::size_t kMaxName = 127;

// The quoted value of "*Keyword: "value"" when `line` is that statement.
std::optional<std::string> QuotedValue(std::string_view line, std::string_view keyword) {
    if (!line.starts_with(keyword)) return std::nullopt;
    line.remove_prefix(keyword.size());
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    if (line.empty() || line.front() != ':') return std::nullopt;
    line.remove_prefix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    if (line.empty() || line.front() != '"') return std::nullopt;
    line.remove_prefix(1);
    auto end = line.find('"');
    if (end == std::string_view::npos) return std::nullopt;
    return std::string(line.substr(0, end));
}

// The first word of "*Keyword: value" when `line` is that statement.
std::optional<std::string> WordValue(std::string_view line, std::string_view keyword) {
    if (!line.starts_with(keyword)) return std::nullopt;
    line.remove_prefix(keyword.size());
    if (line.empty() || (line.front() != ':' && line.front() != ' ')) return std::nullopt;
    const std::size_t start = line.find_first_not_of(" \t:");
    if (start == std::string_view::npos) return std::nullopt;
    line.remove_prefix(start);
    return std::string(line.substr(0, line.find_first_of(" \t\"")));
}

// Printable text, converted to UTF-8 from the file's encoding.
std::optional<std::string> CleanName(const std::string& raw, std::uint16_t encoding) {
    if (raw.empty() || raw.size() > kMaxName) return std::nullopt;
    for (unsigned char c : raw)
        if (c < 0x20 || c == 0x7F) return std::nullopt;
    return PpdTextToUtf8(raw, encoding);
}

}  // namespace

std::optional<std::string> ReadPpdModelName(const std::string& path, std::string& error) {
    const std::vector<std::uint8_t> bytes = ReadInputFile(path, "the PPD file");
    std::string data(bytes.begin(),
                     bytes.begin() + static_cast<long>(std::min(bytes.size(), kMaxScan)));
    if (!data.starts_with("*PPD-Adobe:")) {
        error = "'" + path + "' is not a PPD file (it does not start with *PPD-Adobe:)";
        return std::nullopt;
    }
    std::optional<std::string> model, nick, encoding, language;
    std::size_t pos = 0;
    while (pos < data.size()) {
        std::size_t end = data.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = data.size();
        std::string_view line(data.data() + pos, end - pos);
        pos = end + 1;
        if (line.size() > kMaxLine) continue;
        if (!model) model = QuotedValue(line, "*ModelName");
        if (!nick) nick = QuotedValue(line, "*NickName");
        if (!encoding) encoding = WordValue(line, "*LanguageEncoding");
        if (!language) language = WordValue(line, "*LanguageVersion");
        if (model && encoding && language) break;
    }
    const std::optional<std::string>& found = model ? model : nick;
    if (!found) {
        error = "the PPD file '" + path + "' has no *ModelName or *NickName";
        return std::nullopt;
    }
    auto clean = CleanName(*found, PpdEncodingOf(encoding.value_or(""), language.value_or("")));
    if (!clean) {
        error = "the model name in '" + path + "' is empty, too long or not printable text";
        return std::nullopt;
    }
    return clean;
}

}  // namespace host
