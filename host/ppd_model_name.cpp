#include "ppd_model_name.h"

#include <fstream>
#include <string_view>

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

// Printable 7-bit text, and Latin-1 letters turned into UTF-8.
std::optional<std::string> CleanName(const std::string& raw) {
    if (raw.empty() || raw.size() > kMaxName) return std::nullopt;
    std::string out;
    for (unsigned char c : raw) {
        if (c < 0x20 || c == 0x7F) return std::nullopt;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

}  // namespace

std::optional<std::string> ReadPpdModelName(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the PPD file '" + path + "'";
        return std::nullopt;
    }
    std::string data(kMaxScan, '\0');
    in.read(data.data(), static_cast<std::streamsize>(data.size()));
    data.resize(static_cast<std::size_t>(in.gcount()));
    if (!data.starts_with("*PPD-Adobe:")) {
        error = "'" + path + "' is not a PPD file (it does not start with *PPD-Adobe:)";
        return std::nullopt;
    }
    std::optional<std::string> model, nick;
    std::size_t pos = 0;
    while (pos < data.size()) {
        std::size_t end = data.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = data.size();
        std::string_view line(data.data() + pos, end - pos);
        pos = end + 1;
        if (line.size() > kMaxLine) continue;
        if (!model) model = QuotedValue(line, "*ModelName");
        if (!nick) nick = QuotedValue(line, "*NickName");
        if (model) break;
    }
    const std::optional<std::string>& found = model ? model : nick;
    if (!found) {
        error = "the PPD file '" + path + "' has no *ModelName or *NickName";
        return std::nullopt;
    }
    auto clean = CleanName(*found);
    if (!clean) {
        error = "the model name in '" + path + "' is empty, too long or not printable text";
        return std::nullopt;
    }
    return clean;
}

}  // namespace host
