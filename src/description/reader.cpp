// The statement loop and the dispatch of each statement to its handler.
#include "description/reader.h"

#include <bitset>
#include <cstring>
#include <new>

#include "description/checksum.h"
#include "description/handlers.h"
#include "description/keyword_table.h"
#include "description/name_index.h"
#include "description/statement.h"

namespace description {
namespace {

// State of one read: the statement being handled and the rows already handled.
struct ReadState {
    PpdStatement statement;
    std::bitset<kKeywordCount> handled;
};

ParseResult Dispatch(PrinterDescription& d, ReadState& state) {
    const PpdStatement& s = state.statement;
    if (s.keyword[0] == '?') return PARSE_OK;

    if (ParsedFeature* open = d.openFeature) {
        const std::string_view keyword = s.keyword;
        const std::string_view name = FeatureName(*open);
        if (keyword == name) return HandleGenericOption(d, s);
        if (keyword.size() > 7 && keyword.starts_with("Default") && keyword.substr(7) == name)
            return HandleDefault(d, s);
    }

    int row = FindKeyword(s.keyword.data(), s.keyword.size());
    if (row == kKeywordCount) return PARSE_OK;
    const KeywordEntry& entry = kKeywordTable[row];
    if (!entry.handler) return PARSE_OK;
    if (!StatementFitsRules(s, entry.rules)) return PARSE_SKIP;
    bool everyTime = (entry.rules & (kRuleOption | kRuleRepeatable)) != 0;
    if (!everyTime && state.handled[row]) return PARSE_OK;
    ParseResult r = entry.handler(d, s);
    if (r == PARSE_OK) state.handled[row] = true;
    return r;
}

PrinterDescription* CreateDescription(const WCHAR* ppdPath) {
    auto* arena = new (std::nothrow) ParseArena();
    auto* names = new (std::nothrow) NameIndex();
    if (!arena || !names) {
        delete arena;
        delete names;
        return nullptr;
    }
    auto* d = static_cast<PrinterDescription*>(arena->Allocate(sizeof(PrinterDescription)));
    std::size_t pathLength = 0;
    while (ppdPath && ppdPath[pathLength])
        ++pathLength;
    auto* path = static_cast<WCHAR*>(arena->Allocate((pathLength + 1) * sizeof(WCHAR)));
    if (!d || !path) {
        delete arena;
        delete names;
        return nullptr;
    }
    if (pathLength) std::memcpy(path, ppdPath, pathLength * sizeof(WCHAR));
    path[pathLength] = 0;
    d->arena = arena;
    d->names = names;
    d->ppdPath = path;
    d->freeVm = 0;
    d->languageLevel = 1;
    d->waitTimeout = 240;
    d->screenAngle = 45 * 256;
    d->screenFreq = 60 * 256;
    d->defaultFontSetting = 1;
    d->defaultSwitches = 0x37;
    return d;
}

// The 1-based line of the byte at `offset`; CR, LF and CR LF each end a line.
std::size_t LineOf(const unsigned char* data, std::size_t offset) {
    std::size_t line = 1;
    for (std::size_t i = 0; i < offset; ++i)
        if (data[i] == '\n' || (data[i] == '\r' && (i + 1 >= offset || data[i + 1] != '\n')))
            ++line;
    return line;
}

template <typename Record>
std::size_t CountOf(const Record* first) {
    std::size_t n = 0;
    for (; first; first = first->next)
        ++n;
    return n;
}

// The first table of the read description that the packed form cannot hold whole.
ReadOutcome LimitExceeded(const PrinterDescription& d) {
    if (std::size_t n = CountOf(d.uiConstraints); n > kMaxTableEntries)
        return {PARSE_ABORT, 0, ReadLimit::kConstraints, n};
    if (std::size_t n = CountOf(d.orderDependencies); n > kMaxTableEntries)
        return {PARSE_ABORT, 0, ReadLimit::kOrderDependencies, n};
    std::size_t installable = 0;
    for (const ParsedFeature* f = d.features; f; f = f->next)
        if (f->installable) ++installable;
    if (installable > kMaxInstallableFeatures)
        return {PARSE_ABORT, 0, ReadLimit::kInstallableFeatures, installable};
    return {};
}

}  // namespace

void ReleaseDescription(PrinterDescription* description) {
    if (!description) return;
    delete description->names;
    delete description->arena;
}

PrinterDescription* ReadPpdBytes(const unsigned char* data, std::size_t size, const WCHAR* ppdPath,
                                 ReadOutcome* outcome) {
    PrinterDescription* d = CreateDescription(ppdPath);
    auto* state = new (std::nothrow) ReadState();
    if (!d || !state) {
        delete state;
        ReleaseDescription(d);
        if (outcome) *outcome = {PARSE_ABORT, 0};
        return nullptr;
    }
    StatementScanner scanner(data, size);
    int r;
    for (;;) {
        r = scanner.Scan(state->statement);
        if (r == PARSE_OK) r = Dispatch(*d, *state);
        if (r == PARSE_OK || r == PARSE_SKIP) continue;
        break;
    }
    delete state;
    if (r != PARSE_END) {
        if (outcome) *outcome = {r, LineOf(data, scanner.StatementStart())};
        ReleaseDescription(d);
        return nullptr;
    }
    if (ReadOutcome limit = LimitExceeded(*d); limit.limit != ReadLimit::kNone) {
        if (outcome) *outcome = limit;
        ReleaseDescription(d);
        return nullptr;
    }
    d->ppdChecksum = Crc16(data, size);
    if (outcome) *outcome = {};
    return d;
}

PrinterDescription* ReadPpdBytes(const unsigned char* data, std::size_t size,
                                 const WCHAR* ppdPath) {
    return ReadPpdBytes(data, size, ppdPath, nullptr);
}

}  // namespace description
