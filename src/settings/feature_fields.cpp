/*
 * Translates between the options of a printer description and the fields of a settings record.
 * FieldOf sorts a feature by its index into a field kind, and OptionValue, RecordValue and
 * SetRecordValue each switch on that kind. The three must agree on what a number means, because a
 * value from OptionValue is what SetRecordValue stores and what RecordValue later reports. The
 * setter also updates the private fields that go with a public one, but of the job ticket it
 * touches only the collate byte.
 */
#include "settings/feature_fields.h"

#include <cstdlib>
#include <cstring>

#include "description/queries.h"

using namespace description;

namespace settings {
namespace {

// The invocation text of an option, as its feature's record kind keeps it.
const char* Invocation(const PackedDescription* d, const PackedFeature* f, const PackedOption* o) {
    // The option's record size tells which struct it really is, so the cast must match the case.
    // Resolution records yield null, which LeadingNumber turns into 0; their value is taken from
    // the keyword instead.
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

// Parsing stops at the first character that is no digit, so "600dpi" gives 600. Null and text
// without a leading number both give 0, which callers cannot tell from a real 0.
long LeadingNumber(const char* text) {
    return text ? std::strtol(text, nullptr, 10) : 0;
}

// Null equals nothing here, not even another null, so a missing name never matches.
bool Is(const char* a, const char* b) {
    return a && b && std::strcmp(a, b) == 0;
}

// The private number field of a numbered feature (all but BiasVolt).
SHORT PrivateDevmode::*NumberField(std::uint16_t index) {
    // An index outside the table, BiasVolt included, yields a null member pointer that must not be
    // applied to a record. Callers therefore test for BiasVolt first, and a feature newly classed
    // as kNumber needs an entry in kNumberFeatures.
    for (const NumberFeature& n : kNumberFeatures)
        if (n.slot == index) return n.field;
    return nullptr;
}

// The paper code of a PageSize or Paper option: with a Paper feature, the number
// of its option of the same keyword; without, the paper-code table.
long PaperCodeOf(const PackedDescription* d, const char* keyword) {
    if (const PackedFeature* paper = Slot(d, kPaper)) {
        const PackedOption* o = FindOptionByName(d, paper, keyword);
        // A keyword the Paper feature lacks gives -1 and does not fall back to the table;
        // OptionValue then reports no value.
        return o ? LeadingNumber(Invocation(d, paper, o)) : -1;
    }
    return PaperCode(keyword);
}

}  // namespace

FeatureField FieldOf(const PackedFeature* f) {
    switch (f->index) {
        case kPageSize:
        case kPaper:
            return FeatureField::kPaper;
        case kInputSlot:
            return FeatureField::kSource;
        case kResolution:
            return FeatureField::kResolution;
        case kDuplex:
            return FeatureField::kDuplex;
        case kCollate:
            return FeatureField::kCollate;
        case kMediaType:
        case kMultiplePage:
        case kTonerSaveMode:
        case kPageProtect:
        case kHrc:
        case kGraphicsMode:
        case kBiasVolt:
            return FeatureField::kNumber;
        case kTtMode:
            return FeatureField::kTrueType;
        default:
            return FeatureField::kNone;
    }
}

// An empty result means the option cannot be expressed in the record, which differs from a value
// of 0: Collate "False" is a genuine 0.
std::optional<long> OptionValue(const PackedDescription* d, const PackedFeature* f,
                                const PackedOption* o) {
    const char* keyword = Text(d, o->name);
    switch (FieldOf(f)) {
        case FeatureField::kPaper: {
            // A Paper option carries its code in its own invocation, while a PageSize option has
            // to be looked up by keyword. Codes of 0 or less count as none.
            const long code =
                f->index == kPaper ? LeadingNumber(Invocation(d, f, o)) : PaperCodeOf(d, keyword);
            if (code > 0) return code;
            return std::nullopt;
        }
        case FeatureField::kSource:
            return BinCode(keyword);
        case FeatureField::kResolution:
            if (LeadingNumber(keyword) > 0) return LeadingNumber(keyword);
            return std::nullopt;
        case FeatureField::kDuplex:
            // The keyword is compared with the option name of each mode, so the result is the
            // public duplex code itself: 1, 2 or 3.
            for (SHORT mode : {DMDUP_SIMPLEX, DMDUP_VERTICAL, DMDUP_HORIZONTAL})
                if (Is(keyword, DuplexOptionName(mode))) return mode;
            return std::nullopt;
        case FeatureField::kCollate:
            if (Is(keyword, "True")) return 1;
            if (Is(keyword, "False")) return 0;
            return std::nullopt;
        case FeatureField::kNumber:
        case FeatureField::kTrueType:
            // An invocation without a number still counts as the value 0 here, unlike paper and
            // resolution, where 0 means no value.
            return LeadingNumber(Invocation(d, f, o));
        case FeatureField::kNone:
            return std::nullopt;
    }
    return std::nullopt;
}

long RecordValue(const PackedFeature* f, const DriverDevmode& s) {
    switch (FieldOf(f)) {
        case FeatureField::kPaper:
            return s.dm.dmPaperSize;
        case FeatureField::kSource:
            return s.dm.dmDefaultSource;
        case FeatureField::kResolution:
            return s.dm.dmPrintQuality;
        case FeatureField::kDuplex:
            return s.dm.dmDuplex;
        case FeatureField::kCollate:
            // Without the collate field the job ticket carries the choice (the
            // public field is taken from it when the Basic page shows).
            return s.priv.collateField ? s.dm.dmCollate : s.priv.ticket.collate;
        case FeatureField::kNumber:
            if (f->index == kBiasVolt) return s.priv.biasVolt;
            return s.priv.*NumberField(f->index);
        case FeatureField::kTrueType:
            // If both bits were set, the first test would win and give 0. With neither set the
            // answer is -1.
            if (s.priv.privateFlags & kTrueTypeAsTrueType) return 0;
            if (s.priv.privateFlags & kTrueTypeAsBitmap) return 2;
            return -1;
        case FeatureField::kNone:
            return -1;
    }
    return -1;
}

void SetRecordValue(const PackedDescription* d, const PackedFeature* f, const PackedOption* o,
                    long value, DriverDevmode& s) {
    auto& dm = s.dm;
    auto& p = s.priv;
    switch (FieldOf(f)) {
        case FeatureField::kPaper: {
            dm.dmPaperSize = p.documentPaper = static_cast<SHORT>(value);
            // The length and width flags must go, because MergePrivate turns either one left in
            // the current record into the user size. DM_PAPERSIZE and DM_FORMNAME are both set,
            // and MergePaper prefers the size code when it sees both.
            dm.dmFields =
                (dm.dmFields & ~(DM_PAPERLENGTH | DM_PAPERWIDTH)) | DM_PAPERSIZE | DM_FORMNAME;
            // Clearing the whole name first supplies the terminator, as the loop stops one
            // character short of CCHFORMNAME.
            std::memset(dm.dmFormName, 0, sizeof dm.dmFormName);
            const char* keyword = Text(d, o->name);
            for (std::size_t i = 0; keyword[i] && i + 1 < CCHFORMNAME; ++i)
                dm.dmFormName[i] = static_cast<unsigned char>(keyword[i]);
            break;
        }
        case FeatureField::kSource:
            // One choice applies to the first page and the others alike, so any separate page
            // sources are overwritten.
            dm.dmDefaultSource = p.firstPageSource = p.otherPagesSource = static_cast<SHORT>(value);
            dm.dmFields |= DM_DEFAULTSOURCE;
            break;
        case FeatureField::kResolution:
            dm.dmPrintQuality = dm.dmYResolution = static_cast<SHORT>(value);
            // Only 1200 gets a base of 600; any other resolution resets it to 0 so that no earlier
            // base lingers.
            p.highResolutionBase = value == 1200 ? 600 : 0;
            break;
        case FeatureField::kDuplex:
            dm.dmDuplex = static_cast<SHORT>(value);
            dm.dmFields |= DM_DUPLEX;
            if (value == 1) {
                // Only the on bit goes; the flip and unit bits stay as they were.
                p.duplexFlags &= static_cast<WORD>(~kDuplexOn);
            } else {
                // Long-edge binding flips on the left edge, short-edge on the top edge;
                // the merge turns the flip to the sheet's orientation.
                p.duplexFlags = static_cast<WORD>((p.duplexFlags & ~kDuplexFlipMask) |
                                                  (value == 2 ? 0 : 2) | kDuplexOn);
                // The duplex unit when the model has one built in or installed, else
                // manual duplex.
                const bool unit = ModelFamily(p) == 0 || (p.installedOptions & kOptionDuplexUnit);
                if (unit)
                    p.duplexFlags |= kDuplexUnit;
                else
                    p.duplexFlags &= static_cast<WORD>(~kDuplexUnit);
            }
            break;
        case FeatureField::kCollate:
            dm.dmCollate = static_cast<SHORT>(value);
            dm.dmFields |= DM_COLLATE;
            // The private copies must follow the public field: RecordValue reads the ticket's byte
            // when there is no collate field, and AdjustSorter tests collateCopy.
            p.ticket.collate = p.collateCopy = static_cast<BYTE>(value);
            break;
        case FeatureField::kNumber:
            if (f->index == kBiasVolt)
                p.biasVolt = static_cast<BYTE>(value);
            else
                p.*NumberField(f->index) = static_cast<SHORT>(value);
            break;
        case FeatureField::kTrueType:
            // Clearing both bits first keeps them exclusive. A value other than 0 or 2 leaves
            // neither set, and RecordValue then answers -1.
            p.privateFlags &= ~(kTrueTypeAsTrueType | kTrueTypeAsBitmap);
            if (value == 0) p.privateFlags |= kTrueTypeAsTrueType;
            if (value == 2) p.privateFlags |= kTrueTypeAsBitmap;
            break;
        case FeatureField::kNone:
            break;
    }
}

}  // namespace settings
