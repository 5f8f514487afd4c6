// Queries of a relocated packed description: list walking and name lookups, the
// numeric defaults of the predefined features, the paper and bin code tables, the
// UI-constraint tests and a few conversions. None modifies the description.
#pragma once

#include <cstdint>

#include "description/packed_description.h"
#include "platform/types.h"

namespace description {

// Lists.
std::uint32_t OptionCount(const PackedDescription* d, const PackedFeature* feature);
const PackedOption* OptionAt(const PackedDescription* d, const PackedFeature* feature,
                             std::uint32_t position);
const PackedFeature* FeatureAt(const PackedDescription* d, std::uint32_t position);
const PackedFeature* FindFeatureByName(const PackedDescription* d, const char* name);
const PackedOption* FindOptionByName(const PackedDescription* d, const PackedFeature* feature,
                                     const char* name);
long OptionPosition(const PackedDescription* d, const PackedFeature* feature, const char* name);
// An option whose translation equals the name or, failing that, whose keyword does.
const PackedOption* FindOptionByNameOrTranslation(const PackedDescription* d,
                                                  const PackedFeature* feature, const char* name,
                                                  long* position);

// Defaults of the predefined features.
std::uint32_t DefaultResolution(const PackedDescription* d);
const PackedOption* FindResolution(const PackedDescription* d, std::uint32_t dpi);
std::uint32_t DefaultNumber(const PackedDescription* d, int slot);
std::uint32_t DefaultBin(const PackedDescription* d);
const char* BooleanInvocation(const PackedDescription* d, const PackedFeature* feature, bool on);
bool DuplexHasOptions(const PackedDescription* d);
const char* DuplexInvocation(const PackedDescription* d, const char* name);
const char* DuplexOptionName(int dmDuplex);

// Option keywords to the platform's paper and bin codes (1 when not in the table).
std::uint16_t PaperCode(const char* keyword);
std::uint16_t BinCode(const char* keyword);

std::uint16_t SleepModeValue(const PackedDescription* d, unsigned n);

// Selections: one byte per feature, the position of the selected option.
std::uint16_t DocumentDefaults(const PackedDescription* d, std::uint8_t* buffer);
std::uint16_t InstallableDefaults(const PackedDescription* d, std::uint8_t* buffer);
// Features are numbered globally: document features first, then installable ones.
bool ConstraintHolds(const PackedDescription* d, std::uint32_t f1, std::uint32_t o1,
                     std::uint32_t f2, std::uint32_t o2);
// 0 when option o of feature f is allowed, else (kind << 16) | (feature << 8) | option
// of the conflicting selection, kind 2 for a document feature and 1 for an
// installable one. Without document selections f is an installable index.
std::uint32_t ConstraintConflict(const PackedDescription* d,
                                 const std::uint8_t* installableSelections,
                                 const std::uint8_t* documentSelections, std::uint32_t f,
                                 std::uint32_t o);

// Conversions.
Fixed MicronsToFixed(LONG value);
LONG FixedToMicrons(Fixed value);
// The file name of a path: what follows its last backslash.
const WCHAR* FileNamePart(const WCHAR* path);
// The leading number of a text of the block; 0 when the text is absent.
long NumberAt(const PackedDescription* d, std::uint32_t offset);
void BoundedWideCopy(WCHAR* target, const WCHAR* text, int count);
// Code-page conversions with the system code page: at most count - 1 characters are
// stored and the target is always terminated (count <= 0: the whole text). Return
// the number of characters stored.
int AnsiToWide(WCHAR* target, const char* text, int count);
int WideToAnsi(char* target, const WCHAR* text, int count);

}  // namespace description
