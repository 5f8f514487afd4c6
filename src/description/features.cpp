// Finding features and options by name, creating them on first mention.
#include <cstddef>

#include "description/handlers.h"
#include "description/keyword_table.h"
#include "description/name_index.h"

namespace description {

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
        length = PredefinedNameLength(index);
    }
    if (auto* found = static_cast<ParsedFeature*>(d.names->Find(nullptr, name, length)))
        return found;

    auto* f = static_cast<ParsedFeature*>(d.arena->Allocate(sizeof(ParsedFeature)));
    if (!f) return nullptr;
    f->name = d.arena->CopyText(name, length);
    f->nameLength = length;
    if (!f->name || !d.names->Add(nullptr, f->name, length, f)) return nullptr;
    f->nameHash = NameHash(name, length);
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

ParseResult FindOrCreateOption(PrinterDescription& d, const PpdStatement& s, std::uint16_t index,
                               ParsedOption** out) {
    *out = nullptr;
    ParsedFeature* f = FindOrCreateFeature(d, index, s.keyword.data(), s.keyword.size());
    if (!f) return PARSE_ABORT;
    return FindOrCreateOptionOf(d, f, s, out);
}

ParseResult FindOrCreateOptionOf(PrinterDescription& d, ParsedFeature* f, const PpdStatement& s,
                                 ParsedOption** out) {
    *out = nullptr;
    const std::string_view name = s.option;
    if (auto* found = static_cast<ParsedOption*>(d.names->Find(f, name.data(), name.size()))) {
        if (!s.translation.empty() && !found->translation) {
            ParseResult r = StoreString(*d.arena, &found->translation, s.translation, kHex);
            if (r != PARSE_OK) return r;
        }
        *out = found;
        return PARSE_OK;
    }
    auto* o = static_cast<ParsedOption*>(d.arena->Allocate(ParsedOptionBytes(f->optionSize)));
    if (!o) return PARSE_ABORT;
    o->name = d.arena->CopyText(name.data(), name.size());
    if (!o->name || !d.names->Add(f, o->name, name.size(), o)) return PARSE_ABORT;
    o->nameHash = NameHash(name.data(), name.size());
    o->position = f->optionCount++;
    if (!s.translation.empty() &&
        StoreString(*d.arena, &o->translation, s.translation, kHex) != PARSE_OK)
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
