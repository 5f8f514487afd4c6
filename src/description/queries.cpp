#include "description/queries.h"

#include <cstring>

#include "description/constraint_index.h"
#include "description/model.h"
#include "description/text_forms.h"

namespace description {
namespace {

struct CodeRow {
    const char* keyword;
    std::uint16_t code;
};

constexpr CodeRow kPaperCodes[] = {
    {"A4", 9},           {"Letter", 1},       {"Legal", 5},        {"Executive", 7},
    {"A5", 11},          {"B5", 34},          {"JISB5", 13},       {"B6", 35},
    {"Monarch", 37},     {"DL", 27},          {"C5", 28},          {"C4", 30},
    {"User", 256},       {"OrganizerJ", 257}, {"OrganizerK", 258}, {"Com10", 20},
    {"OrganizerL", 259}, {"OrganizerM", 260}, {"A6", 70},          {"A4Long", 262},
    {"3x5", 261},        {"Postcard", 43},    {"JE4", 91},         {"JL3", 73},
};
static_assert(sizeof kPaperCodes / sizeof kPaperCodes[0] == 24);

constexpr CodeRow kBinCodes[] = {
    {"AutoSelect", 7}, {"Upper", 1},      {"Lower", 2},     {"Cassette", 1}, {"Tray", 1},
    {"Tray1", 1},      {"Tray2", 2},      {"Tray3", 256},   {"Tray4", 257},  {"Dual", 7},
    {"MPTray", 258},   {"ManualFeed", 4}, {"Tower1", 263},  {"Tower2", 264}, {"Tower3", 265},
    {"Tower4", 266},   {"Tower5", 267},   {"Tower6", 268},  {"Tower7", 269}, {"TrayID1", 259},
    {"TrayID2", 260},  {"TrayID3", 261},  {"TrayID4", 262},
};
static_assert(sizeof kBinCodes / sizeof kBinCodes[0] == 23);

template <std::size_t N>
std::uint16_t LookupCode(const CodeRow (&rows)[N], const char* keyword) {
    if (!keyword) return 1;
    for (const CodeRow& r : rows)
        if (std::strcmp(r.keyword, keyword) == 0) return r.code;
    return 1;
}

bool SameText(const char* a, const char* b) {
    return a && b && std::strcmp(a, b) == 0;
}

const char* InvocationOf(const PackedDescription* d, const PackedOption* o) {
    return o ? Text(d, OptionAs<PackedPlainOption>(o)->invocation) : nullptr;
}

}  // namespace

std::uint32_t OptionCount(const PackedDescription* d, const PackedFeature* feature) {
    std::uint32_t n = 0;
    for (const PackedOption* o = FirstOption(d, feature); o; o = NextOption(d, o))
        ++n;
    return n;
}

const PackedOption* OptionAt(const PackedDescription* d, const PackedFeature* feature,
                             std::uint32_t position) {
    const PackedOption* o = FirstOption(d, feature);
    for (; o && position; --position)
        o = NextOption(d, o);
    return o;
}

const PackedFeature* FeatureAt(const PackedDescription* d, std::uint32_t position) {
    const PackedFeature* f = FirstFeature(d);
    for (; f && position; --position)
        f = NextFeature(d, f);
    return f;
}

const PackedFeature* FindFeatureByName(const PackedDescription* d, const char* name) {
    if (!name) return nullptr;
    std::uint32_t hash = NameHash(name, std::strlen(name));
    for (const PackedFeature* f = FirstFeature(d); f; f = NextFeature(d, f))
        if (f->nameHash == hash && SameText(Text(d, f->name), name)) return f;
    return nullptr;
}

const PackedOption* FindOptionByName(const PackedDescription* d, const PackedFeature* feature,
                                     const char* name) {
    if (!name) return nullptr;
    std::uint32_t hash = NameHash(name, std::strlen(name));
    for (const PackedOption* o = FirstOption(d, feature); o; o = NextOption(d, o))
        if (o->nameHash == hash && SameText(Text(d, o->name), name)) return o;
    return nullptr;
}

long OptionPosition(const PackedDescription* d, const PackedFeature* feature, const char* name) {
    if (!name) return -1;
    std::uint32_t hash = NameHash(name, std::strlen(name));
    long position = 0;
    for (const PackedOption* o = FirstOption(d, feature); o; o = NextOption(d, o), ++position)
        if (o->nameHash == hash && SameText(Text(d, o->name), name)) return position;
    return -1;
}

const PackedOption* FindOptionByNameOrTranslation(const PackedDescription* d,
                                                  const PackedFeature* feature, const char* name,
                                                  long* position) {
    long p = 0;
    for (const PackedOption* o = FirstOption(d, feature); o; o = NextOption(d, o), ++p) {
        if (SameText(Text(d, o->translation), name)) {
            if (position) *position = p;
            return o;
        }
    }
    p = OptionPosition(d, feature, name);
    if (position) *position = p;
    return p < 0 ? nullptr : OptionAt(d, feature, static_cast<std::uint32_t>(p));
}

std::uint32_t DefaultResolution(const PackedDescription* d) {
    const PackedFeature* f = Slot(d, kResolution);
    return f ? f->defaultOption : 300;
}

const PackedOption* FindResolution(const PackedDescription* d, std::uint32_t dpi) {
    for (const PackedOption* o = FirstOption(d, Slot(d, kResolution)); o; o = NextOption(d, o))
        if (LeadingNumber(Text(d, o->name)) == static_cast<long>(dpi)) return o;
    return nullptr;
}

std::uint32_t DefaultNumber(const PackedDescription* d, int slot) {
    const PackedFeature* f = Slot(d, slot);
    if (!f) return slot == kTtMode ? 0xFFFF : 0;
    const char* invocation = InvocationOf(d, OptionAt(d, f, f->defaultOption));
    if (!invocation) return 0;
    return static_cast<std::uint32_t>(LeadingNumber(invocation));
}

std::uint32_t DefaultBin(const PackedDescription* d) {
    const PackedFeature* f = Slot(d, kInputSlot);
    if (!f) return 7;
    const PackedOption* o = OptionAt(d, f, f->defaultOption);
    return o ? BinCode(Text(d, o->name)) : 7;
}

const char* BooleanInvocation(const PackedDescription* d, const PackedFeature* feature, bool on) {
    return InvocationOf(d, FindOptionByName(d, feature, on ? "True" : "False"));
}

bool DuplexHasOptions(const PackedDescription* d) {
    return FirstOption(d, Slot(d, kDuplex)) != nullptr;
}

const char* DuplexInvocation(const PackedDescription* d, const char* name) {
    return InvocationOf(d, FindOptionByName(d, Slot(d, kDuplex), name));
}

const char* DuplexOptionName(int dmDuplex) {
    return dmDuplex == 3 ? "DuplexTumble" : dmDuplex == 2 ? "DuplexNoTumble" : "None";
}

std::uint16_t PaperCode(const char* keyword) {
    return LookupCode(kPaperCodes, keyword);
}

std::uint16_t BinCode(const char* keyword) {
    return LookupCode(kBinCodes, keyword);
}

std::uint16_t SleepModeValue(const PackedDescription* d, unsigned n) {
    const char* list = d ? Text(d, d->sleepModeList) : nullptr;
    return list ? ListField(list, n) : 1;
}

std::uint16_t DocumentDefaults(const PackedDescription* d, std::uint8_t* buffer) {
    if (!d) return 0;
    std::uint32_t i = 0;
    for (const PackedFeature* f = FirstFeature(d); f && i < d->documentFeatureCount;
         f = NextFeature(d, f), ++i)
        buffer[i] = f->index == kResolution ? 255 : static_cast<std::uint8_t>(f->defaultOption);
    return d->documentFeatureCount;
}

namespace {

bool HoldsIn(const ConstraintIndex& index, std::uint32_t f1, std::uint32_t o1, std::uint32_t f2,
             std::uint32_t o2) {
    const ConstraintIndex::Range range = index.constraints(f1, f2);
    for (const PackedConstraint* e = range.begin; e != range.end; ++e) {
        bool first = static_cast<std::uint32_t>(e->option1) == o1 ||
                     (e->option1 == kNoOptionPosition && !index.noneOrFalse(f1, o1));
        bool second = static_cast<std::uint32_t>(e->option2) == o2 ||
                      (e->option2 == kNoOptionPosition && !index.noneOrFalse(f2, o2));
        if (first && second) return true;
    }
    return false;
}

// ConstraintConflict over the index: only the features with a constraint towards the
// asked one are tried, in increasing order, which is the order of the plain scan
// (document features first, then installable ones).
std::uint32_t ConflictIn(const ConstraintIndex& index, std::uint32_t documents,
                         std::uint32_t installables, const std::uint8_t* installableSelections,
                         const std::uint8_t* documentSelections, std::uint32_t f, std::uint32_t o) {
    if (documentSelections) {
        if (o == 255) return 0;
        const ConstraintIndex::Sources from = index.sources(f);
        for (const std::uint16_t* p = from.begin; p != from.end; ++p) {
            const std::uint32_t source = *p;
            if (source < documents) {
                std::uint32_t s = documentSelections[source];
                if (source == f || s == 255) continue;
                if (HoldsIn(index, source, s, f, o)) return (2u << 16) | ((source & 0xFF) << 8) | s;
                continue;
            }
            const std::uint32_t k = source - documents;
            if (!installableSelections || k >= installables) break;
            std::uint32_t s = installableSelections[k];
            if (HoldsIn(index, source, s, f, o)) return (1u << 16) | ((k & 0xFF) << 8) | s;
        }
        return 0;
    }
    if (!installableSelections) return 0;
    const ConstraintIndex::Sources from = index.sources(documents + f);
    for (const std::uint16_t* p = from.begin; p != from.end; ++p) {
        const std::uint32_t source = *p;
        if (source < documents) continue;
        const std::uint32_t k = source - documents;
        if (k >= installables) break;
        if (k == f) continue;
        std::uint32_t s = installableSelections[k];
        if (HoldsIn(index, source, s, documents + f, o)) return (1u << 16) | ((k & 0xFF) << 8) | s;
    }
    return 0;
}

}  // namespace

bool ConstraintHolds(const PackedDescription* d, std::uint32_t f1, std::uint32_t o1,
                     std::uint32_t f2, std::uint32_t o2) {
    const ConstraintIndex* index = ConstraintIndex::Of(d);
    return index && HoldsIn(*index, f1, o1, f2, o2);
}

std::uint32_t ConstraintConflict(const PackedDescription* d,
                                 const std::uint8_t* installableSelections,
                                 const std::uint8_t* documentSelections, std::uint32_t f,
                                 std::uint32_t o) {
    const ConstraintIndex* index = ConstraintIndex::Of(d);
    if (!index) return 0;
    return ConflictIn(*index, d->documentFeatureCount, d->installableFeatureCount,
                      installableSelections, documentSelections, f, o);
}

std::uint16_t InstallableDefaults(const PackedDescription* d, std::uint8_t* buffer) {
    if (!d) return 0;
    std::uint32_t documents = d->documentFeatureCount;
    std::uint32_t installables = d->installableFeatureCount;
    const PackedFeature* f = FeatureAt(d, documents);
    for (std::uint32_t i = 0; f && i < installables; f = NextFeature(d, f), ++i)
        buffer[i] = static_cast<std::uint8_t>(f->defaultOption);
    const ConstraintIndex* index = ConstraintIndex::Of(d);
    if (!index) return static_cast<std::uint16_t>(installables);

    for (std::uint32_t i = 0; i < installables; ++i) {
        std::uint32_t conflict =
            ConflictIn(*index, documents, installables, buffer, nullptr, i, buffer[i]);
        if (!conflict) continue;
        std::uint32_t count = index->optionCount(documents + i);
        bool resolved = false;
        for (std::uint32_t j = 0; j < count && j < 255; ++j) {
            if (!ConflictIn(*index, documents, installables, buffer, nullptr, i, j)) {
                buffer[i] = static_cast<std::uint8_t>(j);
                resolved = true;
                break;
            }
        }
        if (resolved) continue;
        std::uint32_t g = (conflict >> 8) & 0xFF;
        std::uint32_t gCount = index->optionCount(documents + g);
        for (std::uint32_t j = 0; j < gCount && j < 255; ++j) {
            if (!HoldsIn(*index, documents + g, j, documents + i, buffer[i])) {
                buffer[g] = static_cast<std::uint8_t>(j);
                break;
            }
        }
    }
    return static_cast<std::uint16_t>(installables);
}

// The constants are single precision; the product is formed exactly (in double) and
// then truncated, so 612 points give 215899 micrometres, not a rounded 215900.
Fixed MicronsToFixed(LONG value) {
    return static_cast<Fixed>(static_cast<double>(value) * static_cast<double>(0.72566926f));
}

LONG FixedToMicrons(Fixed value) {
    double microns =
        static_cast<double>(static_cast<std::uint32_t>(value)) * static_cast<double>(1.3780382f);
    return static_cast<LONG>(static_cast<std::uint32_t>(static_cast<std::int64_t>(microns)));
}

long NumberAt(const PackedDescription* d, std::uint32_t offset) {
    const char* text = Text(d, offset);
    return text ? LeadingNumber(text) : 0;
}

const WCHAR* FileNamePart(const WCHAR* path) {
    if (!path) return nullptr;
    const WCHAR* part = path;
    for (const WCHAR* p = path; *p; ++p)
        if (*p == u'\\') part = p + 1;
    return part;
}

void BoundedWideCopy(WCHAR* target, const WCHAR* text, int count) {
    if (!target || count <= 0) return;
    int i = 0;
    for (; text && i < count - 1 && text[i]; ++i)
        target[i] = text[i];
    for (; i < count; ++i)
        target[i] = 0;
}

}  // namespace description
