/*
 * Merges an incoming settings record into the current one and then readjusts the result.
 * MergeSettingsFrom lays the incoming record over a working copy of the current one, so current
 * stays untouched until that has succeeded. MergePublic then takes over the public fields one by
 * one with range checks, and MergePrivate replaces the private part as a whole if its signature
 * matches. MergePrivate must run second, because it derives private fields from the public values
 * just merged.
 */
#include "settings/merge_settings.h"

#include <cstring>
#include <memory>
#include <new>

#include "settings/settings_copy.h"
#include "settings/settings_text.h"
#include "settings/sheet_lie.h"

using namespace basics;

namespace settings {

namespace {

// Picks one way of naming the paper, in the order custom length or width, size code, form name,
// and clears the flags of the ways not chosen. Length and width count only with the user size code
// and a positive value, so a length of 2970 sent with kPaperA4 is ignored and the size code is
// used.
void MergePaper(DEVMODEW& c, const DEVMODEW& in) {
    const bool user = in.dmPaperSize == kPaperUser;
    const bool length = (in.dmFields & DM_PAPERLENGTH) && in.dmPaperLength > 0 && user;
    const bool width = (in.dmFields & DM_PAPERWIDTH) && in.dmPaperWidth > 0 && user;
    if (length || width) {
        if (length) {
            c.dmPaperLength = in.dmPaperLength;
            c.dmFields = (c.dmFields & ~(DM_PAPERSIZE | DM_FORMNAME)) | DM_PAPERLENGTH;
        }
        if (width) {
            c.dmPaperWidth = in.dmPaperWidth;
            c.dmFields = (c.dmFields & ~(DM_PAPERSIZE | DM_FORMNAME)) | DM_PAPERWIDTH;
        }
    } else if (in.dmFields & DM_PAPERSIZE) {
        c.dmPaperSize = in.dmPaperSize;
        c.dmFields = (c.dmFields & ~(DM_PAPERLENGTH | DM_PAPERWIDTH | DM_FORMNAME)) | DM_PAPERSIZE;
    } else if (in.dmFields & DM_FORMNAME) {
        SetWideField(c.dmFormName, WideField(in.dmFormName));
        c.dmFields = (c.dmFields & ~(DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH)) | DM_FORMNAME;
    }
}

// Fields whose flag is missing mostly keep their current value, and a value out of range is
// replaced by a default, not rejected: orientation 3 becomes 1 and scale 1500 becomes 100.
void MergePublic(DriverDevmode& current, const DriverDevmode& w, const DescriptionFacts& desc,
                 bool ownProcessor) {
    DEVMODEW& c = current.dm;
    const DEVMODEW& in = w.dm;
    const DWORD f = in.dmFields;

    if (f & DM_DEFAULTSOURCE) {
        c.dmFields |= DM_DEFAULTSOURCE;
        c.dmDefaultSource = in.dmDefaultSource;
    }
    if (f & DM_ORIENTATION) {
        c.dmFields |= DM_ORIENTATION;
        c.dmOrientation = (in.dmOrientation == 1 || in.dmOrientation == 2) ? in.dmOrientation : 1;
    }
    MergePaper(c, in);
    if (f & DM_SCALE) {
        c.dmFields |= DM_SCALE;
        c.dmScale = (in.dmScale >= 1 && in.dmScale <= 1000) ? in.dmScale : 100;
    }

    // The limit comes from the working copy's capabilities, since the private part of current has
    // not been merged yet.
    const SHORT maxCopies = MaximumCopies(w.priv.printerCaps, ownProcessor);
    if (f & DM_COPIES) {
        c.dmFields |= DM_COPIES;
        c.dmCopies = (in.dmCopies >= 1 && in.dmCopies <= maxCopies) ? in.dmCopies : 1;
    } else {
        c.dmCopies = 0;
    }

    if (f & DM_PRINTQUALITY) {
        c.dmFields |= DM_PRINTQUALITY;
    }
    // Starts from the default and accepts the incoming number only if the description lists it,
    // whether or not DM_PRINTQUALITY is set. Negative qualities such as DMRES_HIGH therefore end
    // as the default.
    c.dmPrintQuality = desc.defaultResolution;
    if (in.dmPrintQuality > 0 && desc.HasResolution(in.dmPrintQuality)) {
        c.dmPrintQuality = in.dmPrintQuality;
    }

    if (f & DM_YRESOLUTION) {
        c.dmFields |= DM_YRESOLUTION;
    }
    if (f & DM_COLOR) {
        c.dmFields |= DM_COLOR;
        c.dmColor = (desc.colorDevice && in.dmColor == 2) ? 2 : 1;
    }
    if (f & DM_DUPLEX) {
        if (desc.duplexHasOptions && in.dmDuplex >= 1 && in.dmDuplex <= 3) {
            c.dmFields |= DM_DUPLEX;
            c.dmDuplex = in.dmDuplex;
        } else {
            c.dmDuplex = 1;
        }
    }
    // Without a collate field the ticket carries the choice, so the public flag is withdrawn
    // whatever came in.
    if (w.priv.collateField == 0) {
        c.dmFields &= ~DM_COLLATE;
    } else if (f & DM_COLLATE) {
        if (in.dmCollate == 0 || in.dmCollate == 1) {
            c.dmFields |= DM_COLLATE;
            c.dmCollate = in.dmCollate;
        } else {
            c.dmCollate = 0;
        }
    }
}

void MergePrivate(DriverDevmode& current, const DriverDevmode& w, const DescriptionFacts& desc) {
    std::memcpy(&current.priv, &w.priv, sizeof current.priv);
    DEVMODEW& c = current.dm;
    PrivateDevmode& s = current.priv;
    // Selections made under another description do not fit this one's features, so they are
    // replaced by its defaults. The count is capped at 64, the size of the defaults array.
    if (s.ppdChecksum != desc.ppdChecksum) {
        s.ppdChecksum = desc.ppdChecksum;
        s.featureCount = desc.documentFeatureCount > 64 ? 64 : desc.documentFeatureCount;
        std::memcpy(s.featureOptions, desc.documentDefaults, sizeof s.featureOptions);
    }
    // A custom measure moves into the private part and the public record switches to the user
    // size, so a merged length of 2970 ends as customLength 2970 with paper code 256. The flag is
    // replaced by DM_PAPERSIZE.
    if (c.dmFields & DM_PAPERLENGTH) {
        s.customLength = static_cast<WORD>(c.dmPaperLength);
        c.dmPaperSize = kPaperUser;
        c.dmFields = (c.dmFields & ~DM_PAPERLENGTH) | DM_PAPERSIZE;
    }
    if (c.dmFields & DM_PAPERWIDTH) {
        s.customWidth = static_cast<WORD>(c.dmPaperWidth);
        c.dmPaperSize = kPaperUser;
        c.dmFields = (c.dmFields & ~DM_PAPERWIDTH) | DM_PAPERSIZE;
    }
    if (c.dmFields & DM_DUPLEX) {
        if (c.dmDuplex == 2 || c.dmDuplex == 3) {
            s.duplexFlags = CorrectDuplexFlip(s.duplexFlags | kDuplexOn, c.dmDuplex,
                                              c.dmOrientation, s.pagesPerSheet);
        } else if (s.duplexFlags & kDuplexUnit) {
            // Simplex turns off duplex only when it uses the unit. Manual duplex keeps its on bit,
            // since AdjustDuplex can itself report manual duplex publicly as simplex.
            s.duplexFlags &= static_cast<WORD>(~kDuplexOn);
        }
    }
}

}  // namespace

// Changes the flip only where it contradicts the public duplex mode, so flip 1 survives vertical
// duplex while 2 or 3 becomes 0. Flips 4 and 5 depend on how the sheet lies: they agree with
// vertical when upright and with horizontal when on its side. Bits outside the mask and other
// duplex modes pass through unchanged.
WORD CorrectDuplexFlip(WORD duplexFlags, SHORT dmDuplex, SHORT orientation, SHORT pagesPerSheet) {
    // An orientation other than landscape reads as portrait here, as the merge reads it.
    const SheetLie lie = SheetLieOf(
        orientation == DMORIENT_LANDSCAPE ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT, pagesPerSheet);
    WORD flip = duplexFlags & kDuplexFlipMask;
    if (dmDuplex == DMDUP_VERTICAL) {
        if (flip == 2 || flip == 3) {
            flip = 0;
        } else if ((flip == 4 || flip == 5) && lie == SheetLie::kOnItsSide) {
            flip = 0;
        }
    } else if (dmDuplex == DMDUP_HORIZONTAL) {
        if (flip == 0 || flip == 1) {
            flip = 2;
        } else if ((flip == 4 || flip == 5) && lie == SheetLie::kUpright) {
            flip = 2;
        }
    }
    return static_cast<WORD>((duplexFlags & ~kDuplexFlipMask) | flip);
}

// Returns 1 on success and 0 if memory runs out or the copy fails, in both cases before current is
// changed. A null incoming record also returns 1, but without running the adjustment.
int MergeSettingsFrom(DriverDevmode& current, const DEVMODEW* incoming,
                      const DescriptionFacts& desc, bool ownProcessor,
                      const ActiveApplication& application) {
    if (!incoming) {
        return 1;
    }
    {
        std::unique_ptr<DriverDevmode> w(new (std::nothrow) DriverDevmode);
        if (!w) {
            return 0;
        }
        // Starting from current means that whatever CopySettings leaves unwritten keeps its
        // present value.
        std::memcpy(w.get(), &current, sizeof current);
        if (CopySettings(incoming, &w->dm) < 0) {
            return 0;
        }
        MergePublic(current, *w, desc, ownProcessor);
        if (w->priv.signature == kPrivateSignature) {
            MergePrivate(current, *w, desc);
        }
    }
    // Runs even when the private part was not merged, because the ticket also depends on public
    // fields such as source, copies and duplex.
    AdjustSettingsFor(current, application);
    return 1;
}

}  // namespace settings
