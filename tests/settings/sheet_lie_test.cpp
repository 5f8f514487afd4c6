// The duplex mode the flags stand for, and the way the sheet lies.
#include <gtest/gtest.h>

#include "settings/sheet_lie.h"

namespace settings {
namespace {

// Flip types 0-3 name the binding edge outright; 4 and 5 take the edge that is long
// on the printed sheet, which is upright for portrait one-up and landscape two-up.
TEST(DuplexMode, FollowsFlipTypeAndSheetShape) {
    struct Case {
        SHORT orientation;
        SHORT pagesPerSheet;
        WORD flags;
        SHORT mode;
    };
    const Case cases[] = {
        {DMORIENT_PORTRAIT, 1, 0x104, DMDUP_VERTICAL},
        {DMORIENT_LANDSCAPE, 2, 0x104, DMDUP_VERTICAL},
        {DMORIENT_LANDSCAPE, 1, 0x104, DMDUP_HORIZONTAL},
        {DMORIENT_PORTRAIT, 2, 0x105, DMDUP_HORIZONTAL},
        {DMORIENT_PORTRAIT, 4, 0x105, DMDUP_VERTICAL},
        {DMORIENT_LANDSCAPE, 1, 0x101, DMDUP_VERTICAL},
        {DMORIENT_PORTRAIT, 1, 0x103, DMDUP_HORIZONTAL},
        {DMORIENT_PORTRAIT, 1, 0x004, DMDUP_SIMPLEX},   // duplex off
        {DMORIENT_LANDSCAPE, 2, 0x002, DMDUP_SIMPLEX},  // duplex off
        {DMORIENT_PORTRAIT, 1, 0x106, DMDUP_SIMPLEX},   // no such flip type
        {0, 1, 0x104, DMDUP_SIMPLEX},                   // neither shape
    };
    for (const Case& c : cases) {
        DriverDevmode s{};
        s.dm.dmOrientation = c.orientation;
        s.priv.pagesPerSheet = c.pagesPerSheet;
        s.priv.duplexFlags = c.flags;
        EXPECT_EQ(DuplexModeOf(s), c.mode)
            << c.orientation << " " << c.pagesPerSheet << " " << std::hex << c.flags;
    }
}

}  // namespace
}  // namespace settings
