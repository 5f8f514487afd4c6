// Tray records from the installed-option bits.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "config/trays.h"

using namespace settings;
using namespace config;

namespace {

// Zeroes the whole record first so that fields ResetTrays leaves alone have known values. The
// family goes into the low bits of modelFlags, beside 0x1C. Installing trays is a separate call.
PrivateDevmode Reset(int family, WORD options) {
    PrivateDevmode p;
    std::memset(&p, 0, sizeof p);
    p.modelFlags = static_cast<BYTE>(0x1C | family);
    p.installedOptions = options;
    ResetTrays(p);
    return p;
}

std::vector<LONG> Papers(const PrivateDevmode& p) {
    std::vector<LONG> v;
    for (const TrayRecord& t : p.trays) {
        v.push_back(t.paperCode);
    }
    return v;
}

TEST(Trays, ResetValues) {
    PrivateDevmode p = Reset(0, 0);
    EXPECT_EQ(p.trays[0].paperCode, -1);
    EXPECT_EQ(p.trays[0].trayId, -1);
    EXPECT_EQ(p.trays[5].trayId, -2);
    EXPECT_EQ(p.trays[11].paperCode, -1);
    EXPECT_EQ(p.trays[11].trayId, -2);
    EXPECT_EQ(p.defaultSource, 7u);
}

TEST(Trays, InstallForDefaults) {
    struct Case {
        int family;
        WORD options;
        std::vector<int> installed;
        LONG trayId;  // of the first installed record past tray 1
    } cases[] = {
        {0, 0x01, {1}, -2},
        {1, 0x07, {1, 2, 3}, -1},
        {1, 0x10, {4, 5, 6}, -2},
        {1, 0x40, {4, 5, 6, 7, 8}, -2},
        {1, 0x80, {4, 5, 6, 7, 8, 9, 10}, -2},
        {1, 0x20, {}, 0},  // the four-tray feeder is not among the defaults
        {2, 0x01, {2}, -2},
        {2, 0x02, {2, 3}, -2},
        {2, 0x08, {11}, -2},
    };
    for (const Case& c : cases) {
        PrivateDevmode p = Reset(c.family, c.options);
        InstallTraysForDefaults(p);
        // The expected list is the same family reset with no options, with only the listed records
        // turned to -1. Comparing whole lists also catches a record installed by mistake: for
        // 0x10, records 4 to 6 change and 7 to 10 must not.
        std::vector<LONG> expected = Papers(Reset(c.family, 0));
        for (int i : c.installed) {
            expected[i] = -1;
        }
        EXPECT_EQ(Papers(p), expected) << c.family << " " << c.options;
        // front() needs a non-empty list, so the case that installs nothing skips this check and
        // its trayId of 0 goes unused.
        if (!c.installed.empty()) {
            EXPECT_EQ(p.trays[c.installed.front()].trayId, c.trayId);
        }
    }
}

// The same bits count differently by family. In family 1, 0x2000 wins over 0x4000, so 0x6000 gives
// 5 and not 10; family 2 gives 0 for 0x2000, and family 0 has no bins even with every bit set.
TEST(Trays, MailboxBins) {
    EXPECT_EQ(MailboxBinsFor(0x2000, 1), 5);
    EXPECT_EQ(MailboxBinsFor(0x6000, 1), 5);
    EXPECT_EQ(MailboxBinsFor(0x4000, 1), 10);
    EXPECT_EQ(MailboxBinsFor(0x0010, 2), 4);
    EXPECT_EQ(MailboxBinsFor(0x2000, 2), 0);
    EXPECT_EQ(MailboxBinsFor(0xFFFF, 0), 0);
}

}  // namespace
