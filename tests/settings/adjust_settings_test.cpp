// The adjustment that derives the job ticket from the settings region.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "settings/adjust_settings.h"
#include "settings/settings_text.h"

using namespace settings;

namespace {

// Baseline for the tests below. The record is zeroed first, so a field that a test does not set
// reads as 0, and the values that follow give no reason of their own to name the spooler program.
// The adjustment has not run on it yet; a test changes its inputs and then calls
// AdjustSettingsFor.
std::unique_ptr<DriverDevmode> Plain() {
    auto d = std::make_unique<DriverDevmode>();
    std::memset(d.get(), 0, sizeof(DriverDevmode));
    d->dm.dmSize = 220;
    d->dm.dmDriverExtra = 2252;
    d->dm.dmOrientation = 1;
    d->dm.dmPaperSize = kPaperA4;
    d->dm.dmDefaultSource = kBinAuto;
    d->dm.dmCopies = 1;
    d->priv.printerCaps = 0x8000;  // the printer makes copies itself
    d->priv.scalePercent = 100;
    return d;
}

// Compares the field's whole text, so false covers an empty field as well as a different program
// name.
bool SpoolerNamed(const DriverDevmode& d) {
    return WideField(d.priv.ticket.spoolerProgram) == kSpoolerProgram;
}

// The rule bit and the effective source are decided together. In family 0 an automatic source
// gives kBinMpTray with the rule, while source 1 stays 1 without it. In family 2, option bit 0x8
// turns an automatic source into kBinMpTray without the rule, but destination -2 overrides that
// and gives source 2 with the rule. A user size in family 2 replaces source 1 as well: by
// kBinMpTray with option 0x8, by 2 without it.
TEST(AdjustSettings, FeedRuleAndEffectiveSource) {
    struct Case {
        int family;
        SHORT paper;
        SHORT source;
        WORD options;
        SHORT destination;
        bool feedRule;
        WORD effective;
    } cases[] = {
        {0, kPaperA4, kBinAuto, 0, 0, true, kBinMpTray},
        {0, kPaperA4, 1, 0, 0, false, 1},
        {1, kPaperA4, kBinManual, 0, 0, true, kBinManual},
        {2, kPaperUser, 1, 0x8, 0, false, kBinMpTray},
        {2, kPaperUser, 1, 0, 0, true, 2},
        {2, kPaperA4, kBinAuto, 0x8, 0, false, kBinMpTray},
        {2, kPaperA4, kBinAuto, 0x8, -2, true, 2},
        {2, kPaperA4, kBinMpTray, 0, 0, false, kBinMpTray},
        {2, kPaperA4, 1, 0, 0, true, 1},
        {3, kPaperA4, kBinAuto, 0, 0, true, 2},
    };
    for (const Case& c : cases) {
        auto d = Plain();
        // The family occupies the low two bits and 0x1C holds the bits above them constant, so
        // family 2 is stored as 0x1E.
        d->priv.modelFlags = static_cast<BYTE>(0x1C | c.family);
        d->dm.dmPaperSize = c.paper;
        d->dm.dmDefaultSource = c.source;
        d->priv.installedOptions = c.options;
        d->priv.outputDestination = c.destination;
        AdjustSettingsFor(*d, {});
        // The ticket flags hold other bits too, so the rule bit is masked out and turned into a
        // bool before the comparison.
        EXPECT_EQ((d->priv.ticket.ticketFlags & 0x40) != 0, c.feedRule)
            << c.family << " " << c.paper << " " << c.source;
        EXPECT_EQ(d->priv.ticket.effectiveSource, c.effective)
            << c.family << " " << c.paper << " " << c.source;
    }
}

// The ticket's copy is the installed options plus derived bits. With model flags 0 and destination
// 0, 0x101 gains 0x8 and the top bit and becomes 0x80000109.
TEST(AdjustSettings, OptionsCopy) {
    auto d = Plain();
    d->priv.installedOptions = 0x101;
    AdjustSettingsFor(*d, {});
    EXPECT_EQ(d->priv.ticket.optionsCopy, 0x80000109u);
    // The same record is adjusted again with family 2 and destination -1. The result is plain
    // 0x101, so the copy has to be rebuilt from installedOptions; ORing into the previous copy
    // would keep the two extra bits.
    d->priv.modelFlags = 2;
    d->priv.outputDestination = -1;
    AdjustSettingsFor(*d, {});
    EXPECT_EQ(d->priv.ticket.optionsCopy, 0x101u);
}

// The record is adjusted twice with different inputs, so values left by the first pass must be
// overwritten as well as set.
TEST(AdjustSettings, FitReverseAndScale) {
    auto d = Plain();
    d->priv.scalingMode = 1;
    d->priv.documentPaper = 5;
    d->priv.outputPaper = 9;
    d->priv.scalePercent = 60;
    d->priv.printEffects = 0x02;
    AdjustSettingsFor(*d, {});
    // This refers to the live ticket and is not a snapshot; after the next adjustment it would
    // show the new values.
    const JobTicket& t = d->priv.ticket;
    EXPECT_EQ(t.fitDocumentPaper, 5);
    EXPECT_EQ(t.fitOutputPaper, 9);
    EXPECT_EQ(t.scaleCopy, 60u);
    EXPECT_EQ(t.reverseOrder, 1u);
    EXPECT_EQ(t.rotation, 180u);
    // Mode 2 does not carry the paper pair: both codes go back to -1, although documentPaper and
    // outputPaper still hold 5 and 9. Effect bit 0x01 in place of 0x02 likewise takes the reverse
    // order and the 180 degree rotation back to 0.
    d->priv.scalingMode = 2;
    d->priv.printEffects = 0x01;
    AdjustSettingsFor(*d, {});
    EXPECT_EQ(d->priv.ticket.fitDocumentPaper, -1);
    EXPECT_EQ(d->priv.ticket.fitOutputPaper, -1);
    EXPECT_EQ(d->priv.ticket.reverseOrder, 0u);
    EXPECT_EQ(d->priv.ticket.rotation, 0u);
}

// Position 0 means no staple, and A4 and paper 34 give 1 whatever the layout. For paper 5 the
// position is 2 or 3: portrait with one page gives 2, and either landscape or two pages per sheet
// moves it to 3. Both together cancel out and give 2 again. Orientation 7 behaves like landscape,
// so only the value 1 counts as portrait.
TEST(AdjustSettings, StaplePosition) {
    struct Case {
        BYTE staple;
        SHORT paper;
        SHORT orientation;
        SHORT pages;
        BYTE expected;
    } cases[] = {
        {0, 5, 1, 1, 0}, {1, kPaperA4, 2, 1, 1}, {1, 34, 1, 2, 1}, {1, 5, 1, 1, 2},
        {1, 5, 1, 2, 3}, {1, 5, 2, 1, 3},        {1, 5, 2, 2, 2},  {1, 5, 7, 2, 2},
    };
    for (const Case& c : cases) {
        auto d = Plain();
        d->priv.staple = c.staple;
        d->dm.dmPaperSize = c.paper;
        d->dm.dmOrientation = c.orientation;
        d->priv.pagesPerSheet = c.pages;
        AdjustSettingsFor(*d, {});
        // BYTE is a character type, so without the cast a failure message would print a raw
        // character instead of the number.
        EXPECT_EQ(d->priv.ticket.staplePosition, c.expected)
            << int(c.staple) << " " << c.paper << " " << c.orientation << " " << c.pages;
    }
}

// The sorter is on, with mode -1, when collating to destination -2 with mailbox bins present. A
// nonzero protect value keeps just the bins below it: 3 leaves 2 of the 5, and 1 leaves none,
// which turns the sorter off.
TEST(AdjustSettings, Sorter) {
    struct Case {
        BYTE storage;
        BYTE bins;
        SHORT destination;
        SHORT protect;
        BYTE collateCopy;
        SHORT mode;
        BYTE sorterBins;
    } cases[] = {
        {0, 5, -2, 0, 1, -1, 5}, {0, 5, -2, 3, 1, -1, 2}, {0, 5, -2, 1, 1, 0, 0},
        {0, 5, -1, 0, 1, 0, 0},  {0, 0, -2, 0, 1, 0, 0},  {0, 5, -2, 0, 0, 0, 0},
        {1, 5, -2, 0, 1, 9, 9},  // storage installed: left as it was
    };
    for (const Case& c : cases) {
        auto d = Plain();
        // Seeded with a value that the adjustment does not produce in these rows, so "set to 0"
        // can be told from "not touched".
        d->priv.ticket.sorterMode = 9;
        d->priv.ticket.sorterBins = 9;
        d->priv.storageFlags = c.storage;
        d->priv.mailboxBins = c.bins;
        d->priv.outputDestination = c.destination;
        d->priv.mailboxProtect = c.protect;
        d->priv.collateCopy = c.collateCopy;
        AdjustSettingsFor(*d, {});
        EXPECT_EQ(d->priv.ticket.sorterMode, c.mode);
        EXPECT_EQ(d->priv.ticket.sorterBins, c.sorterBins);
        // The remaining sorter fields are checked just for rows that turn the sorter on; their
        // values in the other rows are not fixed by this test.
        if (c.mode == -1) {
            EXPECT_EQ(d->priv.ticket.sorterOn, 1);
            EXPECT_EQ(d->priv.ticket.sorterFlags & 1, 1);
        }
    }
}

// Bit 0x0100 asks for duplex and bit 0x0200 marks the duplex unit. With the unit, the copy loses
// both bits (0x0302 becomes 0x0002) and no program is needed. A user size makes the unit unusable,
// so just 0x0200 is dropped and the result 0x0102 equals manual duplex. Secure print clears the
// copy to 0 yet still names the program.
TEST(AdjustSettings, DuplexCopy) {
    struct Case {
        WORD flags;
        SHORT paper;
        WORD jobSpooling;
        DWORD fields;
        WORD copy;
        bool spooler;
        SHORT dmDuplex;
    } cases[] = {
        {0x0102, kPaperA4, 0, DM_DUPLEX, 0x0102, true, 2},       // manual duplex
        {0x0102, kPaperA4, 0, 0, 0x0102, true, 1},               // manual, no duplex field
        {0x0302, kPaperA4, 0, DM_DUPLEX, 0x0002, false, 2},      // duplex unit
        {0x0302, kPaperUser, 0, DM_DUPLEX, 0x0102, true, 2},     // unit with a user size
        {0x0002, kPaperA4, 0, DM_DUPLEX, 0x0002, false, 1},      // duplex off
        {0x0102, kPaperA4, 0x0101, DM_DUPLEX, 0x0000, true, 2},  // secure print
        {0x0302, kPaperUser, 0x0102, DM_DUPLEX, 0x0000, true, 2},
    };
    for (const Case& c : cases) {
        auto d = Plain();
        d->priv.specialFlags = 0x04;  // job spooling alone does not need the program
        d->priv.duplexFlags = c.flags;
        d->dm.dmPaperSize = c.paper;
        d->dm.dmFields = c.fields;
        // Starts as 2 in each row, so an expected 1 means the adjustment reset it: either duplex
        // is off or DM_DUPLEX is missing from dmFields.
        d->dm.dmDuplex = 2;
        d->priv.jobSpooling = c.jobSpooling;
        AdjustSettingsFor(*d, {});
        EXPECT_EQ(d->priv.ticket.duplexFlagsCopy, c.copy) << std::hex << c.flags;
        EXPECT_EQ(SpoolerNamed(*d), c.spooler) << std::hex << c.flags;
        EXPECT_EQ(d->dm.dmDuplex, c.dmDuplex) << std::hex << c.flags;
    }
}

// Page counts 0 and 1 both become layout 1 and need no program. Other counts pass through
// unchanged, negative ones included, and do need it.
TEST(AdjustSettings, LayoutAndBinding) {
    struct Case {
        SHORT pages;
        LONG layout;
        bool spooler;
    } cases[] = {{1, 1, false}, {0, 1, false}, {2, 2, true}, {16, 16, true}, {-4, -4, true}};
    for (const Case& c : cases) {
        auto d = Plain();
        // A stale value, so the rows expecting 1 show that the layout is written even when nothing
        // is combined.
        d->priv.ticket.layoutMode = 9;
        d->priv.pagesPerSheet = c.pages;
        AdjustSettingsFor(*d, {});
        EXPECT_EQ(d->priv.ticket.layoutMode, c.layout);
        EXPECT_EQ(SpoolerNamed(*d), c.spooler);
    }
    auto d = Plain();
    // The offset alone is not enough: it reaches the ticket once bit 0x02 of bindingFlags is set,
    // and until then the copy is 0.
    d->priv.bindingOffset = 120;
    AdjustSettingsFor(*d, {});
    EXPECT_EQ(d->priv.ticket.bindingOffsetCopy, 0);
    d->priv.bindingFlags = 0x02;
    AdjustSettingsFor(*d, {});
    EXPECT_EQ(d->priv.ticket.bindingOffsetCopy, 120);
}

// A nonzero collateField makes dmCollate decide; otherwise the ticket's own earlier collate value
// stands. Collating hands the copies to the spooler program. So does a printer without bit 0x8000,
// here with three copies, or with a single copy when the word processor flag is set.
TEST(AdjustSettings, CollationAndCopies) {
    struct Case {
        DWORD collateField;
        SHORT dmCollate;
        BYTE ticketCollate;
        WORD caps;
        SHORT copies;
        bool opus;
        BYTE collate;
        BYTE spoolerCopies;
        bool spooler;
    } cases[] = {
        {1, 1, 0, 0x8000, 1, false, 1, 1, true}, {1, 0, 1, 0x8000, 1, false, 0, 0, false},
        {0, 1, 1, 0x8000, 1, false, 1, 1, true}, {0, 1, 0, 0x8000, 1, false, 0, 0, false},
        {0, 0, 0, 0x0000, 3, false, 0, 1, true},  // no hardware copies
        {0, 0, 0, 0x0000, 1, true, 0, 1, true},   // word processor, one copy
        {0, 0, 0, 0x8000, 1, true, 0, 0, false},
    };
    for (const Case& c : cases) {
        auto d = Plain();
        d->priv.collateField = c.collateField;
        d->dm.dmCollate = c.dmCollate;
        d->priv.ticket.collate = c.ticketCollate;
        d->priv.printerCaps = c.caps;
        d->dm.dmCopies = c.copies;
        ActiveApplication app;
        app.opusApp = c.opus;
        AdjustSettingsFor(*d, app);
        EXPECT_EQ(d->priv.ticket.collate, c.collate);
        EXPECT_EQ(d->priv.ticket.spoolerCopies, c.spoolerCopies);
        EXPECT_EQ(SpoolerNamed(*d), c.spooler);
    }
}

// Each of the first four records has one reason of its own, so a failure points to that reason.
TEST(AdjustSettings, OtherReasonsForTheSpoolerProgram) {
    auto watermark = Plain();
    watermark->priv.ticket.watermark.flags = kWatermarkOn;
    auto stamp = Plain();
    stamp->priv.dateTimeFlags = 0x86;
    auto needs = Plain();
    needs->priv.ticket.needsSpooler = 1;
    auto reprint = Plain();
    reprint->priv.jobSpooling = 0x0103;
    // The loop takes plain pointers because an initializer list would have to copy the unique_ptr
    // objects; ownership stays with the locals, which are read again below.
    for (auto* d : {watermark.get(), stamp.get(), needs.get(), reprint.get()}) {
        AdjustSettingsFor(*d, {});
        EXPECT_TRUE(SpoolerNamed(*d));
    }
    EXPECT_EQ(stamp->priv.ticket.dateTimeFlagsCopy, 0x86u);
    auto reprintSystemName = Plain();
    reprintSystemName->priv.jobSpooling = 0x0103;
    // Bit 0x04 removes job spooling as a reason, which is why tests about other reasons set it
    // beforehand.
    reprintSystemName->priv.specialFlags = 0x04;
    AdjustSettingsFor(*reprintSystemName, {});
    EXPECT_FALSE(SpoolerNamed(*reprintSystemName));
    auto lastJob = Plain();
    lastJob->priv.jobSpooling = 0x0100;
    AdjustSettingsFor(*lastJob, {});
    EXPECT_FALSE(SpoolerNamed(*lastJob));
}

TEST(AdjustSettings, FlwAppFlag) {
    auto d = Plain();
    ActiveApplication app;
    app.flwApp = true;
    AdjustSettingsFor(*d, app);
    EXPECT_EQ(d->priv.ticket.appFlags & 1, 1);
    // A second run without the application must clear the bit, since the same record can be
    // adjusted for different applications.
    AdjustSettingsFor(*d, {});
    EXPECT_EQ(d->priv.ticket.appFlags & 1, 0);
}

// Storage bit 0x01 lets the printer collate: bit 0x80 is added, the printer gets all 4 copies and
// the spooler none. A watermark that starts at the second copy makes the copies differ, so they
// return to the spooler. Without bit 0x01 a leftover 0x80 is cleared. Secure print leaves 0x80
// unset but still gives the printer its 4 copies.
TEST(AdjustSettings, PrinterSideCollation) {
    struct Case {
        BYTE storage;
        DWORD collateField;
        DWORD pageFlags;
        WORD jobSpooling;
        BYTE storageAfter;
        BYTE spoolerCopies;
        WORD printerCopies;
    } cases[] = {
        {0x01, 1, 0, 0, 0x81, 0, 4},
        {0x01, 1, kWatermarkFromSecondCopy, 0, 0x01, 1, 0},
        {0x81, 0, 0, 0, 0x81, 0, 0},  // not collating: left as it was
        {0x80, 1, 0, 0, 0x00, 1, 0},
        {0x01, 1, 0, 0x0101, 0x01, 0, 4},  // secure print: no printer-side collation
    };
    for (const Case& c : cases) {
        auto d = Plain();
        d->priv.specialFlags = 0x04;
        d->priv.storageFlags = c.storage;
        d->priv.collateField = c.collateField;
        // Set in each row, so collateField alone decides: where it is 0, the ticket's zero collate
        // value applies.
        d->dm.dmCollate = 1;
        d->dm.dmCopies = 4;
        d->priv.ticket.watermark.pageFlags = c.pageFlags;
        d->priv.jobSpooling = c.jobSpooling;
        AdjustSettingsFor(*d, {});
        EXPECT_EQ(d->priv.storageFlags, c.storageAfter) << int(c.storage);
        EXPECT_EQ(d->priv.ticket.spoolerCopies, c.spoolerCopies) << int(c.storage);
        EXPECT_EQ(d->priv.printerCopies, c.printerCopies) << int(c.storage);
    }
}

}  // namespace
