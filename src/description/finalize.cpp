/*
 * Settles what can only be decided once the description has been read in full. The feature list
 * built by the handlers is relinked in place into two groups, and the numbering and counts are
 * taken in the same pass. Page areas are clamped against their sheet, and default option names are
 * turned into positions by a hash and text search of the feature's options.
 */
#include "description/finalize.h"

#include <cstring>

#include "description/text_forms.h"

namespace description {

void FinalizeBeforePacking(PrinterDescription& d) {
    // All input slots take the RequiresPageRegion rule given for option All.
    if (ParsedFeature* slots = d.slots[kInputSlot]) {
        // Applied after reading, so slots named after the All statement get it too, and it
        // replaces values set for single slots. If both flags are set, True wins.
        if (slots->flags & (kFlagRegionAllTrue | kFlagRegionAllFalse)) {
            std::uint32_t value = (slots->flags & kFlagRegionAllTrue) ? 1 : 0;
            for (ParsedOption* o = slots->options; o; o = o->next)
                o->requiresPageRegion = value;
        }
    }

    // Document features first, then installable ones, each in file order.
    ParsedFeature* docHead = nullptr;
    ParsedFeature* docTail = nullptr;
    ParsedFeature* instHead = nullptr;
    ParsedFeature* instTail = nullptr;
    std::uint32_t docCount = 0;
    std::uint32_t instCount = 0;
    // Positions count from 0 within each group: document A, installable X, document B become A 0,
    // B 1, X 0.
    for (ParsedFeature* f = d.features; f;) {
        ParsedFeature* next = f->next;
        f->next = nullptr;
        if (f->installable) {
            f->groupPosition = static_cast<std::uint16_t>(instCount++);
            (instTail ? instTail->next : instHead) = f;
            instTail = f;
        } else {
            f->groupPosition = static_cast<std::uint16_t>(docCount++);
            (docTail ? docTail->next : docHead) = f;
            docTail = f;
        }
        f = next;
    }
    if (docTail) docTail->next = instHead;
    d.features = docHead ? docHead : instHead;
    d.lastFeature = instTail ? instTail : docTail;
    d.documentFeatureCount = static_cast<std::uint16_t>(docCount);
    d.installableFeatureCount = static_cast<std::uint16_t>(instCount);

    if (d.freeVm < 102400) d.freeVm = 102400;
    if (d.maxMediaWidth == 0 && d.maxMediaHeight == 0) d.customPageSize = 0;
}

namespace {

// The unsigned comparison turns a negative coordinate into a huge one. A left edge of -1 is
// therefore not below the right edge, and the area is reset to the whole sheet. Elements 4 and 5
// are left alone.
void ClampArea(Fixed* area, Fixed width, Fixed height) {
    auto u = [](Fixed v) { return static_cast<std::uint32_t>(v); };
    if (u(area[2]) > u(width)) area[2] = width;
    if (u(area[3]) > u(height)) area[3] = height;
    if (u(area[0]) >= u(area[2]) || u(area[1]) >= u(area[3])) {
        area[0] = 0;
        area[1] = 0;
        area[2] = width;
        area[3] = height;
    }
}

}  // namespace

void ClampImageableAreas(PrinterDescription& d) {
    ParsedFeature* sizes = d.slots[kPageSize];
    if (!sizes) return;
    for (ParsedOption* o = sizes->options; o; o = o->next) {
        // A sheet with only one dimension counts as having none; both areas then clamp to zeros.
        if (o->width == 0 || o->height == 0) o->width = o->height = 0;
        ClampArea(o->imageableArea, o->width, o->height);
        ClampArea(o->imageableAreaLandscape, o->width, o->height);
    }
}

long OptionPositionOf(const ParsedFeature& f, const char* name) {
    std::uint32_t hash = NameHash(name, std::strlen(name));
    long position = 0;
    for (const ParsedOption* o = f.options; o; o = o->next, ++position)
        if (o->nameHash == hash && std::strcmp(o->name, name) == 0) return position;
    return -1;
}

// Outside Resolution, a missing or unknown default gives 0, the same value as the first option.
std::uint32_t DefaultOptionValue(const ParsedFeature& f) {
    if (f.index == kResolution) {
        long dpi = 0;
        if (f.defaultOption)
            dpi = LeadingNumber(f.defaultOption);
        else if (f.options)
            dpi = LeadingNumber(f.options->name);
        return dpi > 0 ? static_cast<std::uint32_t>(dpi) : 300;
    }
    if (!f.defaultOption) return 0;
    long position = OptionPositionOf(f, f.defaultOption);
    return position < 0 ? 0 : static_cast<std::uint32_t>(position);
}

}  // namespace description
