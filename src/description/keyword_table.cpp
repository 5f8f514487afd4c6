#include "description/keyword_table.h"

#include <array>
#include <cstring>

#include "description/equal_bytes.h"
#include "description/handlers.h"

namespace description {
namespace {

constexpr std::uint16_t G = kGenericFeature;
// Row rules.
constexpr std::uint16_t kOnce = kValueQuotedOrUnquoted;
constexpr std::uint16_t kQuoted = kValueQuotedOnly;
constexpr std::uint16_t kWord = kValueUnquotedNonEmpty;
constexpr std::uint16_t kOptQuoted = kRuleOption | kValueQuotedOnly;
constexpr std::uint16_t kOptAny = kRuleOption | kValueQuotedOrUnquoted;
constexpr std::uint16_t kOptWord = kRuleOption | kValueUnquotedNonEmpty;
constexpr std::uint16_t kRepWord = kRuleRepeatable | kValueUnquotedNonEmpty;
constexpr std::uint16_t kRepAny = kRuleRepeatable | kValueQuotedOrUnquoted;
constexpr std::uint16_t kRepAll = kRuleRepeatable | kValueAny;

using D = PrinterDescription;
using S = PpdStatement;

#define H(body) [](D& d, const S& s) -> ParseResult { body; }

}  // namespace

// clang-format off
const KeywordEntry kKeywordTable[kKeywordCount] = {
    {"Include", HandleIgnored, G, kRepAny},
    {"ColorDevice", H(return HandleBoolean(s, &d.colorDevice)), G, kWord},
    {"Protocols", HandleProtocols, G, kRepWord},
    {"NickName", H(return HandleRootString(d, s, &d.nickName, kHex)), G, kOnce},
    {"LanguageLevel", H(return HandleInteger(s, &d.languageLevel)), G, kOnce},
    {"LanguageEncoding", H(return HandleNamedValue(s, kEncodingNames, &d.languageEncoding)), G, kWord},
    {"LanguageVersion", HandleLanguageVersion, G, kWord},
    {"TTRasterizer", H(return HandleNamedValue(s, kRasterizerNames, &d.ttRasterizer)), G, kWord},
    {"ExitServer", H(return HandleRootString(d, s, &d.exitServer, kPlain)), G, kQuoted},
    {"Password", H(return HandleRootString(d, s, &d.password, kPlain)), G, kQuoted},
    {"SuggestedJobTimeout", H(return HandleInteger(s, &d.jobTimeout)), G, kOnce},
    {"SuggestedWaitTimeout", H(return HandleInteger(s, &d.waitTimeout)), G, kOnce},
    {"PrintPSError", H(return HandleBoolean(s, &d.printPsError)), G, kWord},
    {"JCLBegin", H(return HandleRootString(d, s, &d.jclBegin, kHex)), G, kOnce},
    {"JCLToPSInterpreter", H(return HandleRootString(d, s, &d.jclToPsInterpreter, kHex)), G, kOnce},
    {"JCLEnd", H(return HandleRootString(d, s, &d.jclEnd, kHex)), G, kOnce},
    {"LandscapeOrientation", H(return HandleNamedValue(s, kOrientationNames, &d.landscapeOrientation)), G, kWord},
    {"Font", HandleFont, G, kOptAny},
    {"CustomPageSize", HandleCustomPageSize, G, kOptQuoted},
    {"ParamCustomPageSize", HandleParamCustomPageSize, G, kOptWord},
    {"MaxMediaWidth", H(return HandleFixed(s, &d.maxMediaWidth)), G, kOnce},
    {"MaxMediaHeight", H(return HandleFixed(s, &d.maxMediaHeight)), G, kOnce},
    {"HWMargins", HandleHwMargins, G, kWord},
    {"PageSize", H(return HandleOptionString(d, s, kPageSize, OptionField::kInvocation)), kPageSize, kOptQuoted},
    {"DefaultPageSize", HandleDefault, G, kWord},
    {"PageRegion", H(return HandleOptionString(d, s, kPageSize, OptionField::kRegion)), kPageSize, kOptQuoted},
    {"ImageableArea", H(return HandleImageableArea(d, s, false)), kPageSize, kOptQuoted},
    {"PaperDimension", HandlePaperDimension, kPageSize, kOptQuoted},
    {"InputSlot", HandleInputSlot, kInputSlot, kOptQuoted},
    {"DefaultInputSlot", HandleDefault, G, kWord},
    {"RequiresPageRegion", HandleRequiresPageRegion, kInputSlot, kOptWord},
    {"Collate", HandleGenericOption, G, kOptQuoted},
    {"DefaultCollate", HandleDefault, G, kWord},
    {"Duplex", HandleGenericOption, G, kOptQuoted},
    {"DefaultDuplex", HandleDefault, G, kWord},
    {"ManualFeed", HandleGenericOption, G, kOptQuoted},
    {"DefaultManualFeed", HandleDefault, G, kWord},
    {"Resolution", H(return HandleResolution(d, s, 0)), kResolution, kOptQuoted},
    {"JCLResolution", H(return HandleResolution(d, s, 1)), kResolution, kOptAny},
    {"DefaultResolution", HandleDefault, G, kWord},
    {"DefaultJCLResolution", HandleDefaultJclResolution, G, kWord},
    {"SetResolution", H(return HandleResolution(d, s, 2)), kResolution, kOptQuoted},
    {"ScreenAngle", H(return HandleFixed(s, &d.screenAngle)), G, kOnce},
    {"ScreenFreq", H(return HandleFixed(s, &d.screenFreq)), G, kOnce},
    {"ResScreenAngle", H(return HandleResScreen(d, s, false)), G, kOptAny},
    {"ResScreenFreq", H(return HandleResScreen(d, s, true)), G, kOptAny},
    {"FreeVM", H(return HandleInteger(s, &d.freeVm)), G, kOnce},
    {"InstalledMemory", HandleInstalledMemory, kVmOption, kOptQuoted},
    {"DefaultInstalledMemory", HandleDefault, G, kWord},
    {"VMOption", HandleVmOption, kVmOption, kOptAny},
    {"OpenGroup", H(return HandleGroup(d, s, true)), G, kRepWord},
    {"CloseGroup", H(return HandleGroup(d, s, false)), G, kRepWord},
    {"OpenUI", HandleOpenUi, G, kOptWord},
    {"CloseUI", HandleCloseUi, G, kRepWord},
    {"JCLOpenUI", HandleOpenUi, G, kOptWord},
    {"JCLCloseUI", HandleCloseUi, G, kRepWord},
    {"OrderDependency", HandleOrderDependency, G, kRepWord},
    {"UIConstraints", HandleUiConstraints, G, kRepWord},
    {"Extensions", HandleExtensions, G, kRepWord},
    {"End", HandleIgnored, G, kRepAll},
    {"JCLRes", HandleIgnored, G, kOptAny},
    {"PrinterCaps", H(return HandleInteger(s, &d.printerCaps)), G, kOnce},
    {"SleepMode", H(return HandleRootString(d, s, &d.sleepModeList, kPlain)), G, kOptAny},
    {"MediaType", H(return HandleOptionString(d, s, kMediaType, OptionField::kInvocation)), kMediaType, kOptQuoted},
    {"MultiplePage", H(return HandleOptionString(d, s, kMultiplePage, OptionField::kInvocation)), kMultiplePage, kOptQuoted},
    {"TonerSaveMode", H(return HandleOptionString(d, s, kTonerSaveMode, OptionField::kInvocation)), kTonerSaveMode, kOptQuoted},
    {"PageProtect", H(return HandleOptionString(d, s, kPageProtect, OptionField::kInvocation)), kPageProtect, kOptQuoted},
    {"HRC", H(return HandleOptionString(d, s, kHrc, OptionField::kInvocation)), kHrc, kOptQuoted},
    {"DefaultMediaType", HandleDefault, G, kWord},
    {"DefaultMultiplePage", HandleDefault, G, kWord},
    {"DefaultTonerSaveMode", HandleDefault, G, kWord},
    {"DefaultPageProtect", HandleDefault, G, kWord},
    {"DefaultHRC", HandleDefault, G, kWord},
    {"PageSizeL", H(return HandleOptionString(d, s, kPageSize, OptionField::kLandscape)), kPageSize, kOptQuoted},
    {"DefaultPageSizeL", HandleDefault, G, kWord},
    {"ImageableAreaL", H(return HandleImageableArea(d, s, true)), kPageSize, kOptQuoted},
    {"FileVersion", H(return HandleFixed(s, &d.fileVersion)), G, kOnce},
    {"GraphicsMode", H(return HandleOptionString(d, s, kGraphicsMode, OptionField::kInvocation)), kGraphicsMode, kOptQuoted},
    {"DefaultGraphicsMode", HandleDefault, G, kWord},
    {"MacroSetting", H(return HandleBoolean(s, &d.macroSetting)), G, kWord},
    {"DefaultFontSetting", H(return HandleBoolean(s, &d.defaultFontSetting)), G, kWord},
    {"Paper", H(return HandleOptionString(d, s, kPaper, OptionField::kInvocation)), kPaper, kOptQuoted},
    {"TTMODE", H(return HandleOptionString(d, s, kTtMode, OptionField::kInvocation)), kTtMode, kOptQuoted},
    {"DefaultTTMODE", HandleDefault, G, kWord},
    {"CompMode1028", H(return HandleBoolean(s, &d.compMode1028)), G, kWord},
    {"SaveMacro", H(return HandleOptionString(d, s, kSaveMacro, OptionField::kInvocation)), kSaveMacro, kOptQuoted},
    {"ShowBiasVolt", H(return HandleBoolean(s, &d.showBiasVolt)), G, kWord},
    {"DefaultBiasVolt", HandleDefault, G, kWord},
    {"BiasVolt", H(return HandleOptionString(d, s, kBiasVolt, OptionField::kInvocation)), kBiasVolt, kOptQuoted},
    {"AddUMPD", H(return HandleBoolean(s, &d.addUmpd)), G, kWord},
    {"DefaultQuickPrintSetup", H(return HandleSwitch(d, s, 0x01)), G, kWord},
    {"DefaultLanguage", H(return HandleRootString(d, s, &d.defaultLanguage, kPlain)), G, kWord},
    {"GrayText", H(return HandleSwitch(d, s, 0x08)), G, kWord},
    {"DefaultQVMonitor", H(return HandleSwitch(d, s, 0x02)), G, kWord},
    {"DefaultStatusMonitor", H(return HandleSwitch(d, s, 0x04)), G, kWord},
    {"DefaultUseReprint", H(return HandleSwitch(d, s, 0x10)), G, kWord},
    {"DefaultUsePrinterFonts", H(return HandleSwitch(d, s, 0x20)), G, kWord},
};
// clang-format on

const PredefinedFeature kPredefinedFeatures[kPredefinedCount] = {
    {"PageSize", kPageSizeOptionSize, kUiPickOne},
    {"InputSlot", kSlotOptionSize, kUiPickOne},
    {"ManualFeed", kPlainOptionSize, kUiBoolean},
    {"Duplex", kPlainOptionSize, kUiPickOne},
    {"Collate", kPlainOptionSize, kUiBoolean},
    {"Resolution", kResolutionOptionSize, kUiPickOne},
    {"VMOption", kMemoryOptionSize, kUiPickOne},
    {"MediaType", kPlainOptionSize, kUiPickOne},
    {"MultiplePage", kPlainOptionSize, kUiPickOne},
    {"TonerSaveMode", kPlainOptionSize, kUiPickOne},
    {"PageProtect", kPlainOptionSize, kUiPickOne},
    {"HRC", kPlainOptionSize, kUiPickOne},
    {"GraphicsMode", kPlainOptionSize, kUiPickOne},
    {"Paper", kPageSizeOptionSize, kUiPickOne},
    {"TTMODE", kPlainOptionSize, kUiPickOne},
    {"SaveMacro", kPlainOptionSize, kUiPickOne},
    {"BiasVolt", kPlainOptionSize, kUiPickOne},
};

namespace {

using PredefinedLengths = std::array<std::size_t, kPredefinedCount>;

const PredefinedLengths& PredefinedNameLengths() {
    static const PredefinedLengths lengths = [] {
        PredefinedLengths l{};
        for (int i = 0; i < kPredefinedCount; ++i)
            l[i] = std::strlen(kPredefinedFeatures[i].name);
        return l;
    }();
    return lengths;
}

}  // namespace

std::size_t PredefinedNameLength(std::uint16_t index) {
    return PredefinedNameLengths()[index];
}

std::uint16_t PredefinedIndex(const char* name, std::size_t length) {
    const PredefinedLengths& lengths = PredefinedNameLengths();
    for (std::uint16_t i = 0; i < kPredefinedCount; ++i) {
        if (lengths[i] == length && EqualBytes(kPredefinedFeatures[i].name, name, length)) return i;
    }
    return kGenericFeature;
}

namespace {

constexpr int kIndexSlots = 127;

// A direct table in front of the hashed index, keyed by a name's length and its
// first, middle and last bytes (known without a step per byte, unlike the name
// hash): each entry names the one row with that key, no row, or several rows (the
// hashed index then decides). Most statements end with one entry and one comparison.
constexpr int kDirectBits = 10;
constexpr std::uint8_t kNoRow = 0xFF;
constexpr std::uint8_t kSeveralRows = 0xFE;
static_assert(kKeywordCount < kSeveralRows);

std::uint32_t DirectKey(const char* name, std::size_t length) {
    std::uint32_t key = static_cast<std::uint32_t>(length);
    if (length) {
        key ^= static_cast<std::uint32_t>(static_cast<unsigned char>(name[0])) << 8 ^
               static_cast<std::uint32_t>(static_cast<unsigned char>(name[length / 2])) << 16 ^
               static_cast<std::uint32_t>(static_cast<unsigned char>(name[length - 1])) << 24;
    }
    return (key * 0x9E3779B1u) >> (32 - kDirectBits);
}

struct KeywordIndex {
    std::uint32_t hash[kIndexSlots];
    std::uint16_t row[kIndexSlots];
    std::size_t length[kKeywordCount];
    std::uint8_t direct[1 << kDirectBits];

    KeywordIndex() {
        for (int i = 0; i < kIndexSlots; ++i) {
            hash[i] = 0;
            row[i] = kKeywordCount;
        }
        for (std::uint8_t& entry : direct)
            entry = kNoRow;
        for (int r = 0; r < kKeywordCount; ++r) {
            const char* k = kKeywordTable[r].keyword;
            length[r] = std::strlen(k);
            std::uint32_t h = NameHash(k, length[r]);
            int slot = static_cast<int>(h % kIndexSlots);
            while (row[slot] != kKeywordCount)
                slot = (slot + 1) % kIndexSlots;
            hash[slot] = h;
            row[slot] = static_cast<std::uint16_t>(r);
            std::uint8_t& entry = direct[DirectKey(k, length[r])];
            entry = entry == kNoRow ? static_cast<std::uint8_t>(r) : kSeveralRows;
        }
    }
};

const KeywordIndex& Index() {
    static const KeywordIndex index;  // built once, on first use
    return index;
}

}  // namespace

int FindKeyword(const char* name, std::size_t length) {
    const KeywordIndex& index = Index();
    std::uint8_t entry = index.direct[DirectKey(name, length)];
    if (entry == kNoRow) return kKeywordCount;
    if (entry != kSeveralRows) {
        return index.length[entry] == length &&
                       EqualBytes(kKeywordTable[entry].keyword, name, length)
                   ? entry
                   : kKeywordCount;
    }
    std::uint32_t h = NameHash(name, length);
    int slot = static_cast<int>(h % kIndexSlots);
    while (index.row[slot] != kKeywordCount) {
        if (index.hash[slot] == h) {
            int row = index.row[slot];
            if (index.length[row] == length && EqualBytes(kKeywordTable[row].keyword, name, length))
                return row;
        }
        slot = (slot + 1) % kIndexSlots;
    }
    return kKeywordCount;
}

bool StatementFitsRules(const PpdStatement& s, std::uint16_t rules) {
    bool needsOption = (rules & kRuleOption) != 0;
    if (needsOption != !s.option.empty()) return false;
    switch (rules & kValueRuleMask) {
        case kValueAny:
            return true;
        case kValueQuotedOnly:
            return s.valueKind == kValueQuoted;
        case kValueQuotedOrUnquoted:
            return s.valueKind == kValueQuoted || s.valueKind == kValueUnquoted;
        case kValueUnquotedNonEmpty:
            return s.valueKind == kValueUnquoted && !s.value.empty();
        default:
            return false;
    }
}

}  // namespace description
