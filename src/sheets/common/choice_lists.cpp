/*
 * Fills context.choices with arrays for the document pages. Papers, sources and resolutions come
 * from the same capability queries that answer DeviceCapabilities, asked once for the count and
 * again with a buffer of that size; the feature numbers are read straight from the packed
 * description. A list's pointer and count are set together after its memory is there, so a list
 * that fails keeps its earlier state. The arrays live on the context's heap and stay allocated
 * after PrepareChoiceLists returns.
 */
#include "sheets/common/choice_lists.h"

#include "config/printer_values.h"
#include "description/display_names.h"
#include "description/model.h"
#include "description/packed_description.h"
#include "description/text_forms.h"
#include "entry/device_capabilities.h"
#include "platform/memory.h"
#include "platform/printer_driver_ui.h"

using namespace config;
using namespace core;
using namespace entry;

namespace sheets {
namespace {

using description::PackedDescription;

// Null means either no entries or no memory, and callers treat both alike. For names T is a whole
// character array, so one element is one fixed-width name, as the capability query writes them.
template <typename T>
T* HeapBlock(HANDLE heap, DWORD count) {
    if (count == 0) return nullptr;
    return static_cast<T*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, sizeof(T) * count));
}

// A failed query gives a negative number, which becomes an empty list here.
DWORD Count(UiContext& c, WORD capability) {
    const LONG n =
        CapabilityFromSettings(c.printer, c.description, c.settings, capability, nullptr);
    return n > 0 ? static_cast<DWORD>(n) : 0;
}

void PaperList(UiContext& c) {
    ChoiceLists& lists = c.choices;
    const DWORD count = Count(c, DC_PAPERS);
    auto* names = HeapBlock<WCHAR[kPaperChoiceChars]>(c.heap, count);
    auto* codes = HeapBlock<WORD>(c.heap, count);
    auto* papers = HeapBlock<PaperChoice>(c.heap, count);
    if (!names || !codes || !papers) return;
    CapabilityFromSettings(c.printer, c.description, c.settings, DC_PAPERNAMES, names);
    CapabilityFromSettings(c.printer, c.description, c.settings, DC_PAPERS, codes);
    // The display text of each paper, in the order the paper enumeration lists them.
    const PackedDescription* d = c.description;
    const auto* feature = description::Slot(d, description::kPaper);
    if (!feature) feature = description::Slot(d, description::kPageSize);
    DWORD i = 0;
    // Text and code are paired by position only, so the options have to be walked in the order in
    // which the codes were listed.
    for (const auto* o = description::FirstOption(d, feature); o && i < count;
         o = description::NextOption(d, o), ++i) {
        const char* keyword = description::Text(d, o->name);
        papers[i] = {codes[i],
                     static_cast<WORD>(keyword ? description::PaperDisplayText(keyword) : 0)};
    }
    // Codes beyond the last option still get an entry, with 0 for no display text.
    for (; i < count; ++i)
        papers[i] = {codes[i], 0};
    HeapFree(c.heap, 0, codes);
    lists.paperNames = names;
    lists.papers = papers;
    lists.paperCount = count;
}

void SourceList(UiContext& c) {
    ChoiceLists& lists = c.choices;
    // The low half of the installed options as the printer keeps them now.
    const WORD high = c.settings.priv.installedOptionsHigh;
    // A failed read keeps the settings' own value. Only the low 16 bits are taken: 0x00030005
    // gives 0x0005.
    if (DWORD installed = 0; ReadPrinterDword(c.printer, u"ACC", installed))
        c.settings.priv.installedOptions = static_cast<WORD>(installed & 0xFFFF);
    const DWORD count = Count(c, DC_BINS);
    auto* names = HeapBlock<WCHAR[kSourceChoiceChars]>(c.heap, count);
    if (names) {
        CapabilityFromSettings(c.printer, c.description, c.settings, DC_BINNAMES, names);
        lists.sourceNames = names;
        lists.sourceCount = count;
    }
    // The high half ends with the value it had on entry, whatever the calls above did to it.
    c.settings.priv.installedOptionsHigh = high;
}

void ResolutionList(UiContext& c) {
    ChoiceLists& lists = c.choices;
    const DWORD count = Count(c, DC_ENUMRESOLUTIONS);
    // Each resolution is a pair of LONGs, horizontal and vertical.
    auto* pairs = HeapBlock<LONG[2]>(c.heap, count);
    if (!pairs) return;
    CapabilityFromSettings(c.printer, c.description, c.settings, DC_ENUMRESOLUTIONS, pairs);
    lists.resolutions = pairs;
    lists.resolutionCount = count;
}

// Per option with a keyword, the number its invocation starts with.
void FeatureNumbers(UiContext& c, int slot, FeatureChoices& choices) {
    const PackedDescription* d = c.description;
    const auto* feature = description::Slot(d, slot);
    DWORD count = 0;
    for (const auto* o = description::FirstOption(d, feature); o; o = description::NextOption(d, o))
        if (description::Text(d, o->name)) ++count;
    auto* numbers = HeapBlock<LONG>(c.heap, count);
    if (!numbers) return;
    DWORD i = 0;
    for (const auto* o = description::FirstOption(d, feature); o && i < count;
         o = description::NextOption(d, o)) {
        // Skips the same options as the counting pass, so the numbers are indexed by options with
        // a keyword. If the second of three has none, the third is numbers[1].
        if (!description::Text(d, o->name)) continue;
        const char* invocation = description::Text(
            d, description::OptionAs<description::PackedPlainOption>(o)->invocation);
        // An option without an invocation still takes a place, as 0, so that later positions do
        // not shift.
        numbers[i++] = invocation ? static_cast<LONG>(description::LeadingNumber(invocation)) : 0;
    }
    choices = {count, numbers};
}

}  // namespace

void PrepareChoiceLists(UiContext& context) {
    if (!context.description) return;
    PaperList(context);
    SourceList(context);
    ResolutionList(context);
    for (int i = 0; i < settings::kNumberFeatureCount; ++i)
        FeatureNumbers(context, settings::kNumberFeatures[i].slot, context.choices.features[i]);
}

}  // namespace sheets
