// The packed description: one block in which every reference is a 4-byte offset
// from the block's first byte (0 means absent). It is the content of the "BPD"
// file byte for byte; in memory it keeps its offsets, and readers turn them into
// addresses through the accessors below. Only a block that RelocateDescription
// accepted may be read through them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "description/model.h"
#include "platform/types.h"

namespace description {

#pragma pack(push, 1)

struct PackedDescription {
    std::uint32_t blockSize;
    std::uint32_t ppdPath;
    std::uint32_t nickName;
    std::uint16_t formatVersion;
    std::uint16_t ppdChecksum;
    std::uint16_t protocols;
    std::uint16_t landscapeOrientation;
    std::uint16_t ttRasterizer;
    std::uint16_t languageEncoding;
    std::uint32_t freeVm;
    std::uint32_t languageLevel;
    std::uint32_t password;
    std::uint32_t exitServer;
    std::uint32_t jobTimeout;
    std::uint32_t waitTimeout;
    std::uint32_t colorDevice;
    std::uint32_t printPsError;
    std::uint32_t customPageSize;
    std::uint32_t hwMarginsValid;
    Fixed hwMargins[4];
    std::uint32_t customPageSizeCode;
    CustomParam customParams[5];
    Fixed maxMediaWidth;
    Fixed maxMediaHeight;
    std::uint16_t extensions;
    std::uint16_t resolutionSource;
    Fixed screenAngle;
    Fixed screenFreq;
    std::uint32_t jclBegin;
    std::uint32_t jclEnd;
    std::uint32_t jclToPsInterpreter;
    Fixed fileVersion;
    std::uint32_t printerCaps;
    std::uint32_t reserved;
    std::uint32_t sleepModeList;
    std::uint32_t macroSetting;
    std::uint32_t defaultFontSetting;
    std::uint32_t compMode1028;
    std::uint32_t showBiasVolt;
    std::uint32_t addUmpd;
    std::uint32_t defaultSwitches;
    std::uint32_t defaultLanguage;
    std::uint16_t documentFeatureCount;
    std::uint16_t installableFeatureCount;
    std::uint32_t features;
    std::uint32_t slots[kPredefinedCount];  // zero in the file; filled by relocation
    std::uint32_t fonts;
    std::uint32_t orderDependencies;
    std::uint32_t uiConstraints;
};

struct PackedFeature {
    std::uint32_t next;
    std::uint32_t name;
    std::uint32_t nameHash;
    std::uint32_t translation;
    std::uint32_t defaultOption;  // a position; for Resolution the default dots per inch
    std::uint32_t optionSize;
    std::uint16_t index;
    std::uint16_t flags;
    std::uint16_t uiType;
    std::uint16_t groupPosition;
    std::uint32_t installable;
    std::uint32_t options;
};

// The part every option record starts with; PpdOption is this plus `invocation`.
struct PackedOption {
    std::uint32_t next;
    std::uint32_t name;
    std::uint32_t nameHash;
    std::uint32_t translation;
};

struct PackedPlainOption {
    std::uint32_t next;
    std::uint32_t name;
    std::uint32_t nameHash;
    std::uint32_t translation;
    std::uint32_t invocation;
};

struct PackedPageSizeOption {
    std::uint32_t next;
    std::uint32_t name;
    std::uint32_t nameHash;
    std::uint32_t translation;
    std::uint32_t invocation;
    std::uint32_t landscapeInvocation;
    std::uint32_t regionInvocation;
    Fixed width;
    Fixed height;
    Fixed imageableArea[6];
    Fixed imageableAreaLandscape[6];
};

struct PackedSlotOption {
    std::uint32_t next;
    std::uint32_t name;
    std::uint32_t nameHash;
    std::uint32_t translation;
    std::uint32_t invocation;
    std::uint32_t requiresPageRegion;
};

struct PackedMemoryOption {
    std::uint32_t next;
    std::uint32_t name;
    std::uint32_t nameHash;
    std::uint32_t translation;
    std::uint32_t invocation;
    std::uint32_t vmBytes;
};

struct PackedResolutionOption {
    std::uint32_t next;
    std::uint32_t name;
    std::uint32_t nameHash;
    std::uint32_t translation;
    std::uint32_t resolutionInvocation;
    std::uint32_t jclInvocation;
    std::uint32_t setInvocation;
    Fixed screenAngle;
    Fixed screenFreq;
};

struct PackedFont {
    std::uint32_t next;
    std::uint32_t name;
    std::uint32_t nameHash;
    std::uint32_t value;
    std::uint16_t reserved1;
    std::uint16_t reserved2;
    std::uint16_t fontNumber;
    std::uint16_t reserved3;
};

// Head of the order-dependency and UI-constraint tables.
struct PackedTableHead {
    std::uint16_t count;
    std::uint16_t entrySize;
};

struct PackedOrderDependency {
    std::int16_t feature;
    std::int16_t option;
    Fixed order;
    std::uint16_t section;
    std::uint16_t reserved;
};

struct PackedConstraint {
    std::int16_t feature1;
    std::int16_t option1;
    std::int16_t feature2;
    std::int16_t option2;
};

#pragma pack(pop)

static_assert(sizeof(PackedDescription) == 328);
// What a header field holds: numbers; the offset of an optional string of the block,
// or of the UTF-16 PPD path; the offset of a list or table, walked by its own checks;
// the slots filled by relocation; reserved bytes.
enum class HeaderField { kNumber, kText, kWideText, kList, kSlots, kReserved };

// The header's fields in order, F(name, offset, what). The list drives the offset
// checks below, the string checks of relocation and the dumps of a description.
#define PPDUI_PACKED_HEADER_FIELDS(F)        \
    F(blockSize, 0, kNumber)                 \
    F(ppdPath, 4, kWideText)                 \
    F(nickName, 8, kText)                    \
    F(formatVersion, 12, kNumber)            \
    F(ppdChecksum, 14, kNumber)              \
    F(protocols, 16, kNumber)                \
    F(landscapeOrientation, 18, kNumber)     \
    F(ttRasterizer, 20, kNumber)             \
    F(languageEncoding, 22, kNumber)         \
    F(freeVm, 24, kNumber)                   \
    F(languageLevel, 28, kNumber)            \
    F(password, 32, kText)                   \
    F(exitServer, 36, kText)                 \
    F(jobTimeout, 40, kNumber)               \
    F(waitTimeout, 44, kNumber)              \
    F(colorDevice, 48, kNumber)              \
    F(printPsError, 52, kNumber)             \
    F(customPageSize, 56, kNumber)           \
    F(hwMarginsValid, 60, kNumber)           \
    F(hwMargins, 64, kNumber)                \
    F(customPageSizeCode, 80, kText)         \
    F(customParams, 84, kNumber)             \
    F(maxMediaWidth, 164, kNumber)           \
    F(maxMediaHeight, 168, kNumber)          \
    F(extensions, 172, kNumber)              \
    F(resolutionSource, 174, kNumber)        \
    F(screenAngle, 176, kNumber)             \
    F(screenFreq, 180, kNumber)              \
    F(jclBegin, 184, kText)                  \
    F(jclEnd, 188, kText)                    \
    F(jclToPsInterpreter, 192, kText)        \
    F(fileVersion, 196, kNumber)             \
    F(printerCaps, 200, kNumber)             \
    F(reserved, 204, kReserved)              \
    F(sleepModeList, 208, kText)             \
    F(macroSetting, 212, kNumber)            \
    F(defaultFontSetting, 216, kNumber)      \
    F(compMode1028, 220, kNumber)            \
    F(showBiasVolt, 224, kNumber)            \
    F(addUmpd, 228, kNumber)                 \
    F(defaultSwitches, 232, kNumber)         \
    F(defaultLanguage, 236, kText)           \
    F(documentFeatureCount, 240, kNumber)    \
    F(installableFeatureCount, 242, kNumber) \
    F(features, 244, kList)                  \
    F(slots, 248, kSlots)                    \
    F(fonts, 316, kList)                     \
    F(orderDependencies, 320, kList)         \
    F(uiConstraints, 324, kList)

#define PPDUI_HEADER_AT(field, offset, what) \
    static_assert(offsetof(PackedDescription, field) == (offset), #field);
PPDUI_PACKED_HEADER_FIELDS(PPDUI_HEADER_AT)
#undef PPDUI_HEADER_AT

static_assert(sizeof(PackedFeature) == 40);
static_assert(offsetof(PackedFeature, defaultOption) == 16);
static_assert(offsetof(PackedFeature, optionSize) == 20);
static_assert(offsetof(PackedFeature, index) == 24);
static_assert(offsetof(PackedFeature, flags) == 26);
static_assert(offsetof(PackedFeature, uiType) == 28);
static_assert(offsetof(PackedFeature, groupPosition) == 30);
static_assert(offsetof(PackedFeature, installable) == 32);
static_assert(offsetof(PackedFeature, options) == 36);

static_assert(sizeof(PackedOption) == 16);
static_assert(sizeof(PackedPlainOption) == kPlainOptionSize);
static_assert(offsetof(PackedPlainOption, invocation) == 16);
static_assert(sizeof(PackedPageSizeOption) == kPageSizeOptionSize);
static_assert(offsetof(PackedPageSizeOption, landscapeInvocation) == 20);
static_assert(offsetof(PackedPageSizeOption, regionInvocation) == 24);
static_assert(offsetof(PackedPageSizeOption, width) == 28);
static_assert(offsetof(PackedPageSizeOption, height) == 32);
static_assert(offsetof(PackedPageSizeOption, imageableArea) == 36);
static_assert(offsetof(PackedPageSizeOption, imageableAreaLandscape) == 60);
static_assert(sizeof(PackedSlotOption) == kSlotOptionSize);
static_assert(offsetof(PackedSlotOption, requiresPageRegion) == 20);
static_assert(sizeof(PackedMemoryOption) == kMemoryOptionSize);
static_assert(offsetof(PackedMemoryOption, vmBytes) == 20);
static_assert(sizeof(PackedResolutionOption) == kResolutionOptionSize);
static_assert(offsetof(PackedResolutionOption, resolutionInvocation) == 16);
static_assert(offsetof(PackedResolutionOption, jclInvocation) == 20);
static_assert(offsetof(PackedResolutionOption, setInvocation) == 24);
static_assert(offsetof(PackedResolutionOption, screenAngle) == 28);
static_assert(offsetof(PackedResolutionOption, screenFreq) == 32);
static_assert(sizeof(PackedFont) == 24);
static_assert(offsetof(PackedFont, value) == 12);
static_assert(offsetof(PackedFont, fontNumber) == 20);
static_assert(sizeof(PackedTableHead) == 4);
static_assert(sizeof(PackedOrderDependency) == 12);
static_assert(offsetof(PackedOrderDependency, order) == 4);
static_assert(offsetof(PackedOrderDependency, section) == 8);
static_assert(sizeof(PackedConstraint) == 8);

constexpr std::uint16_t kFormatVersion = 3;
constexpr std::uint16_t kNoOptionPosition = 255;

// Accessors: an offset of a relocated block to the record or text it names.
template <typename T>
const T* At(const PackedDescription* d, std::uint32_t offset) {
    if (!d || offset == 0) return nullptr;
    return reinterpret_cast<const T*>(reinterpret_cast<const unsigned char*>(d) + offset);
}
inline const char* Text(const PackedDescription* d, std::uint32_t offset) {
    return At<char>(d, offset);
}
inline const WCHAR* PpdPath(const PackedDescription* d) {
    return At<WCHAR>(d, d ? d->ppdPath : 0);
}
inline const PackedFeature* FirstFeature(const PackedDescription* d) {
    return At<PackedFeature>(d, d ? d->features : 0);
}
inline const PackedFeature* NextFeature(const PackedDescription* d, const PackedFeature* f) {
    return f ? At<PackedFeature>(d, f->next) : nullptr;
}
inline const PackedFeature* Slot(const PackedDescription* d, int index) {
    return (d && index >= 0 && index < kPredefinedCount) ? At<PackedFeature>(d, d->slots[index])
                                                         : nullptr;
}
inline const PackedOption* FirstOption(const PackedDescription* d, const PackedFeature* f) {
    return f ? At<PackedOption>(d, f->options) : nullptr;
}
inline const PackedOption* NextOption(const PackedDescription* d, const PackedOption* o) {
    return o ? At<PackedOption>(d, o->next) : nullptr;
}
inline const PackedFont* FirstFont(const PackedDescription* d) {
    return At<PackedFont>(d, d ? d->fonts : 0);
}
inline const PackedFont* NextFont(const PackedDescription* d, const PackedFont* f) {
    return f ? At<PackedFont>(d, f->next) : nullptr;
}
// The option record read as the kind its feature stores (the caller knows the kind
// from the feature's index; relocation has checked that the sizes agree).
template <typename T>
const T* OptionAs(const PackedOption* o) {
    return reinterpret_cast<const T*>(o);
}
inline const PackedTableHead* OrderDependencyTable(const PackedDescription* d) {
    return At<PackedTableHead>(d, d ? d->orderDependencies : 0);
}
inline const PackedTableHead* ConstraintTable(const PackedDescription* d) {
    return At<PackedTableHead>(d, d ? d->uiConstraints : 0);
}
template <typename Entry>
const Entry* TableEntry(const PackedTableHead* head, std::size_t i) {
    return reinterpret_cast<const Entry*>(reinterpret_cast<const unsigned char*>(head + 1) +
                                          i * head->entrySize);
}

// Packs a finished read into a new block (unrelocated); always releases the
// description. Null when memory is exhausted.
PackedDescription* PackDescription(PrinterDescription* description);
// Checks the whole block and fills `slots`; offsets beyond blockSize become 0.
// False when the block may not be read (the caller treats it like a stale file).
bool RelocateDescription(PackedDescription* block);
// Releases a block made by PackDescription or LoadDescription.
void FreeDescription(PackedDescription* block);
// A block of `size` bytes in the memory that FreeDescription releases: zeroed, or left
// as it is for a caller that fills every byte (a packed file read whole).
enum class BlockContents { kZeroed, kFilledByCaller };
PackedDescription* AllocateDescription(std::size_t size,
                                       BlockContents contents = BlockContents::kZeroed);

// The option size a predefined feature index calls for.
std::uint32_t OptionSizeForIndex(std::uint16_t index);

}  // namespace description
