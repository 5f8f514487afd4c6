// The settings-level destination rules.
#include <gtest/gtest.h>

#include <cstring>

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
