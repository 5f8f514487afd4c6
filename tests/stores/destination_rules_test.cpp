// The destination rules: trays and mailbox range from the installed options, for the
// settings and for the page, and the destinations that stay.
#include <gtest/gtest.h>

#include <cstring>

#include "config/trays.h"
#include "stores/destination_rules.h"

using namespace settings;
using namespace stores;

namespace {

PrivateDevmode Settings(int family, WORD options, SHORT protect, SHORT destination) {
    PrivateDevmode p;
    std::memset(&p, 0, sizeof p);
    p.modelFlags = static_cast<BYTE>(family);
    p.installedOptions = options;
    p.mailboxProtect = protect;
    p.outputDestination = destination;
    return p;
}

TEST(DestinationRules, InstalledMailboxes) {
    struct Case {
        int family;
        WORD options;
        SHORT protect;
        BYTE bins;
        SHORT protectAfter;
    } cases[] = {
        {1, 0x6000, 3, 10, 3}, {1, 0x2000, 7, 5, 0}, {2, 0x10, 3, 4, 1},
        {2, 0x00, 3, 0, 0},    {0, 0x6000, 2, 0, 0},
    };
    for (const Case& c : cases) {
        PrivateDevmode p = Settings(c.family, c.options, c.protect, 0);
        ApplyInstalledMailboxes(p);
        EXPECT_EQ(p.mailboxBins, c.bins);
        EXPECT_EQ(p.mailboxProtect, c.protectAfter);
    }
}

// Both family-1 unit bits: the settings-level rule counts the 10-tray unit, the page
// counts 5 trays as the printer data rule does.
TEST(DestinationRules, BothUnitBitsCountTenForTheSettingsAndFiveOnThePage) {
    PrivateDevmode settingsLevel = Settings(1, 0x6000, 7, 9);
    ApplyInstalledMailboxes(settingsLevel);
    EXPECT_EQ(settingsLevel.mailboxBins, 10);
    EXPECT_EQ(settingsLevel.mailboxProtect, 7);

    PrivateDevmode page = Settings(1, 0x6000, 7, 9);
    ApplyPageMailboxRules(page);
    EXPECT_EQ(page.mailboxBins, config::MailboxBinsFor(0x6000, 1));
    EXPECT_EQ(page.mailboxBins, 5);
    EXPECT_EQ(page.mailboxProtect, 0);
}

TEST(DestinationRules, PageRules) {
    struct Case {
        int family;
        WORD options;
        SHORT protect, destination;
        BYTE staple, jobOffset;
        BYTE bins;
        SHORT protectAfter, destinationAfter;
        BYTE stapleAfter, jobOffsetAfter;
    } cases[] = {
        // Without trays no tray, stacker or sorter; the finisher stays without trays.
        {1, 0x0000, 3, 4, 0, 0, 0, 0, 0, 0, 0},
        {1, 0x0000, 0, -2, 0, 0, 0, 0, 0, 0, 0},
        {2, 0x0020, 0, -3, 1, 0, 0, 0, -3, 1, 0},
        // Without a finisher: no finisher destination, no staple, no job offset.
        {2, 0x0010, 2, -3, 1, 1, 4, 1, 0, 0, 0},
        {1, 0x4000, 7, -3, 1, 1, 10, 7, 0, 0, 0},
        // A tray the unit has stays; the 4-tray unit takes mailboxes from tray 1.
        {1, 0x2000, 5, 5, 0, 0, 5, 5, 5, 0, 0},
        {2, 0x0050, 3, 2, 0, 1, 4, 1, 2, 0, 1},
    };
    for (const Case& c : cases) {
        PrivateDevmode p = Settings(c.family, c.options, c.protect, c.destination);
        p.staple = c.staple;
        p.jobOffset = c.jobOffset;
        ApplyPageMailboxRules(p);
        EXPECT_EQ(p.mailboxBins, c.bins) << c.family << " " << c.options;
        EXPECT_EQ(p.mailboxProtect, c.protectAfter) << c.family << " " << c.options;
        EXPECT_EQ(p.outputDestination, c.destinationAfter) << c.family << " " << c.options;
        EXPECT_EQ(p.staple, c.stapleAfter) << c.family << " " << c.options;
        EXPECT_EQ(p.jobOffset, c.jobOffsetAfter) << c.family << " " << c.options;
    }
}

TEST(DestinationRules, ValidateDestination) {
    struct Case {
        int family;
        WORD options;
        SHORT protect;
        SHORT destination;
        SHORT expected;
    } cases[] = {
        {0, 0, 0, 3, 0},        {2, 0x20, 0, -3, -3},  {2, 0x10, 0, -3, 0}, {1, 0x2000, 0, -2, -2},
        {1, 0x2000, 2, -1, -1}, {2, 0x10, 1, -2, 0},   {1, 0, 0, -1, 0},    {1, 0x2000, 0, 5, 5},
        {1, 0x2000, 0, 6, 0},   {1, 0x2000, 0, -4, 0},
    };
    for (const Case& c : cases) {
        PrivateDevmode p = Settings(c.family, c.options, c.protect, c.destination);
        ApplyInstalledMailboxes(p);
        ValidateDestination(p);
        EXPECT_EQ(p.outputDestination, c.expected)
            << c.family << " " << c.options << " " << c.destination;
    }
}

}  // namespace
