// Finding features and options by name, creating them on first mention.
#include <cstddef>
#include <cstring>

#include "description/handlers.h"
#include "description/keyword_table.h"

namespace description {
namespace {

bool SameName(const char* name, std::uint32_t nameHash, const char* text, std::size_t length,
              std::uint32_t hash) {
    return nameHash == hash && std::strncmp(name, text, length) == 0 && name[length] == '\0';
}

}  // namespace

std::size_t ParsedOptionBytes(std::uint32_t optionSize) {
    constexpr std::size_t common = offsetof(ParsedOption, landscapeInvocation);
    switch (optionSize) {
        case kPageSizeOptionSize:
            return sizeof(ParsedOption);
        case kResolutionOptionSize:
            return offsetof(ParsedOption, screenFreq) + sizeof(Fixed);
        case kSlotOptionSize:  // also the size of memory options
            return common + sizeof(std::uint32_t);
        default:
            return common;
    }
}

ParsedFeature* FindOrCreateFeature(PrinterDescription& d, std::uint16_t index, const char* name,
                                   std::size_t length) {
    if (index == kGenericFeature) index = PredefinedIndex(name, length);
    if (index != kGenericFeature) {
        if (d.slots[index]) return d.slots[index];
        name = kPredefinedFeatures[index].name;
        length = std::strlen(name);
    }
    std::uint32_t hash = NameHash(name, length);
    for (ParsedFeature* f = d.features; f; f = f->next)
        if (SameName(f->name, f->nameHash, name, length, hash)) return f;

    auto* f = static_cast<ParsedFeature*>(d.arena->Allocate(sizeof(ParsedFeature)));
    if (!f) return nullptr;
    f->name = d.arena->CopyText(name, length);
    if (!f->name) return nullptr;
    f->nameHash = hash;
    f->index = index;
    if (index != kGenericFeature) {
        f->optionSize = kPredefinedFeatures[index].optionSize;
        f->uiType = kPredefinedFeatures[index].uiType;
        f->installable = index == kVmOption ? 1 : 0;
        d.slots[index] = f;
    } else {
        f->optionSize = kPlainOptionSize;
        f->uiType = kUiPickOne;
        f->installable = d.inInstallableGroup;
    }
    if (d.lastFeature)
        d.lastFeature->next = f;
    else
        d.features = f;
    d.lastFeature = f;
    return f;
}

int FindOrCreateOption(PrinterDescription& d, const PpdStatement& s, std::uint16_t index,
                       ParsedOption** out) {
    *out = nullptr;
    ParsedFeature* f = FindOrCreateFeature(d, index, s.keyword, s.keywordLength);
    if (!f) return PARSE_ABORT;
    std::uint32_t hash = NameHash(s.option, s.optionLength);
    for (ParsedOption* o = f->options; o; o = o->next) {
        if (SameName(o->name, o->nameHash, s.option, s.optionLength, hash)) {
            if (s.translationLength && !o->translation) {
                int r = StoreString(*d.arena, &o->translation, s.translation, s.translationLength,
                                    kHex);
                if (r != PARSE_OK) return r;
            }
            *out = o;
            return PARSE_OK;
        }
    }
    auto* o = static_cast<ParsedOption*>(d.arena->Allocate(ParsedOptionBytes(f->optionSize)));
    if (!o) return PARSE_ABORT;
    o->name = d.arena->CopyText(s.option, s.optionLength);
    if (!o->name) return PARSE_ABORT;
    o->nameHash = hash;
    if (s.translationLength && StoreString(*d.arena, &o->translation, s.translation,
                                           s.translationLength, kHex) != PARSE_OK)
        return PARSE_ABORT;
    if (f->lastOption)
        f->lastOption->next = o;
    else
        f->options = o;
    f->lastOption = o;
    *out = o;
    return PARSE_OK;
}

}  // namespace description
