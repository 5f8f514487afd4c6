#include "ppd_verdict.h"

#include <algorithm>
#include <string_view>

#include "command.h"
#include "config/spooler_info.h"
#include "description/load_description.h"
#include "description/packed_description.h"
#include "description/reader.h"
#include "description/statement.h"
#include "input_file.h"
#include "platform/spooler_admin.h"
#include "platform/text.h"
#include "spooler_util.h"

namespace host {
namespace {

// The text of the 1-based line `line`, without its ending.
std::string_view LineText(const std::vector<std::uint8_t>& bytes, std::size_t line) {
    const std::string_view all(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::size_t start = 0;
    for (std::size_t n = 1; n < line; ++n) {
        const std::size_t end = all.find_first_of("\r\n", start);
        if (end == std::string_view::npos) return {};
        start = end + 1;
        if (all[end] == '\r' && start < all.size() && all[start] == '\n') ++start;
    }
    const std::size_t end = all.find_first_of("\r\n", start);
    return all.substr(start, end == std::string_view::npos ? all.size() - start : end - start);
}

// The words for a statement the reader stopped at: which of its names is too long.
std::string WhyStopped(std::string_view line) {
    const std::size_t limit = description::kMaxNameLength;
    const std::string most = "; at most " + std::to_string(limit) + " are read";
    if (line.empty() || line.front() != '*') return "the statement cannot be stored";
    line.remove_prefix(1);
    const std::size_t keywordEnd = line.find_first_of(" \t:");
    const std::string_view keyword = line.substr(0, keywordEnd);
    const std::string shownKeyword = "*" + std::string(keyword.substr(0, 60));
    if (keyword.size() > limit)
        return "the keyword " + shownKeyword + " is " + std::to_string(keyword.size()) +
               " characters" + most;
    if (keywordEnd == std::string_view::npos || line[keywordEnd] == ':')
        return "the statement of " + shownKeyword + " cannot be stored";
    std::string_view rest = line.substr(keywordEnd);
    rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of(" \t")));
    const std::size_t optionEnd = rest.find_first_of(" \t/:");
    const std::string_view option = rest.substr(0, optionEnd);
    if (option.size() > limit)
        return "the option keyword of " + shownKeyword + " is " + std::to_string(option.size()) +
               " characters" + most;
    std::string_view after = optionEnd == std::string_view::npos ? "" : rest.substr(optionEnd);
    after.remove_prefix(std::min(after.size(), after.find_first_not_of(" \t")));
    if (!after.empty() && after.front() == '/') {
        const std::string_view translation = after.substr(1, after.find(':') - 1);
        if (translation.size() > limit)
            return "the translation of " + shownKeyword + " " + std::string(option) + " is " +
                   std::to_string(translation.size()) + " characters" + most;
        if (translation.find('<') != std::string_view::npos)
            return "the translation of " + shownKeyword + " " + std::string(option) +
                   " holds hexadecimal text that cannot be decoded";
    }
    return "the statement of " + shownKeyword + " " + std::string(option) + " cannot be stored";
}

// The words for a file whose table the packed description cannot hold whole.
std::string WhyTooLarge(const description::ReadOutcome& outcome) {
    const std::string n = std::to_string(outcome.count);
    switch (outcome.limit) {
        case description::ReadLimit::kConstraints:
            return "the file holds " + n + " UI constraints; at most " +
                   std::to_string(description::kMaxTableEntries) + " can be stored";
        case description::ReadLimit::kOrderDependencies:
            return "the file holds " + n + " order dependencies; at most " +
                   std::to_string(description::kMaxTableEntries) + " can be stored";
        case description::ReadLimit::kInstallableFeatures:
            return "the file holds " + n + " installable features; a constraint can name at most " +
                   std::to_string(description::kMaxInstallableFeatures);
        case description::ReadLimit::kNone:
            break;
    }
    return {};
}

// Whether the file starts like a PPD file: its first line is the format statement.
bool HasPpdHeader(const std::vector<std::uint8_t>& bytes) {
    std::string_view all(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (all.starts_with("\xEF\xBB\xBF")) all.remove_prefix(3);
    all.remove_prefix(std::min(all.size(), all.find_first_not_of(" \t\r\n")));
    return all.starts_with("*PPD-Adobe:");
}

// Whether any line other than the header is a statement.
bool HasStatement(const std::vector<std::uint8_t>& bytes) {
    const std::string_view all(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    for (std::size_t at = all.find('*'); at != std::string_view::npos; at = all.find('*', at + 1)) {
        const bool lineStart = at == 0 || all[at - 1] == '\n' || all[at - 1] == '\r';
        if (!lineStart || all.compare(at, 11, "*PPD-Adobe:") == 0) continue;
        if (at + 1 < all.size() && all[at + 1] != '%' && all[at + 1] != '*' && all[at + 1] != ' ')
            return true;
    }
    return false;
}

}  // namespace

std::string PpdRefusal(const std::vector<std::uint8_t>& bytes, const std::u16string& platformPath) {
    if (!HasPpdHeader(bytes) || !HasStatement(bytes))
        return "not a PPD file (it does not start with *PPD-Adobe: or holds no statement)";
    description::ReadOutcome outcome;
    description::PrinterDescription* read =
        description::ReadPpdBytes(bytes.data(), bytes.size(), platformPath.c_str(), &outcome);
    if (!read) {
        if (outcome.limit != description::ReadLimit::kNone) return WhyTooLarge(outcome);
        if (outcome.line == 0) return "the reader ran out of memory";
        return "line " + std::to_string(outcome.line) + ": " +
               WhyStopped(LineText(bytes, outcome.line));
    }
    description::PackedDescription* packed = description::PackDescription(read);
    const bool ok = packed && description::RelocateDescription(packed);
    description::FreeDescription(packed);
    return ok ? std::string() : "the description cannot be packed";
}

void RequirePrinterDescription(HANDLE printer, const std::string& printerName) {
    auto driver = config::GetDriverInfo3(printer);
    if (!driver || !driver->pDataFile || !*driver->pDataFile)
        throw Failure{"the printer '" + printerName + "' has no PPD file"};
    const std::u16string platformPath(ppdui::WideView(driver->pDataFile));
    const std::string file = ppdui::HostPathOf(platformPath);
    std::string reason;
    try {
        const std::vector<std::uint8_t> bytes = ReadInputFile(file, "the PPD file");
        // A file the driver loads (from its current packed file, as the driver
        // will) needs no second reading: only a refused one is read again for why.
        if (HasPpdHeader(bytes) && HasStatement(bytes)) {
            if (description::PackedDescription* loaded =
                    description::LoadDescription(platformPath.c_str())) {
                description::FreeDescription(loaded);
                return;
            }
        }
        reason = PpdRefusal(bytes, platformPath);
    } catch (const Failure& f) {
        reason = f.message;
    }
    if (!reason.empty())
        throw Failure{"the description of the printer '" + printerName +
                      "' cannot be had: " + ppdui::ToUtf8(platformPath) + ": " + reason};
}

}  // namespace host
