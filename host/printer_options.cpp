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
#include "settings/sync_feature_options.h"

using namespace description;

namespace host {
namespace {

// The invocation text of an option, as its feature's record kind keeps it.
const char* Invocation(const PackedDescription* d, const PackedFeature* f, const PackedOption* o) {
    switch (f->optionSize) {
        case kPageSizeOptionSize:
            return Text(d, OptionAs<PackedPageSizeOption>(o)->invocation);
        case kResolutionOptionSize:
            return nullptr;
        case kSlotOptionSize:
            return Text(d, OptionAs<PackedSlotOption>(o)->invocation);
        default:
            return Text(d, OptionAs<PackedPlainOption>(o)->invocation);
    }
}

long LeadingNumber(const char* text) {
    return text ? std::strtol(text, nullptr, 10) : 0;
}

bool Is(const char* a, const char* b) {
    return a && b && std::strcmp(a, b) == 0;
}

bool IsNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The features whose choice lives in fields of the settings record: the value an
// option stands for, how the record holds it and how it is set.
enum class Field {
    kNone,        // featureOptions only
    kPaper,       // dmPaperSize and the form name (PageSize, Paper)
    kSource,      // dmDefaultSource and the page sources (InputSlot)
    kResolution,  // dmPrintQuality
    kDuplex,      // dmDuplex and duplexFlags
    kCollate,     // dmCollate and the collate copies
    kNumber,      // a private number the option's invocation gives
    kTrueType,    // the TrueType download bits of privateFlags
};

Field FieldOf(const PackedFeature* f) {
    switch (f->index) {
        case kPageSize:
        case kPaper:
            return Field::kPaper;
        case kInputSlot:
            return Field::kSource;
        case kResolution:
            return Field::kResolution;
        case kDuplex:
            return Field::kDuplex;
        case kCollate:
            return Field::kCollate;
        case kMediaType:
        case kMultiplePage:
        case kTonerSaveMode:
        case kPageProtect:
        case kHrc:
        case kGraphicsMode:
        case kBiasVolt:
            return Field::kNumber;
        case kTtMode:
            return Field::kTrueType;
        default:
            return Field::kNone;
    }
}

SHORT* NumberField(settings::PrivateDevmode& p, std::uint16_t index) {
    switch (index) {
        case kMediaType:
            return &p.mediaType;
        case kMultiplePage:
            return &p.pagesPerSheet;
        case kTonerSaveMode:
            return &p.tonerSave;
        case kPageProtect:
            return &p.pageProtect;
        case kHrc:
            return &p.hrc;
        case kGraphicsMode:
            return &p.graphicsMode;
        default:
            return nullptr;
    }
}

// The paper code of a PageSize or Paper option: with a Paper feature, the number
// of its option of the same keyword; without, the paper-code table.
long PaperCodeOf(const PackedDescription* d, const char* keyword) {
    if (const PackedFeature* paper = Slot(d, kPaper)) {
        const PackedOption* o = FindOptionByName(d, paper, keyword);
        return o ? LeadingNumber(Invocation(d, paper, o)) : -1;
    }
    return PaperCode(keyword);
}

// The value an option stands for in the record; nothing for options that stand for
// no value of their feature's field.
std::optional<long> OptionValue(const PackedDescription* d, const PackedFeature* f,
                                const PackedOption* o) {
    const char* keyword = Text(d, o->name);
    switch (FieldOf(f)) {
        case Field::kPaper: {
            const long code =
                f->index == kPaper ? LeadingNumber(Invocation(d, f, o)) : PaperCodeOf(d, keyword);
            if (code > 0) return code;
            return std::nullopt;
        }
        case Field::kSource:
            return BinCode(keyword);
        case Field::kResolution:
            if (LeadingNumber(keyword) > 0) return LeadingNumber(keyword);
            return std::nullopt;
        case Field::kDuplex:
            if (Is(keyword, "None")) return 1;
            if (Is(keyword, "DuplexNoTumble")) return 2;
            if (Is(keyword, "DuplexTumble")) return 3;
            return std::nullopt;
        case Field::kCollate:
            if (Is(keyword, "True")) return 1;
            if (Is(keyword, "False")) return 0;
            return std::nullopt;
        case Field::kNumber:
        case Field::kTrueType:
            return LeadingNumber(Invocation(d, f, o));
        case Field::kNone:
            return std::nullopt;
    }
    return std::nullopt;
}

// The value the record holds for a feature's field.
long RecordValue(const PackedFeature* f, const settings::DriverDevmode& s) {
    switch (FieldOf(f)) {
        case Field::kPaper:
            return s.dm.dmPaperSize;
        case Field::kSource:
            return s.dm.dmDefaultSource;
        case Field::kResolution:
            return s.dm.dmPrintQuality;
        case Field::kDuplex:
            return s.dm.dmDuplex;
        case Field::kCollate:
            // Without the collate field the job ticket carries the choice (the
            // public field is taken from it when the Basic page shows).
            return s.priv.collateField ? s.dm.dmCollate : s.priv.ticket.collate;
        case Field::kNumber:
            if (f->index == kBiasVolt) return s.priv.biasVolt;
            return *NumberField(const_cast<settings::PrivateDevmode&>(s.priv), f->index);
        case Field::kTrueType:
            if (s.priv.privateFlags & settings::kTrueTypeAsTrueType) return 0;
            if (s.priv.privateFlags & settings::kTrueTypeAsBitmap) return 2;
            return -1;
        case Field::kNone:
            return -1;
    }
    return -1;
}

void SetRecordValue(const PackedDescription* d, const PackedFeature* f, const PackedOption* o,
                    long value, settings::DriverDevmode& s) {
    auto& dm = s.dm;
    auto& p = s.priv;
    switch (FieldOf(f)) {
        case Field::kPaper: {
            dm.dmPaperSize = p.documentPaper = static_cast<SHORT>(value);
            dm.dmFields =
                (dm.dmFields & ~(DM_PAPERLENGTH | DM_PAPERWIDTH)) | DM_PAPERSIZE | DM_FORMNAME;
            std::memset(dm.dmFormName, 0, sizeof dm.dmFormName);
            const char* keyword = Text(d, o->name);
            for (std::size_t i = 0; keyword[i] && i + 1 < CCHFORMNAME; ++i)
                dm.dmFormName[i] = static_cast<unsigned char>(keyword[i]);
            break;
        }
        case Field::kSource:
            dm.dmDefaultSource = p.firstPageSource = p.otherPagesSource = static_cast<SHORT>(value);
            dm.dmFields |= DM_DEFAULTSOURCE;
            break;
        case Field::kResolution:
            dm.dmPrintQuality = dm.dmYResolution = static_cast<SHORT>(value);
            p.highResolutionBase = value == 1200 ? 600 : 0;
            break;
        case Field::kDuplex:
            dm.dmDuplex = static_cast<SHORT>(value);
            dm.dmFields |= DM_DUPLEX;
            if (value == 1) {
                p.duplexFlags &= static_cast<WORD>(~settings::kDuplexOn);
            } else {
                // Long-edge binding flips on the left edge, short-edge on the top edge;
                // the merge turns the flip to the sheet's orientation.
                p.duplexFlags = static_cast<WORD>((p.duplexFlags & 0xFF00) | (value == 2 ? 0 : 2) |
                                                  settings::kDuplexOn);
                // The duplex unit when the model has one built in or installed, else
                // manual duplex.
                const bool unit = settings::ModelFamily(p) == 0 ||
                                  (p.installedOptions & settings::kOptionDuplexUnit);
                if (unit)
                    p.duplexFlags |= settings::kDuplexUnit;
                else
                    p.duplexFlags &= static_cast<WORD>(~settings::kDuplexUnit);
            }
            break;
        case Field::kCollate:
            dm.dmCollate = static_cast<SHORT>(value);
            dm.dmFields |= DM_COLLATE;
            p.ticket.collate = p.collateCopy = static_cast<BYTE>(value);
            break;
        case Field::kNumber:
            if (f->index == kBiasVolt)
                p.biasVolt = static_cast<BYTE>(value);
            else
                *NumberField(p, f->index) = static_cast<SHORT>(value);
            break;
        case Field::kTrueType:
            p.privateFlags &= ~(settings::kTrueTypeAsTrueType | settings::kTrueTypeAsBitmap);
            if (value == 0) p.privateFlags |= settings::kTrueTypeAsTrueType;
            if (value == 2) p.privateFlags |= settings::kTrueTypeAsBitmap;
            break;
        case Field::kNone:
            break;
    }
}

// The position of the option of `f` that stands for the record's value: the one
// featureOptions names when it does (options that share a value, such as two slots
// of one bin code, stay apart), else the first.
std::optional<std::uint8_t> PositionOfRecordValue(const PackedDescription* d,
                                                  const PackedFeature* f,
                                                  const settings::DriverDevmode& s,
                                                  std::uint8_t named) {
    if (FieldOf(f) == Field::kNone) return std::nullopt;
    const long value = RecordValue(f, s);
    if (const PackedOption* o = OptionAt(d, f, named); o && OptionValue(d, f, o) == value)
        return named;
    std::uint8_t position = 0;
    for (const PackedOption* o = FirstOption(d, f); o && position < 255; o = NextOption(d, o)) {
        if (OptionValue(d, f, o) == value) return position;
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
        if (auto value = OptionValue(d, f, o)) SetRecordValue(d, f, o, *value, s);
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
