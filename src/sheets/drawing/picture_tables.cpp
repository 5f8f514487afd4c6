#include "sheets/drawing/picture_tables.h"

#include <array>

namespace sheets {
namespace {

constexpr int kPortrait = 1;
constexpr int kLandscape = 2;

int ScalingPicture(const settings::DriverDevmode& s) {
    const BYTE mode = s.priv.scalingMode;
    const int percent = s.priv.scalePercent;
    const bool landscape = s.dm.dmOrientation == kLandscape;
    if (mode == 2 && percent >= 25 && percent < 50) return landscape ? 13047 : 13046;
    if (mode == 2 && percent >= 50 && percent < 75) return landscape ? 13049 : 13048;
    if (mode == 2 && percent >= 75 && percent < 100) return landscape ? 13051 : 13050;
    if (mode == 1 || (mode == 2 && percent == 100)) return landscape ? 13053 : 13052;
    return 0;
}

int MultiplePagePicture(const settings::DriverDevmode& s) {
    const bool landscape = s.dm.dmOrientation == kLandscape;
    struct Row {
        SHORT pages;
        int portrait, landscape;
    };
    // A portrait sheet with one page is the plain page picture of the last row.
    static constexpr std::array<Row, 11> kRows{{
        {1, 0, 13076},
        {2, 13067, 13077},
        {4, 13068, 13078},
        {9, 13069, 13079},
        {16, 13070, 13080},
        {25, 13071, 13081},
        {-4, 13072, 13082},
        {-9, 13073, 13083},
        {-16, 13074, 13084},
        {-25, 13075, 13085},
        {0, 13066, 13076},
    }};
    for (const Row& row : kRows) {
        if (row.pages != s.priv.pagesPerSheet) continue;
        const int id = landscape ? row.landscape : row.portrait;
        if (id) return id;
    }
    return 13066;
}

bool DuplexOn(const settings::DriverDevmode& s) {
    return (s.priv.duplexFlags & 0x100) != 0;
}

// A mailbox bin's overlay shows when the job goes to that bin, or goes to the
// mailboxes as a whole ("-1", "-2") and the bin is not beyond the protected ones.
bool BinShown(int bin, SHORT destination, SHORT protect) {
    if (destination == bin) return true;
    return (destination == -1 || destination == -2) && (protect > bin || protect == 0);
}

// The last bin of a row shows only for itself or for all bins when none is protected.
bool LastBinShown(int bin, SHORT destination, SHORT protect) {
    return destination == bin || ((destination == -1 || destination == -2) && protect == 0);
}

bool StandardOutput(SHORT destination) {
    return destination == 0 || destination == -1 || destination == -2;
}

void AddBins(std::vector<int>& ids, int firstBin, int lastBin, int firstId, bool installed,
             const settings::DriverDevmode& s) {
    if (!installed) return;
    for (int bin = firstBin; bin <= lastBin; ++bin) {
        if (BinShown(bin, s.priv.outputDestination, s.priv.mailboxProtect)) {
            ids.push_back(firstId + bin - firstBin);
        }
    }
}

void FamilyZero(std::vector<int>& ids, const settings::DriverDevmode& s, PrinterVariant variant) {
    const WORD opt = s.priv.installedOptions;
    const SHORT src = s.dm.dmDefaultSource;
    if (opt & 0x01) ids.push_back(13119);
    if (variant != PrinterVariant::kBasic) return;
    if (src == 1) ids.push_back(13131);
    if (src == 2 && (opt & 0x01)) ids.push_back(13132);
    if (src == 258 || src == 4) ids.push_back(13136);
}

void FamilyOneOptions(std::vector<int>& ids, const settings::DriverDevmode& s,
                      PrinterVariant variant) {
    const WORD opt = s.priv.installedOptions;
    static constexpr std::array<std::pair<WORD, int>, 8> kOptions{{{0x01, 13119},
                                                                   {0x02, 13120},
                                                                   {0x04, 13121},
                                                                   {0x1000, 13124},
                                                                   {0x10, 13179},
                                                                   {0x20, 13180},
                                                                   {0x40, 13181},
                                                                   {0x80, 13182}}};
    for (const auto& [bit, id] : kOptions)
        if (opt & bit) ids.push_back(id);
    if (variant == PrinterVariant::kBasic && StandardOutput(s.priv.outputDestination)) {
        ids.push_back(13138);
    }
    if (opt & 0x2000) ids.push_back(13127);
    if (opt & 0x4000) ids.push_back(13128);
    const bool mailbox = (opt & 0x6000) != 0;
    if (opt & 0x04) {
        ids.push_back(mailbox ? 13156 : 13154);
    } else if (opt & 0x02) {
        ids.push_back(mailbox ? 13155 : 13153);
    }
}

void FamilyOneSources(std::vector<int>& ids, const settings::DriverDevmode& s) {
    const WORD opt = s.priv.installedOptions;
    const SHORT src = s.dm.dmDefaultSource;
    if (src == 1) ids.push_back(13131);
    if (src == 2) ids.push_back(13132);
    if (src == 4 || src == 258) ids.push_back(13136);
    if (src == 256) ids.push_back(13133);
    if (src == 257) ids.push_back(13135);
    if (src >= 263 && src <= 269) {
        static constexpr std::array<std::pair<WORD, int>, 4> kFeeders{
            {{0x10, 13183}, {0x20, 13184}, {0x40, 13185}, {0x80, 13186}}};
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
    AddBins(ids, 6, 9, firstId + 5, (opt & 0x4000) != 0, s);
    if ((opt & 0x4000) && LastBinShown(10, s.priv.outputDestination, s.priv.mailboxProtect)) {
        ids.push_back(firstId + 9);
    }
}

void FamilyOne(std::vector<int>& ids, const settings::DriverDevmode& s, PrinterVariant variant) {
    const WORD opt = s.priv.installedOptions;
    if (variant == PrinterVariant::kDestination) {
        if (StandardOutput(s.priv.outputDestination)) ids.push_back(13168);
        if (opt & 0x1000) ids.push_back(13158);
        if (opt & 0x2000) ids.push_back(13166);
        if (opt & 0x4000) ids.push_back(13167);
        FamilyOneBins(ids, s, 13169);
        return;
    }
    FamilyOneOptions(ids, s, variant);
    if (variant == PrinterVariant::kBasic) {
        FamilyOneSources(ids, s);
        FamilyOneBins(ids, s, 13139);
    }
}

void FamilyTwo(std::vector<int>& ids, const settings::DriverDevmode& s, PrinterVariant variant) {
    const WORD opt = s.priv.installedOptions;
    const SHORT dest = s.priv.outputDestination;
    const SHORT src = s.dm.dmDefaultSource;
    if (opt & 0x60) {
        if (variant == PrinterVariant::kAccessories) {
            ids.push_back(13125);
        } else if (StandardOutput(dest)) {
            ids.push_back(13150);
        } else {
            ids.push_back(dest == -3 ? 13149 : 13125);
        }
    } else if (variant != PrinterVariant::kAccessories && StandardOutput(dest)) {
        ids.push_back(13138);
    }
    if (opt & 0x05) ids.push_back(13120);
    if (opt & 0x02) ids.push_back(13122);
    if (opt & 0x10) ids.push_back(13126);
    if ((opt & 0x1000) && !(opt & 0x10)) ids.push_back(13129);
    if ((opt & 0x08) && !(opt & 0x1000)) ids.push_back(13123);
    if ((opt & 0x1000) && !(opt & 0x08)) ids.push_back(13124);
    if ((opt & 0x1000) && (opt & 0x08)) ids.push_back(13130);
    if (variant == PrinterVariant::kAccessories) return;
    if (variant == PrinterVariant::kBasic) {
        if (src == 1) ids.push_back(13131);
        if (src == 2) ids.push_back(13132);
        if (src == 256) {
            if (opt & 0x02) {
                ids.push_back(13134);
            } else if (opt & 0x05) {
                ids.push_back(13133);
            }
        }
        if (src == 257) ids.push_back(13135);
        if (src == 4 || src == 258) ids.push_back((opt & 0x1000) ? 13137 : 13136);
    }
    AddBins(ids, 1, 3, 13139, true, s);
    if (LastBinShown(4, dest, s.priv.mailboxProtect)) ids.push_back(13142);
}

}  // namespace

int ModelFamily(const settings::DriverDevmode& settings) {
    return settings.priv.modelFlags & 0x03;
}

int PagePictureId(const settings::DriverDevmode& settings) {
    const int scaled = ScalingPicture(settings);
    return scaled ? scaled : MultiplePagePicture(settings);
}

int CopiesPictureId(const settings::DriverDevmode& settings) {
    if (settings.dm.dmCopies < 2) return 0;
    return settings.dm.dmCollate ? 13054 : 13055;
}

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
        default:
            return 0;
    }
    const bool familyTwo = ModelFamily(settings) == 2;
    if (familyTwo) --d;
    const int tonerSave = settings.priv.tonerSave ? 1 : 0;
    switch (d) {
        case 0:
            return 13060 + (familyTwo ? tonerSave : 0);
        case 1:
            return 13062 + tonerSave;
        case 2:
            return 13064 + tonerSave;
        default:
            return 0;
    }
}

bool SheetUpright(const settings::DriverDevmode& settings) {
    const bool twoUp = settings.priv.pagesPerSheet == 2;
    return (settings.dm.dmOrientation == kPortrait) != twoUp;
}

int DuplexPictureId(const settings::DriverDevmode& settings) {
    const SHORT orientation = settings.dm.dmOrientation;
    if (orientation != kPortrait && orientation != kLandscape) return 0;
    const bool upright = SheetUpright(settings);
    if (!DuplexOn(settings)) return upright ? 13087 : 13094;
    const int flip = settings.priv.duplexFlags & 0xFF;
    if (flip > 5) return 0;  // no picture stands for an unknown flip type
    return (upright ? 13088 : 13095) + flip;
}

int PreviewPageId(bool upright, BYTE printEffects) {
    const int effects = printEffects & 0x03;  // 0 none, 1 mirror, 2 reverse, 3 both
    return (upright ? 13114 : 13056) + effects;
}

std::vector<int> PrinterPictureIds(const settings::DriverDevmode& settings,
                                   PrinterVariant variant) {
    const int family = ModelFamily(settings);
    std::vector<int> ids;
    ids.push_back(variant == PrinterVariant::kDestination && family == 1 ? 13157 : 13118);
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
