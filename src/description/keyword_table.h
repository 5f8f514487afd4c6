// The keyword table: which statements the reader understands, the rules a
// statement must meet, and the handler that stores what it says.
#pragma once

#include <cstddef>
#include <cstdint>

#include "description/model.h"
#include "description/statement.h"

namespace description {

using KeywordHandler = ParseResult (*)(PrinterDescription& description,
                                       const PpdStatement& statement);

// Value rules (bits 0-2) and the other rule bits of a row.
constexpr std::uint16_t kValueAny = 0;
constexpr std::uint16_t kValueQuotedOnly = 1;
constexpr std::uint16_t kValueQuotedOrUnquoted = 2;
constexpr std::uint16_t kValueUnquotedNonEmpty = 4;
constexpr std::uint16_t kValueRuleMask = 0x07;
constexpr std::uint16_t kRuleOption = 0x08;
constexpr std::uint16_t kRuleRepeatable = 0x10;

struct KeywordEntry {
    const char* keyword;
    KeywordHandler handler;
    std::uint16_t featureIndex;
    std::uint16_t rules;
};

constexpr int kKeywordCount = 97;
extern const KeywordEntry kKeywordTable[kKeywordCount];

// The row of a keyword through the hashed index, or kKeywordCount when absent.
int FindKeyword(const char* name, std::size_t length);

// Whether the statement meets the row's option and value rules.
bool StatementFitsRules(const PpdStatement& statement, std::uint16_t rules);

// The predefined features: name, option record size and initial UI type.
struct PredefinedFeature {
    const char* name;
    std::uint32_t optionSize;
    std::uint16_t uiType;
};
extern const PredefinedFeature kPredefinedFeatures[kPredefinedCount];
// The predefined index of a feature name, or kGenericFeature.
std::uint16_t PredefinedIndex(const char* name, std::size_t length);
// The length of a predefined feature's name.
std::size_t PredefinedNameLength(std::uint16_t index);

}  // namespace description
