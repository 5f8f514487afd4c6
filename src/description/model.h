// The printer description while a PPD file is read: the root, features with their
// options, resident fonts, order dependencies and UI constraints. Every record and
// string lives in the parse arena of the description.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "description/arena.h"
#include "platform/types.h"

namespace description {

class NameIndex;

// Signed 24.8 fixed-point number; all PPD lengths are Fixed PostScript points.
using Fixed = std::int32_t;

// Result codes of the scanner, the dispatcher and every keyword handler.
enum ParseResult : int { PARSE_OK = 0, PARSE_END = 1, PARSE_SKIP = 3, PARSE_ABORT = 4 };

// The predefined features by slot index; kGenericFeature means any other keyword.
enum FeatureIndex : std::uint16_t {
    kPageSize = 0,
    kInputSlot = 1,
    kManualFeed = 2,
    kDuplex = 3,
    kCollate = 4,
    kResolution = 5,
    kVmOption = 6,
    kMediaType = 7,
    kMultiplePage = 8,
    kTonerSaveMode = 9,
    kPageProtect = 10,
    kHrc = 11,
    kGraphicsMode = 12,
    kPaper = 13,
    kTtMode = 14,
    kSaveMacro = 15,
    kBiasVolt = 16,
    kGenericFeature = 17,
};
constexpr int kPredefinedCount = 17;

// UI types of a feature.
constexpr std::uint16_t kUiBoolean = 0;
constexpr std::uint16_t kUiPickOne = 1;
constexpr std::uint16_t kUiPickMany = 2;

// Feature flags.
constexpr std::uint16_t kFlagRegionAllTrue = 0x01;
constexpr std::uint16_t kFlagRegionAllFalse = 0x02;
constexpr std::uint16_t kFlagJclFeature = 0x04;

// Size classes of option records, as stored in the packed block.
constexpr std::uint32_t kPlainOptionSize = 20;
constexpr std::uint32_t kPageSizeOptionSize = 84;
constexpr std::uint32_t kSlotOptionSize = 24;
constexpr std::uint32_t kMemoryOptionSize = 24;
constexpr std::uint32_t kResolutionOptionSize = 36;

// h = (h * 2) XOR byte over the name, in 32-bit unsigned arithmetic.
constexpr std::uint32_t NameHash(const char* name, std::size_t length) {
    std::uint32_t h = 0;
    for (std::size_t i = 0; i < length; ++i)
        h = (h << 1) ^ static_cast<unsigned char>(name[i]);
    return h;
}

// One option while reading: the common part, then the fields of its feature's
// size class only (the record is allocated just large enough for them).
struct ParsedOption {
    ParsedOption* next;
    const char* name;
    std::uint32_t nameHash;
    std::uint32_t position;  // in its feature's list, from 0
    const char* translation;
    const char* invocation;  // not used by Resolution options
    union {
        struct {  // PageSize and Paper options
            const char* landscapeInvocation;
            const char* regionInvocation;
            Fixed width;
            Fixed height;
            Fixed imageableArea[6];
            Fixed imageableAreaLandscape[6];
        };
        struct {  // InputSlot options
            std::uint32_t requiresPageRegion;
        };
        struct {  // VMOption options
            std::uint32_t vmBytes;
        };
        struct {  // Resolution options
            const char* resolutionInvocation;
            const char* jclInvocation;
            const char* setInvocation;
            Fixed screenAngle;
            Fixed screenFreq;
        };
    };
};

// Bytes of a reading-time option record of a feature with that option size.
std::size_t ParsedOptionBytes(std::uint32_t optionSize);

struct ParsedFeature {
    ParsedFeature* next;
    const char* name;
    std::size_t nameLength;
    std::uint32_t nameHash;
    const char* translation;
    const char* defaultOption;  // option keyword of the Default statement
    std::uint32_t optionSize;
    std::uint16_t index;
    std::uint16_t flags;
    std::uint16_t uiType;
    std::uint16_t groupPosition;
    std::uint32_t installable;
    std::uint32_t optionCount;
    ParsedOption* options;
    ParsedOption* lastOption;
};

inline std::string_view FeatureName(const ParsedFeature& f) {
    return {f.name, f.nameLength};
}

struct ParsedFont {
    ParsedFont* next;
    const char* name;
    std::uint32_t nameHash;
    const char* value;
    std::uint16_t fontNumber;
};

// A feature or option that a table entry names: its name, and its record when it
// was known as the entry was read (else the name is found when the tables are
// packed). No name: the entry names no option there.
struct NameReference {
    const void* record;  // a ParsedFeature or a ParsedOption, or null
    const char* name;
    std::size_t length;
    bool given() const { return name != nullptr; }
};

struct ParsedOrderDependency {
    ParsedOrderDependency* next;
    NameReference feature;
    NameReference option;
    Fixed order;
    std::uint16_t section;
};

struct ParsedConstraint {
    ParsedConstraint* next;
    NameReference feature1;
    NameReference option1;
    NameReference feature2;
    NameReference option2;
};

#pragma pack(push, 1)
// One ParamCustomPageSize line; also the packed form (16 bytes).
struct CustomParam {
    std::uint32_t order;
    std::uint16_t type;
    std::uint16_t reserved;
    Fixed minimum;
    Fixed maximum;
};
#pragma pack(pop)
static_assert(sizeof(CustomParam) == 16);

struct PrinterDescription {
    const WCHAR* ppdPath;
    const char* nickName;
    std::uint16_t ppdChecksum;
    std::uint16_t protocols;
    std::uint16_t landscapeOrientation;
    std::uint16_t ttRasterizer;
    std::uint16_t languageEncoding;
    std::uint32_t freeVm;
    std::uint32_t languageLevel;
    const char* password;
    const char* exitServer;
    std::uint32_t jobTimeout;
    std::uint32_t waitTimeout;
    std::uint32_t colorDevice;
    std::uint32_t printPsError;
    std::uint32_t customPageSize;
    std::uint32_t hwMarginsValid;
    Fixed hwMargins[4];
    const char* customPageSizeCode;
    CustomParam customParams[5];
    Fixed maxMediaWidth;
    Fixed maxMediaHeight;
    std::uint16_t extensions;
    std::uint16_t resolutionSource;
    Fixed screenAngle;
    Fixed screenFreq;
    const char* jclBegin;
    const char* jclEnd;
    const char* jclToPsInterpreter;
    Fixed fileVersion;
    std::uint32_t printerCaps;
    const char* sleepModeList;
    std::uint32_t macroSetting;
    std::uint32_t defaultFontSetting;
    std::uint32_t compMode1028;
    std::uint32_t showBiasVolt;
    std::uint32_t addUmpd;
    std::uint32_t defaultSwitches;
    const char* defaultLanguage;
    std::uint16_t documentFeatureCount;
    std::uint16_t installableFeatureCount;
    ParsedFeature* features;
    ParsedFeature* lastFeature;
    ParsedFeature* slots[kPredefinedCount];
    ParsedFont* fonts;
    ParsedFont* lastFont;
    ParsedOrderDependency* orderDependencies;
    ParsedOrderDependency* lastOrderDependency;
    ParsedConstraint* uiConstraints;
    ParsedConstraint* lastConstraint;
    ParseArena* arena;
    NameIndex* names;  // features, options and fonts by name, until packed
    // Reading time only.
    ParsedFeature* openFeature;
    std::uint32_t inInstallableGroup;
};

// Releases a description that was read but will not be packed (its arena holds
// every record, the root included, and its name index).
void ReleaseDescription(PrinterDescription* description);

}  // namespace description
