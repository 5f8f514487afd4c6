// The document features whose choice lives in fields of the job settings: which
// field a feature stands for, the value an option stands for, what the record holds
// and how a choice is set into it as the pages set it.
#pragma once

#include <cstdint>
#include <iterator>
#include <optional>

#include "description/model.h"
#include "description/packed_description.h"
#include "settings/driver_devmode.h"

namespace settings {

enum class FeatureField {
    kNone,        // featureOptions only
    kPaper,       // dmPaperSize and the form name (PageSize, Paper)
    kSource,      // dmDefaultSource and the page sources (InputSlot)
    kResolution,  // dmPrintQuality
    kDuplex,      // dmDuplex and duplexFlags
    kCollate,     // dmCollate and the collate copies
    kNumber,      // a private number the option's invocation gives
    kTrueType,    // the TrueType download bits of privateFlags
};

FeatureField FieldOf(const description::PackedFeature* feature);

// The features whose options stand for a private number, the number their
// invocation starts with, in the order of the document pages' prepared lists (BiasVolt,
// a byte, stands apart).
struct NumberFeature {
    description::FeatureIndex slot;
    SHORT PrivateDevmode::*field;
};
inline constexpr NumberFeature kNumberFeatures[] = {
    {description::kMediaType, &PrivateDevmode::mediaType},
    {description::kMultiplePage, &PrivateDevmode::pagesPerSheet},
    {description::kTonerSaveMode, &PrivateDevmode::tonerSave},
    {description::kPageProtect, &PrivateDevmode::pageProtect},
    {description::kHrc, &PrivateDevmode::hrc},
    {description::kGraphicsMode, &PrivateDevmode::graphicsMode},
};
// Places in kNumberFeatures.
enum NumberFeaturePlace {
    kMediaTypeNumbers,
    kMultiplePageNumbers,
    kTonerSaveNumbers,
    kPageProtectNumbers,
    kHrcNumbers,
    kGraphicsModeNumbers,
};
inline constexpr int kNumberFeatureCount = static_cast<int>(std::size(kNumberFeatures));
static_assert(kNumberFeatures[kGraphicsModeNumbers].slot == description::kGraphicsMode);

// The value option `o` of `f` stands for in the record; nothing for options that
// stand for no value of their feature's field.
std::optional<long> OptionValue(const description::PackedDescription* d,
                                const description::PackedFeature* f,
                                const description::PackedOption* o);

// The value the record holds for a feature's field (-1 for none).
long RecordValue(const description::PackedFeature* f, const DriverDevmode& s);

// Sets the field of `f` to `value`, the value of option `o`.
void SetRecordValue(const description::PackedDescription* d, const description::PackedFeature* f,
                    const description::PackedOption* o, long value, DriverDevmode& s);

}  // namespace settings
