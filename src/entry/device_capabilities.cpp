#include "entry/device_capabilities.h"

#include <cstring>
#include <memory>
#include <new>

#include "basics/resource_texts.h"
#include "config/forms.h"
#include "config/locale_family.h"
#include "config/printer_settings.h"
#include "config/printer_values.h"
#include "core/shared_description.h"
#include "description/display_names.h"
#include "description/queries.h"
#include "description/text_forms.h"
#include "platform/printer_driver_ui.h"

using namespace basics;
using namespace description;
using namespace settings;
using namespace config;
using namespace core;

namespace entry {

namespace {

using namespace description;

constexpr int kPaperNameChars = 64;
constexpr int kBinNameChars = 24;

// The name of an option into a fixed-width slot of the output, terminated and
// zero-filled: the display-name table's text, else the option's translation from the
// PPD, else its keyword, so that no name is empty.
void PutName(WCHAR* slot, int width, std::uint32_t textId, const PackedDescription* d,
             const PackedOption* o) {
    const std::u16string text = textId ? LoadResourceText(textId) : std::u16string();
    const std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(width - 1));
    std::memset(slot, 0, sizeof(WCHAR) * static_cast<std::size_t>(width));
    std::memcpy(slot, text.data(), n * sizeof(WCHAR));
    if (n > 0) return;
    const char* translation = Text(d, o->translation);
    const char* own = translation && *translation ? translation : Text(d, o->name);
    if (own) AnsiToWide(slot, own, width);
}

LONG PaperList(HANDLE printer, const PackedDescription* d, const DriverDevmode& s, WORD capability,
               void* output) {
    if (!HasPrinterForms(printer)) return -1;
    const PackedFeature* paper = Slot(d, kPaper);
    const PackedFeature* pageSize = Slot(d, kPageSize);
    const PackedFeature* list = paper ? paper : pageSize;
    // The i-th PageSize option gives the size of the i-th paper.
    const PackedOption* size = FirstOption(d, pageSize);
    LONG count = 0;
    for (const PackedOption* o = FirstOption(d, list); o; o = NextOption(d, o), ++count) {
        const char* keyword = Text(d, o->name);
        const long invocation = paper ? NumberAt(d, OptionAs<PackedPlainOption>(o)->invocation) : 0;
        if (output) {
            switch (capability) {
                case DC_PAPERS:
                    static_cast<WORD*>(output)[count] =
                        static_cast<WORD>(paper ? invocation : PaperCode(keyword ? keyword : ""));
                    break;
                case DC_PAPERSIZE: {
                    auto* extent = static_cast<POINT*>(output) + count;
                    if (paper && invocation == kPaperUser) {
                        *extent = {s.priv.customWidth, s.priv.customLength};
                    } else if (size) {
                        const auto* option = OptionAs<PackedPageSizeOption>(size);
                        *extent = {FixedToMicrons(option->width) / 100,
                                   FixedToMicrons(option->height) / 100};
                    }
                    break;
                }
                default:  // paper names
                    PutName(static_cast<WCHAR*>(output) + count * kPaperNameChars, kPaperNameChars,
                            keyword ? PaperDisplayText(keyword) : 0, d, o);
                    break;
            }
        }
        if (size) size = NextOption(d, size);
    }
    return count;
}

LONG BinList(HANDLE printer, const PackedDescription* d, DriverDevmode& s, WORD capability,
             void* output) {
    DWORD installed = 0;
    if (ReadPrinterDword(printer, u"ACC", installed)) {
        s.priv.installedOptions = static_cast<WORD>(installed & 0xFFFF);
        s.priv.installedOptionsHigh = static_cast<WORD>(installed >> 16);
    }
    LONG count = 0;
    int position = 0;
    for (const PackedOption* o = FirstOption(d, Slot(d, kInputSlot)); o;
         o = NextOption(d, o), ++position) {
        if (!SlotAvailable(position, s.priv)) continue;
        const char* keyword = Text(d, o->name);
        if (output) {
            if (capability == DC_BINS) {
                static_cast<WORD*>(output)[count] = BinCode(keyword ? keyword : "");
            } else {
                PutName(static_cast<WCHAR*>(output) + count * kBinNameChars, kBinNameChars,
                        keyword ? OptionDisplayText(keyword) : 0, d, o);
            }
        }
        ++count;
    }
    return count;
}

LONG ResolutionList(const PackedDescription* d, void* output) {
    LONG count = 0;
    auto* pairs = static_cast<LONG*>(output);
    for (const PackedOption* o = FirstOption(d, Slot(d, kResolution)); o; o = NextOption(d, o)) {
        const long dpi = NumberAt(d, o->name);
        if (dpi <= 0) continue;
        if (pairs) {
            pairs[2 * count] = static_cast<LONG>(dpi);
            pairs[2 * count + 1] = static_cast<LONG>(dpi);
        }
        ++count;
    }
    if (count == 0) {
        if (pairs) {
            pairs[0] = pairs[1] = static_cast<LONG>(DefaultResolution(d));
        }
        count = 1;
    }
    return count;
}

// Pages per minute of the model family.
LONG PrintRate(const PrivateDevmode& p) {
    switch (ModelFamily(p)) {
        case 0:
            return 16;
        case 1:
            return 24;
        case 2:
            return 32;
        default:
            return -1;
    }
}

// ownProcessor: UsesOwnProcessor (printer), asked by the caller once for the call.
LONG Answer(HANDLE printer, const PackedDescription* d, DriverDevmode& s, WORD capability,
            void* output, bool ownProcessor) {
    const PrivateDevmode& p = s.priv;
    switch (capability) {
        case DC_FIELDS:
            return static_cast<LONG>(s.dm.dmFields);
        case DC_PAPERS:
        case DC_PAPERSIZE:
        case DC_PAPERNAMES:
        case DC_MEDIAREADY:
            return PaperList(printer, d, s, capability, output);
        case DC_MINEXTENT:
            return 0x048802DF;
        case DC_MAXEXTENT:
            return 0x0FD2086F;
        case DC_BINS:
        case DC_BINNAMES:
            return BinList(printer, d, s, capability, output);
        case DC_DUPLEX:
            return DuplexHasOptions(d) ? 1 : 0;
        case DC_SIZE:
            return s.dm.dmSize;
        case DC_EXTRA:
            return s.dm.dmDriverExtra;
        case DC_VERSION:
            return s.dm.dmSpecVersion;
        case DC_DRIVER:
            return s.dm.dmDriverVersion;
        case DC_ENUMRESOLUTIONS:
            return ResolutionList(d, output);
        case DC_FILEDEPENDENCIES:
            if (output) static_cast<WCHAR*>(output)[0] = 0;
            return 0;
        case DC_TRUETYPE:
            return (s.dm.dmFields & DM_TTOPTION) ? 6 : 0;
        case DC_ORIENTATION:
            return (p.privateFlags & kLandscapeMinus90) ? 90 : 270;
        case DC_COPIES:
            return MaximumCopies(p.printerCaps, ownProcessor);
        case DC_BINADJUST:
            return 257;
        case DC_COLLATE:
            return ownProcessor ? 1 : 0;
        case DC_PRINTRATE:
        case DC_PRINTRATEPPM:
            return PrintRate(p);
        case DC_PRINTRATEUNIT:
            return static_cast<LONG>(PRINTRATEUNIT_PPM);
        case DC_STAPLE:
            return ModelFamily(p) == 2 ? 1 : 0;
        case DC_COLORDEVICE:
            return (s.dm.dmFields & DM_COLOR) ? 1 : 0;
        default:
            return -1;
    }
}

}  // namespace

LONG CapabilityFromSettings(HANDLE printer, const PackedDescription* description,
                            DriverDevmode& settings, WORD capability, void* output) {
    if (!description) return -1;
    const bool ownProcessor =
        (capability == DC_COPIES || capability == DC_COLLATE) && UsesOwnProcessor(printer);
    return Answer(printer, description, settings, capability, output, ownProcessor);
}

bool SlotAvailable(int position, const PrivateDevmode& settings) {
    const unsigned o = settings.installedOptions & 0xFF;
    switch (ModelFamily(settings)) {
        case 0:
            return position != 2 || (o & 0x01);
        case 1:
            switch (position) {
                case 2:
                    return o & 0x01;
                case 3:
                    return o & 0x02;
                case 4:
                    return o & 0x04;
                case 11:
                case 12:
                case 13:
                    return o & (0x10 | 0x40 | 0x80);
                case 14:
                case 15:
                    return o >= 64;
                case 16:
                case 17:
                    return o & 0x80;
                default:
                    return true;
            }
        case 2:
            switch (position) {
                case 3:
                    return o & kOptionLowerTrays;
                case 4:
                    return o & 0x02;
                case 5:
                case 6:
                    return o & 0x08;
                default:
                    return true;
            }
        default:
            return false;
    }
}

LONG DeviceCapabilitiesOf(HANDLE printer, const WCHAR* deviceName, WORD capability, void* output,
                          const DEVMODEW* settings) {
    HeldDescription held(printer, 1);
    if (!held.get()) return -1;
    const DescriptionFacts* kept = DescriptionFactsOf(*held.get());
    if (!kept) return -1;
    const DescriptionFacts& facts = *kept;
    std::unique_ptr<DriverDevmode> s(new (std::nothrow) DriverDevmode());
    if (!s) return -1;
    // The print processor is asked once and serves the defaults, the merge and the answer.
    const bool ownProcessor = UsesOwnProcessor(printer);
    BuildDefaultSettings(*s, deviceName ? std::u16string_view(deviceName) : std::u16string_view(),
                         facts, UserLocaleIsMetric(), ownProcessor);
    if (!MergeSettings(*s, settings, facts, ownProcessor)) return -1;
    return Answer(printer, held.get(), *s, capability, output, ownProcessor);
}

}  // namespace entry
