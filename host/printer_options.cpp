#include "printer_options.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "command.h"
#include "description/model.h"
#include "description/queries.h"
#include "platform/devmode.h"
#include "ppd_text.h"
#include "settings/feature_fields.h"
#include "settings/sync_feature_options.h"

using namespace description;

namespace host {
namespace {

bool IsNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The position of the option of `f` that stands for the record's value: the one
// featureOptions names when it does (options that share a value, such as two slots
// of one bin code, stay apart), else the first.
std::optional<std::uint8_t> PositionOfRecordValue(const PackedDescription* d,
                                                  const PackedFeature* f,
                                                  const settings::DriverDevmode& s,
                                                  std::uint8_t named) {
    if (settings::FieldOf(f) == settings::FeatureField::kNone) return std::nullopt;
    const long value = settings::RecordValue(f, s);
    if (const PackedOption* o = OptionAt(d, f, named); o && settings::OptionValue(d, f, o) == value)
        return named;
    std::uint8_t position = 0;
    for (const PackedOption* o = FirstOption(d, f); o && position < 255; o = NextOption(d, o)) {
        if (settings::OptionValue(d, f, o) == value) return position;
        ++position;
    }
    return std::nullopt;
}

std::string Names(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names)
        out += (out.empty() ? "" : ", ") + n;
    return out;
}

}  // namespace

std::uint8_t Selections::at(std::uint32_t feature) const {
    if (feature < document.size()) return document[feature];
    feature -= static_cast<std::uint32_t>(document.size());
    return feature < installable.size() ? installable[feature] : kNoOptionPosition;
}

Selections CurrentSelections(const PackedDescription* d, const settings::DriverDevmode& s,
                             const config::PrinterData& data) {
    Selections out;
    const std::uint32_t documents = d->documentFeatureCount;
    out.document.assign(documents, kNoOptionPosition);
    if (s.priv.ppdChecksum == d->ppdChecksum && s.priv.featureCount == documents)
        std::copy_n(s.priv.featureOptions, std::min<std::uint32_t>(documents, 64),
                    out.document.begin());
    else
        DocumentDefaults(d, out.document.data());
    out.installable.assign(d->installableFeatureCount, kNoOptionPosition);
    if (data.optionCount == d->installableFeatureCount && data.ppdChecksum == d->ppdChecksum)
        std::copy_n(data.optionSelections, std::min<std::uint32_t>(data.optionCount, 64),
                    out.installable.begin());
    else
        InstallableDefaults(d, out.installable.data());
    // The fields of the record are what the printer uses for the features they
    // stand for.
    std::uint32_t i = 0;
    for (const PackedFeature* f = FirstFeature(d); f && i < documents; f = NextFeature(d, f), ++i)
        if (auto at = PositionOfRecordValue(d, f, s, out.document[i])) out.document[i] = *at;
    return out;
}

std::optional<FeatureOption> FindConflict(const PackedDescription* d, const Selections& selections,
                                          FeatureOption choice) {
    const std::uint32_t total =
        static_cast<std::uint32_t>(selections.document.size() + selections.installable.size());
    for (std::uint32_t c = 0; c < total; ++c) {
        const std::uint32_t s = selections.at(c);
        if (c == choice.feature || s == kNoOptionPosition) continue;
        if (ConstraintHolds(d, c, s, choice.feature, choice.option) ||
            ConstraintHolds(d, choice.feature, choice.option, c, s))
            return FeatureOption{c, s};
    }
    return std::nullopt;
}

std::string Keyword(const PackedDescription* d, std::uint32_t offset) {
    const char* s = Text(d, offset);
    return s ? PpdTextToUtf8(s, d->languageEncoding) : std::string();
}

std::string DisplayName(const PackedDescription* d, std::uint32_t name, std::uint32_t translation) {
    const char* t = Text(d, translation);
    return t && *t ? Keyword(d, translation) : Keyword(d, name);
}

std::string ChoiceText(const PackedDescription* d, FeatureOption choice) {
    const PackedFeature* f = FeatureAt(d, choice.feature);
    const PackedOption* o = OptionAt(d, f, choice.option);
    return (f ? Keyword(d, f->name) : "?") + "=" + (o ? Keyword(d, o->name) : "?");
}

std::vector<FeatureOption> ParseChoices(const PackedDescription* d,
                                        const std::vector<std::string>& words) {
    std::vector<FeatureOption> choices;
    for (const std::string& word : words) {
        const std::size_t eq = word.find('=');
        if (eq == std::string::npos || eq == 0 || eq + 1 == word.size())
            throw UsageError{"'" + word + "' is not FEATURE=CHOICE"};
        const std::string featureName = word.substr(0, eq);
        const std::string choiceName = word.substr(eq + 1);
        const PackedFeature* feature = nullptr;
        std::uint32_t number = 0;
        std::vector<std::string> features;
        std::uint32_t i = 0;
        for (const PackedFeature* f = FirstFeature(d); f; f = NextFeature(d, f), ++i) {
            if (!FirstOption(d, f)) continue;  // nothing to choose
            const std::string keyword = Keyword(d, f->name);
            if (!f->installable) features.push_back(keyword);
            if (keyword == featureName || (!feature && IsNoCase(keyword, featureName))) {
                feature = f;
                number = i;
            }
        }
        if (!feature)
            throw UsageError{"unknown feature '" + featureName + "' (features: " + Names(features) +
                             ")"};
        const std::string featureKeyword = Keyword(d, feature->name);
        if (feature->installable)
            throw UsageError{featureKeyword +
                             " is an installed option of the printer, not a setting of its "
                             "documents (set it on the Accessories page of the printer sheet)"};
        std::vector<std::string> options;
        long position = -1;
        long p = 0;
        for (const PackedOption* o = FirstOption(d, feature); o; o = NextOption(d, o), ++p) {
            const std::string keyword = Keyword(d, o->name);
            options.push_back(keyword);
            if (keyword == choiceName || (position < 0 && IsNoCase(keyword, choiceName)))
                position = p;
        }
        if (position < 0 || position >= 255)
            throw UsageError{"unknown choice '" + choiceName + "' of " + featureKeyword +
                             " (choices: " + Names(options) + ")"};
        for (const FeatureOption& c : choices)
            if (c.feature == number) throw UsageError{featureKeyword + " is given twice"};
        choices.push_back({number, static_cast<std::uint32_t>(position)});
    }
    return choices;
}

void ApplyChoices(const PackedDescription* d, const config::PrinterData& data,
                  settings::DriverDevmode& s, const std::vector<FeatureOption>& choices) {
    // featureOptions of the current description before any choice goes in.
    if (s.priv.ppdChecksum != d->ppdChecksum || s.priv.featureCount != d->documentFeatureCount) {
        s.priv.ppdChecksum = d->ppdChecksum;
        s.priv.featureCount = DocumentDefaults(d, s.priv.featureOptions);
    }
    for (const FeatureOption& c : choices) {
        const PackedFeature* f = FeatureAt(d, c.feature);
        const PackedOption* o = OptionAt(d, f, c.option);
        if (!f || !o || f->installable) continue;
        if (auto value = settings::OptionValue(d, f, o))
            settings::SetRecordValue(d, f, o, *value, s);
        if (f->groupPosition < 64)
            s.priv.featureOptions[f->groupPosition] = static_cast<BYTE>(c.option);
    }
    const Selections now = CurrentSelections(d, s, data);
    for (const FeatureOption& c : choices) {
        if (auto other = FindConflict(d, now, c))
            throw Failure{ChoiceText(d, c) + " cannot be set together with " +
                          ChoiceText(d, *other) + " (a constraint of the printer's description)"};
    }
}

void CheckChoicesKept(const PackedDescription* d, const config::PrinterData& data,
                      const settings::DriverDevmode& s, const std::vector<FeatureOption>& choices) {
    const Selections now = CurrentSelections(d, s, data);
    for (const FeatureOption& c : choices) {
        if (now.at(c.feature) != c.option) {
            const std::uint8_t kept = now.at(c.feature);
            throw Failure{"the driver does not keep " + ChoiceText(d, c) + " for this printer (" +
                          (kept == kNoOptionPosition ? std::string("no choice")
                                                     : ChoiceText(d, {c.feature, kept})) +
                          " instead)"};
        }
    }
}

}  // namespace host
