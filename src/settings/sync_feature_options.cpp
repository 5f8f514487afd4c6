/*
 * Turns the public DEVMODE fields flagged by the caller into option positions kept in the private
 * part's featureOptions bytes. For a flagged field the matching feature is looked up in the packed
 * description, the field's value becomes a position among that feature's options, and Store writes
 * it. A feature the description lacks leaves its byte as it was, while a value that gives no
 * usable position is stored as 255.
 */
#include "settings/sync_feature_options.h"

#include "description/packed_description.h"
#include "description/queries.h"
#include "description/text_forms.h"
#include "settings/settings_text.h"

using namespace basics;
using namespace description;

namespace settings {

namespace {

using namespace description;

constexpr BYTE kNone = 255;

// 255 is kept for "no option", so 254 is the highest real position; -1 and 300 both give 255
// instead of wrapping.
BYTE Position(long position) {
    return (position < 0 || position >= kNone) ? kNone : static_cast<BYTE>(position);
}

void Store(PrivateDevmode& p, const PackedFeature* feature, BYTE value) {
    if (feature && feature->groupPosition < sizeof p.featureOptions) {
        p.featureOptions[feature->groupPosition] = value;
    }
}

// Position of the Resolution option with that number among the options whose
// keyword starts with a positive number.
BYTE ResolutionIndex(const PackedDescription* d, long dpi) {
    const PackedFeature* f = Slot(d, kResolution);
    long index = 0;
    for (const PackedOption* o = FirstOption(d, f); o; o = NextOption(d, o)) {
        const long number = NumberAt(d, o->name);
        // Skipped options do not advance the index: with "Auto", "300" and "600", 600 dpi gives 1.
        // The negative quality codes of DEVMODE match nothing and give 255.
        if (number <= 0) {
            continue;
        }
        if (number == dpi) {
            return Position(index);
        }
        ++index;
    }
    return kNone;
}

}  // namespace

void SyncFeatureOptions(DriverDevmode& s, DWORD fields, const PackedDescription& description) {
    const PackedDescription* d = &description;
    PrivateDevmode& p = s.priv;
    if (fields & DM_COLLATE) {
        const PackedFeature* f = Slot(d, kCollate);
        if (f) {
            Store(p, f, Position(OptionPosition(d, f, s.dm.dmCollate == 1 ? "True" : "False")));
        }
    }
    if (fields & DM_DUPLEX) {
        const PackedFeature* f = Slot(d, kDuplex);
        if (f) {
            Store(p, f, Position(OptionPosition(d, f, DuplexOptionName(s.dm.dmDuplex))));
        }
    }
    if (fields & DM_PRINTQUALITY) {
        const PackedFeature* f = Slot(d, kResolution);
        if (f) {
            Store(p, f, ResolutionIndex(d, s.dm.dmPrintQuality));
        }
    }
    if (fields & DM_FORMNAME) {
        const PackedFeature* f = Slot(d, kPageSize);
        if (f) {
            const std::u16string_view name = WideField(s.dm.dmFormName);
            char ansi[32] = {};
            // The limit of 31 keeps the last zero of ansi as terminator.
            WideCharToMultiByte(CP_ACP, 0, name.data(), static_cast<int>(name.size()), ansi, 31,
                                nullptr, nullptr);
            long position = -1;
            FindOptionByNameOrTranslation(d, f, ansi, &position);
            Store(p, f, Position(position));
        }
    }
    if (fields & DM_DEFAULTSOURCE) {
        const PackedFeature* f = Slot(d, kInputSlot);
        if (f) {
            const SHORT source = s.dm.dmDefaultSource;
            // Sources from 256 (DMBIN_USER) up carry the position in their low byte: 258 gives 2.
            // Lower, predefined bins give 255.
            Store(p, f, source < 256 ? kNone : static_cast<BYTE>(source & 0xFF));
        }
    }
}

}  // namespace settings
