/*
 * Turns printer settings into the bitmap ids that the pages' pictures are made of. Most pictures
 * need a single id, picked by range checks, small tables or an offset from a base id, so several
 * groups of ids in resource_ids.h must stay consecutive. The printer picture is a list instead:
 * PrinterPictureIds puts down the base and hands the list to the routine of the model family,
 * which appends overlays for installed options, paper source and output bins. DrawPrinterPicture
 * paints that list front to back at one origin, so the order of the push_back calls decides which
 * overlay covers which. Nothing here draws or keeps state.
 */
#include "sheets/drawing/picture_tables.h"

#include "resource_ids.h"
#include "settings/sheet_lie.h"

#include <array>

namespace sheets {
namespace {

// Answers 0 when scaling has no picture of its own, which sends PagePictureId on to
// MultiplePagePicture.
int ScalingPicture(const settings::DriverDevmode& s) {
    const BYTE mode = s.priv.scalingMode;
    const int percent = s.priv.scalePercent;
    const bool landscape = s.dm.dmOrientation == DMORIENT_LANDSCAPE;
    // Each picture covers a half-open band of 25 percent, so mode 2 at 60 percent in landscape
    // gives IDB_SCALE_50_LANDSCAPE, and exactly 75 belongs to the next band.
    if (mode == 2 && percent >= 25 && percent < 50)
        return landscape ? ids::IDB_SCALE_25_LANDSCAPE : ids::IDB_SCALE_25_PORTRAIT;
    if (mode == 2 && percent >= 50 && percent < 75)
        return landscape ? ids::IDB_SCALE_50_LANDSCAPE : ids::IDB_SCALE_50_PORTRAIT;
    if (mode == 2 && percent >= 75 && percent < 100)
        return landscape ? ids::IDB_SCALE_75_LANDSCAPE : ids::IDB_SCALE_75_PORTRAIT;
    // Mode 1 ignores the percentage; mode 2 shares its picture only at exactly 100.
    if (mode == 1 || (mode == 2 && percent == 100))
        return landscape ? ids::IDB_FIT_LANDSCAPE : ids::IDB_FIT_PORTRAIT;
    // Reached by any other mode, and by mode 2 below 25 or above 100 percent.
    return 0;
}

// Looks the pages-per-sheet value up by exact match; the negative keys are the poster layouts, so
// -9 finds the 3x3 poster.
int MultiplePagePicture(const settings::DriverDevmode& s) {
    const bool landscape = s.dm.dmOrientation == DMORIENT_LANDSCAPE;
    struct Row {
        SHORT pages;
        int portrait, landscape;
    };
    // A portrait sheet with one page is the plain page picture of the last row.
    static constexpr std::array<Row, 11> kRows{{
        {1, 0, ids::IDB_PAGE_LANDSCAPE},
        {2, ids::IDB_PAGES_2_PORTRAIT, ids::IDB_PAGES_2_LANDSCAPE},
        {4, ids::IDB_PAGES_4_PORTRAIT, ids::IDB_PAGES_4_LANDSCAPE},
        {9, ids::IDB_PAGES_9_PORTRAIT, ids::IDB_PAGES_9_LANDSCAPE},
        {16, ids::IDB_PAGES_16_PORTRAIT, ids::IDB_PAGES_16_LANDSCAPE},
        {25, ids::IDB_PAGES_25_PORTRAIT, ids::IDB_PAGES_25_LANDSCAPE},
        {-4, ids::IDB_POSTER_2X2_PORTRAIT, ids::IDB_POSTER_2X2_LANDSCAPE},
        {-9, ids::IDB_POSTER_3X3_PORTRAIT, ids::IDB_POSTER_3X3_LANDSCAPE},
        {-16, ids::IDB_POSTER_4X4_PORTRAIT, ids::IDB_POSTER_4X4_LANDSCAPE},
        {-25, ids::IDB_POSTER_5X5_PORTRAIT, ids::IDB_POSTER_5X5_LANDSCAPE},
        {0, ids::IDB_PAGE_PORTRAIT, ids::IDB_PAGE_LANDSCAPE},
    }};
    for (const Row& row : kRows) {
        if (row.pages != s.priv.pagesPerSheet) continue;
        const int id = landscape ? row.landscape : row.portrait;
        // The zero in the one-page row makes a portrait sheet fall through here; no later row has
        // the key 1, so the loop ends and the return below supplies the portrait page.
        if (id) return id;
    }
    // Also the answer for a count that no row lists, whatever the orientation.
    return ids::IDB_PAGE_PORTRAIT;
}

// The on/off bit lies apart from the flip type, which DuplexPictureId takes from the same field
// through kDuplexFlipMask.
bool DuplexOn(const settings::DriverDevmode& s) {
    return (s.priv.duplexFlags & 0x100) != 0;
}

// A mailbox bin's overlay shows when the job goes to that bin, or goes to the
// mailboxes as a whole ("-1", "-2") and the bin is not beyond the protected ones.
bool BinShown(int bin, SHORT destination, SHORT protect) {
    if (destination == bin) return true;
    // The comparison is strict: with destination -1 and a protect value of 3, bins 1 and 2 show
    // and bin 3 does not. A protect value of 0 lets every bin through.
    return (destination == -1 || destination == -2) && (protect > bin || protect == 0);
}

// The last bin of a row shows only for itself or for all bins when none is protected.
bool LastBinShown(int bin, SHORT destination, SHORT protect) {
    // Unlike in BinShown, a nonzero protect value hides this bin for -1 and -2 however large it
    // is.
    return destination == bin || ((destination == -1 || destination == -2) && protect == 0);
}

// Destinations -1 and -2 count here as well as in the bin tests, so one picture can carry the
// standard output overlay together with bin overlays.
bool StandardOutput(SHORT destination) {
    return destination == 0 || destination == -1 || destination == -2;
}

// Appends the overlays of bins firstBin to lastBin, both included. `firstId` belongs to firstBin
// and the ids must follow bin order without gaps: for bins 6 to 9, bin 8 gets firstId + 2.
void AddBins(std::vector<int>& ids, int firstBin, int lastBin, int firstId, bool installed,
             const settings::DriverDevmode& s) {
    if (!installed) return;
    for (int bin = firstBin; bin <= lastBin; ++bin) {
        if (BinShown(bin, s.priv.outputDestination, s.priv.mailboxProtect)) {
            ids.push_back(firstId + bin - firstBin);
        }
    }
}

// The tray overlay appears in every variant, the paper source only in the basic one. Source 2 is
// drawn only when option bit 0x01 put its tray into the picture.
void FamilyZero(std::vector<int>& ids, const settings::DriverDevmode& s, PrinterVariant variant) {
    const WORD opt = s.priv.installedOptions;
    const SHORT src = s.dm.dmDefaultSource;
    if (opt & 0x01) ids.push_back(ids::IDB_LOWER_TRAY_1);
    if (variant != PrinterVariant::kBasic) return;
    if (src == 1) ids.push_back(ids::IDB_SOURCE_CASSETTE);
    if (src == 2 && (opt & 0x01)) ids.push_back(ids::IDB_SOURCE_LOWER_TRAY_1);
    if (src == 258 || src == 4) ids.push_back(ids::IDB_SOURCE_MP_TRAY);
}

// Appends the installed units in drawing order, so moving an entry of the table or one of the
// later blocks changes what covers what.
void FamilyOneOptions(std::vector<int>& ids, const settings::DriverDevmode& s,
                      PrinterVariant variant) {
    const WORD opt = s.priv.installedOptions;
    static constexpr std::array<std::pair<WORD, int>, 8> kOptions{{{0x01, ids::IDB_LOWER_TRAY_1},
                                                                   {0x02, ids::IDB_LOWER_TRAYS_2},
                                                                   {0x04, ids::IDB_LOWER_TRAYS_3},
                                                                   {0x1000, ids::IDB_DUPLEX_UNIT},
                                                                   {0x10, ids::IDB_FEEDER_1},
                                                                   {0x20, ids::IDB_FEEDER_2},
                                                                   {0x40, ids::IDB_FEEDER_3},
                                                                   {0x80, ids::IDB_FEEDER_4}}};
    for (const auto& [bit, id] : kOptions)
        if (opt & bit) ids.push_back(id);
    if (variant == PrinterVariant::kBasic && StandardOutput(s.priv.outputDestination)) {
        ids.push_back(ids::IDB_OUTPUT_STANDARD);
    }
    if (opt & 0x2000) ids.push_back(ids::IDB_MAILBOX_5_BINS);
    if (opt & 0x4000) ids.push_back(ids::IDB_MAILBOX_10_BINS);
    // Either mailbox bit switches the base under the trays from stand to cabinet. Options 0x2004,
    // for example, add IDB_LOWER_TRAYS_3, IDB_MAILBOX_5_BINS and then IDB_CABINET_3_TRAYS.
    const bool mailbox = (opt & 0x6000) != 0;
    // Bit 0x04 is tested first, so at most one stand or cabinet is added even when 0x02 is set
    // too.
    if (opt & 0x04) {
        ids.push_back(mailbox ? ids::IDB_CABINET_3_TRAYS : ids::IDB_STAND_3_TRAYS);
    } else if (opt & 0x02) {
        ids.push_back(mailbox ? ids::IDB_CABINET_2_TRAYS : ids::IDB_STAND_2_TRAYS);
    }
}

void FamilyOneSources(std::vector<int>& ids, const settings::DriverDevmode& s) {
    const WORD opt = s.priv.installedOptions;
    const SHORT src = s.dm.dmDefaultSource;
    if (src == 1) ids.push_back(ids::IDB_SOURCE_CASSETTE);
    if (src == 2) ids.push_back(ids::IDB_SOURCE_LOWER_TRAY_1);
    if (src == 4 || src == 258) ids.push_back(ids::IDB_SOURCE_MP_TRAY);
    if (src == 256) ids.push_back(ids::IDB_SOURCE_LOWER_TRAY_2);
    if (src == 257) ids.push_back(ids::IDB_SOURCE_LOWER_TRAY_3);
    // These seven source values share one rule: the picture follows the lowest installed feeder
    // bit, not the value itself. With options 0x60, source 265 shows IDB_SOURCE_FEEDER_2, and with
    // no feeder bit nothing is added.
    if (src >= 263 && src <= 269) {
        static constexpr std::array<std::pair<WORD, int>, 4> kFeeders{
            {{0x10, ids::IDB_SOURCE_FEEDER_1},
             {0x20, ids::IDB_SOURCE_FEEDER_2},
             {0x40, ids::IDB_SOURCE_FEEDER_3},
             {0x80, ids::IDB_SOURCE_FEEDER_4}}};
        for (const auto& [bit, id] : kFeeders) {
            if (opt & bit) {
                ids.push_back(id);
                break;
            }
        }
    }
}

// The mailbox bins of a family-1 printer: five bins with either mailbox unit, five
// more with the large one.
void FamilyOneBins(std::vector<int>& ids, const settings::DriverDevmode& s, int firstId) {
    const WORD opt = s.priv.installedOptions;
    AddBins(ids, 1, 5, firstId, (opt & 0x6000) != 0, s);
    // Bin 6 continues the id row at firstId + 5, so the ten bin ids must be consecutive for both
    // sets that FamilyOne passes in.
    AddBins(ids, 6, 9, firstId + 5, (opt & 0x4000) != 0, s);
    // Bin 10 is kept out of the range above because it follows the stricter rule of LastBinShown.
    if ((opt & 0x4000) && LastBinShown(10, s.priv.outputDestination, s.priv.mailboxProtect)) {
        ids.push_back(firstId + 9);
    }
}

void FamilyOne(std::vector<int>& ids, const settings::DriverDevmode& s, PrinterVariant variant) {
    const WORD opt = s.priv.installedOptions;
    // The destination variant has its own set of bitmaps, matching the separate base that
    // PrinterPictureIds chooses for family 1, so it returns before the shared overlays are added.
    if (variant == PrinterVariant::kDestination) {
        if (StandardOutput(s.priv.outputDestination))
            ids.push_back(ids::IDB_DESTINATION_OUTPUT_STANDARD);
        if (opt & 0x1000) ids.push_back(ids::IDB_DESTINATION_DUPLEX_UNIT);
        if (opt & 0x2000) ids.push_back(ids::IDB_DESTINATION_MAILBOX_5_BINS);
        if (opt & 0x4000) ids.push_back(ids::IDB_DESTINATION_MAILBOX_10_BINS);
        FamilyOneBins(ids, s, ids::IDB_DESTINATION_BIN_1);
        return;
    }
    FamilyOneOptions(ids, s, variant);
    // The accessories variant stops at the installed units; sources and bins depend on the current
    // job and are left out.
    if (variant == PrinterVariant::kBasic) {
        FamilyOneSources(ids, s);
        FamilyOneBins(ids, s, ids::IDB_BIN_1);
    }
}

void FamilyTwo(std::vector<int>& ids, const settings::DriverDevmode& s, PrinterVariant variant) {
    const WORD opt = s.priv.installedOptions;
    const SHORT dest = s.priv.outputDestination;
    const SHORT src = s.dm.dmDefaultSource;
    // With either of these bits set, one output overlay is always added: the accessories variant
    // shows the unit regardless of destination, while the others choose by destination, with -3
    // having its own picture.
    if (opt & 0x60) {
        if (variant == PrinterVariant::kAccessories) {
            ids.push_back(ids::IDB_FAMILY2_OUTPUT_UNIT);
        } else if (StandardOutput(dest)) {
            ids.push_back(ids::IDB_FAMILY2_OUTPUT_STANDARD);
        } else {
            ids.push_back(dest == -3 ? ids::IDB_FAMILY2_OUTPUT_OTHER
                                     : ids::IDB_FAMILY2_OUTPUT_UNIT);
        }
    } else if (variant != PrinterVariant::kAccessories && StandardOutput(dest)) {
        ids.push_back(ids::IDB_OUTPUT_STANDARD);
    }
    if (opt & 0x05) ids.push_back(ids::IDB_LOWER_TRAYS_2);
    if (opt & 0x02) ids.push_back(ids::IDB_FAMILY2_OPTION_02);
    if (opt & 0x10) ids.push_back(ids::IDB_FAMILY2_OPTION_10);
    // The next four tests pick overlays for combinations of bits, not for single bits. Options
    // 0x1008 add IDB_FAMILY2_OPTION_1000 and IDB_FAMILY2_OPTION_1008; options 0x1010 add only
    // IDB_DUPLEX_UNIT here, after the 0x10 overlay above.
    if ((opt & 0x1000) && !(opt & 0x10)) ids.push_back(ids::IDB_FAMILY2_OPTION_1000);
    if ((opt & 0x08) && !(opt & 0x1000)) ids.push_back(ids::IDB_FAMILY2_OPTION_08);
    if ((opt & 0x1000) && !(opt & 0x08)) ids.push_back(ids::IDB_DUPLEX_UNIT);
    if ((opt & 0x1000) && (opt & 0x08)) ids.push_back(ids::IDB_FAMILY2_OPTION_1008);
    if (variant == PrinterVariant::kAccessories) return;
    if (variant == PrinterVariant::kBasic) {
        if (src == 1) ids.push_back(ids::IDB_SOURCE_CASSETTE);
        if (src == 2) ids.push_back(ids::IDB_SOURCE_LOWER_TRAY_1);
        // Source 256 depends on what is installed: bit 0x02 wins over 0x01 and 0x04, and with none
        // of the three no source overlay is added.
        if (src == 256) {
            if (opt & 0x02) {
                ids.push_back(ids::IDB_FAMILY2_SOURCE_USER_SIZE);
            } else if (opt & 0x05) {
                ids.push_back(ids::IDB_SOURCE_LOWER_TRAY_2);
            }
        }
        if (src == 257) ids.push_back(ids::IDB_SOURCE_LOWER_TRAY_3);
        if (src == 4 || src == 258)
            ids.push_back((opt & 0x1000) ? ids::IDB_FAMILY2_SOURCE_MP_TRAY
                                         : ids::IDB_SOURCE_MP_TRAY);
    }
    // Reached by the basic and destination variants, which share one set of bin ids in this
    // family. Passing true leaves the choice to destination and protect value alone; bin 4 closes
    // the row under the rule for last bins.
    AddBins(ids, 1, 3, ids::IDB_BIN_1, true, s);
    if (LastBinShown(4, dest, s.priv.mailboxProtect)) ids.push_back(ids::IDB_BIN_4);
}

}  // namespace

// A scaling picture takes precedence over the pages-per-sheet one, so the page count matters only
// when ScalingPicture answers 0.
int PagePictureId(const settings::DriverDevmode& settings) {
    const int scaled = ScalingPicture(settings);
    return scaled ? scaled : MultiplePagePicture(settings);
}

int CopiesPictureId(const settings::DriverDevmode& settings) {
    if (settings.dm.dmCopies < 2) return 0;
    return settings.dm.dmCollate ? ids::IDB_COPIES_COLLATED : ids::IDB_COPIES_UNCOLLATED;
}

// Turns the resolution into a step `d` and the step into a pair of ids, where the second of a
// pair, base + 1, is the toner-save picture.
int QualityPictureId(const settings::DriverDevmode& settings) {
    int d;
    switch (settings.dm.dmPrintQuality) {
        case 1200:
            d = 0;
            break;
        case 600:
            d = 1;
            break;
        case 300:
            d = 2;
            break;
        // Covers the platform's negative named qualities as well as other resolutions.
        default:
            return 0;
    }
    const bool familyTwo = ModelFamily(settings) == 2;
    // Family 2 uses the pictures one step higher: 600 becomes step 0 and shows the
    // IDB_QUALITY_1200 pair, 300 shows the IDB_QUALITY_600 pair, and 1200 becomes -1 and ends in
    // the default with no picture.
    if (familyTwo) --d;
    const int tonerSave = settings.priv.tonerSave ? 1 : 0;
    switch (d) {
        case 0:
            // Toner save changes the top step's picture only for family 2; other families get the
            // same id either way.
            return ids::IDB_QUALITY_1200 + (familyTwo ? tonerSave : 0);
        case 1:
            return ids::IDB_QUALITY_600 + tonerSave;
        case 2:
            return ids::IDB_QUALITY_300 + tonerSave;
        default:
            return 0;
    }
}

int DuplexPictureId(const settings::DriverDevmode& settings) {
    // The parameter hides the namespace of the same name except before `::`, where the language
    // looks up only namespaces and types, so both uses of `settings` work in one line.
    const settings::SheetLie lie = settings::SheetLieOf(settings);
    if (lie == settings::SheetLie::kUnknown) return 0;
    const bool upright = lie == settings::SheetLie::kUpright;
    if (!DuplexOn(settings)) return upright ? ids::IDB_SIMPLEX_UPRIGHT : ids::IDB_SIMPLEX_LYING;
    const int flip = settings.priv.duplexFlags & settings::kDuplexFlipMask;
    if (flip > 5) return 0;  // no picture stands for an unknown flip type
    // Flip types 0 to 5 are offsets, so each of the two sheet shapes needs six consecutive ids.
    return (upright ? ids::IDB_DUPLEX_FLIP0_UPRIGHT : ids::IDB_DUPLEX_FLIP0_LYING) + flip;
}

int PreviewPageId(bool upright, BYTE printEffects) {
    // The mask keeps the offset within four consecutive ids per shape, whatever other bits are
    // set.
    const int effects = printEffects & 0x03;  // 0 none, 1 mirror, 2 reverse, 3 both
    return (upright ? ids::IDB_PREVIEW_UPRIGHT : ids::IDB_PREVIEW_LYING) + effects;
}

std::vector<int> PrinterPictureIds(const settings::DriverDevmode& settings,
                                   PrinterVariant variant) {
    const int family = ModelFamily(settings);
    std::vector<int> ids;
    // The base must go in first, since each later bitmap is painted over it; a family not handled
    // below yields the base alone.
    ids.push_back(variant == PrinterVariant::kDestination && family == 1
                      ? ids::IDB_DESTINATION_PRINTER
                      : ids::IDB_PRINTER);
    switch (family) {
        case 0:
            FamilyZero(ids, settings, variant);
            break;
        case 1:
            FamilyOne(ids, settings, variant);
            break;
        case 2:
            FamilyTwo(ids, settings, variant);
            break;
        default:
            break;
    }
    return ids;
}

}  // namespace sheets
