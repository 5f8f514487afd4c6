/*
 * Derives how the sheet lies from orientation and pages per sheet, and from that the public duplex
 * value. The overloads taking a whole settings record only pick out the fields and pass them on.
 */
#include "settings/sheet_lie.h"

namespace settings {

SheetLie SheetLieOf(SHORT orientation, SHORT pagesPerSheet) {
    if (orientation != DMORIENT_PORTRAIT && orientation != DMORIENT_LANDSCAPE) {
        return SheetLie::kUnknown;
    }
    const bool landscape = orientation == DMORIENT_LANDSCAPE;
    const bool twoUp = pagesPerSheet == 2;
    // Landscape and two-up cancel out, so landscape with 2 pages is upright. Other page counts,
    // such as 4, are treated like one-up.
    return landscape != twoUp ? SheetLie::kOnItsSide : SheetLie::kUpright;
}

SheetLie SheetLieOf(const DriverDevmode& settings) {
    return SheetLieOf(settings.dm.dmOrientation, settings.priv.pagesPerSheet);
}

SHORT DuplexModeFor(WORD duplexFlags, SHORT orientation, SHORT pagesPerSheet) {
    if (!(duplexFlags & kDuplexOn)) {
        return DMDUP_SIMPLEX;
    }
    switch (duplexFlags & kDuplexFlipMask) {
        case 0:
        case 1:
            return DMDUP_VERTICAL;
        case 2:
        case 3:
            return DMDUP_HORIZONTAL;
        case 4:
        case 5:
            // For flags 0x104 in portrait, one-up yields DMDUP_VERTICAL and two-up yields
            // DMDUP_HORIZONTAL.
            switch (SheetLieOf(orientation, pagesPerSheet)) {
                case SheetLie::kUpright:
                    return DMDUP_VERTICAL;
                case SheetLie::kOnItsSide:
                    return DMDUP_HORIZONTAL;
                case SheetLie::kUnknown:
                    break;
            }
            return DMDUP_SIMPLEX;
        default:
            return DMDUP_SIMPLEX;
    }
}

SHORT DuplexModeOf(const DriverDevmode& settings) {
    return DuplexModeFor(settings.priv.duplexFlags, settings.dm.dmOrientation,
                         settings.priv.pagesPerSheet);
}

}  // namespace settings
