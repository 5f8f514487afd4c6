// A printer's PPD features by keyword: the current selection of every feature read
// from a settings record and the printer-wide data, the choices a UI constraint
// forbids against them, and choices set by keyword ("FEATURE=CHOICE") as the pages
// set them: the public and private fields a predefined feature stands for, and
// featureOptions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/printer_data_record.h"
#include "description/packed_description.h"
#include "settings/driver_devmode.h"

namespace host {

// Features are numbered globally: document features first, then installable ones.
struct Selections {
    std::vector<std::uint8_t> document;     // per document feature; 255 none
    std::vector<std::uint8_t> installable;  // per installable feature
    std::uint8_t at(std::uint32_t feature) const;
};

// What the printer uses now: the settings' fields for the features they stand for,
// featureOptions for the others, the printer data for the installable features.
Selections CurrentSelections(const description::PackedDescription* d,
                             const settings::DriverDevmode& s, const config::PrinterData& data);

struct FeatureOption {
    std::uint32_t feature;  // global number
    std::uint32_t option;   // position in its feature
};

// The selection that a UI constraint forbids together with option `o` of feature
// `f` (either direction of the constraint); nothing when the option is allowed.
std::optional<FeatureOption> FindConflict(const description::PackedDescription* d,
                                          const Selections& selections, FeatureOption choice);

// "Keyword=Choice" of a feature's option, in UTF-8.
std::string ChoiceText(const description::PackedDescription* d, FeatureOption choice);
// A feature's or an option's keyword and the name a person reads (the translation,
// else the keyword), in UTF-8.
std::string Keyword(const description::PackedDescription* d, std::uint32_t offset);
std::string DisplayName(const description::PackedDescription* d, std::uint32_t name,
                        std::uint32_t translation);

// Reads "FEATURE=CHOICE" words (keywords, compared exactly, else without regard to
// case). Throws UsageError for a malformed word, a feature given twice, an unknown
// feature or choice (with the list of valid ones) and an installable feature.
std::vector<FeatureOption> ParseChoices(const description::PackedDescription* d,
                                        const std::vector<std::string>& words);

// Sets the choices in `s` as the pages would. Throws Failure naming both sides when
// a constraint forbids a choice with the other selections (`data` gives the
// installable ones).
void ApplyChoices(const description::PackedDescription* d, const config::PrinterData& data,
                  settings::DriverDevmode& s, const std::vector<FeatureOption>& choices);

// Throws Failure when a choice did not survive the merge and adjustment into `s`.
void CheckChoicesKept(const description::PackedDescription* d, const config::PrinterData& data,
                      const settings::DriverDevmode& s, const std::vector<FeatureOption>& choices);

}  // namespace host
