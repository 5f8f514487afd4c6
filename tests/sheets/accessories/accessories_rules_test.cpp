// The Accessories page's rules on the settings: which options go together, the tray
// records they give, the memory steps and the lines of the paper-source list.
#include <gtest/gtest.h>

#include <initializer_list>

#include "platform/profile.h"
#include "resource_ids.h"
#include "sheets/accessories/accessories_rules.h"
#include "sheets/common/mark_accessories.h"
#include "temp_root.h"

namespace {

using namespace sheets;
using settings::DriverDevmode;
using settings::PrivateDevmode;
using settings::TrayRecord;

// A record holds the paper code and the tray ID. -1 means installed but unknown, -2 not installed.
constexpr TrayRecord kIn{-1, -1};
constexpr TrayRecord kOut{-2, -2};

// Gives a starting state that does not yet match the installed bits: only Tray 1 (record 0) and
// the MP tray (record 11) are in. A test that needs matching trays has to run the rule that
// derives them.
PrivateDevmode Model(int family, WORD installed) {
    PrivateDevmode p{};
    // The family must fit in the two low bits, below those of 0x1C; a larger value would run into
    // the other model flags.
    p.modelFlags = static_cast<BYTE>(0x1C | family);
    p.installedOptions = installed;
    p.trays[0] = kIn;
    for (int i = 1; i < 11; ++i)
        p.trays[i] = kOut;
    // The MP tray has a paper but no tray ID, hence -1 beside -2.
    p.trays[11] = {-1, -2};
    return p;
}

// Which of the records 1-11 are installed, as a string of 0 and 1.
std::string Installed(const PrivateDevmode& p) {
    // Record 0 is left out, so the first character stands for record 1: "00011100001" means
    // records 4 to 6 and 11. Only the paper code is looked at.
    std::string s;
    for (int i = 1; i < 12; ++i)
        s += p.trays[i].paperCode == -2 ? '0' : '1';
    return s;
}

TEST(AccessoriesRules, LowerTraysCountFromTheTopOnFamilyOne) {
    // On family 1 only the number of lower trays counts: 0x0005 has two and becomes 0x0003, the
    // single 0x0004 becomes 0x0001. Bits above them stay, as 0x1007 shows, and the other families
    // keep their gaps.
    struct Case {
        int family;
        WORD in, out;
    } cases[] = {{1, 0x0005, 0x0003}, {1, 0x0004, 0x0001}, {1, 0x1007, 0x1007},
                 {1, 0x1000, 0x1000}, {2, 0x0005, 0x0005}, {0, 0x0004, 0x0004}};
    for (const Case& c : cases) {
        PrivateDevmode p = Model(c.family, c.in);
        CountLowerTraysFromTop(p);
        EXPECT_EQ(p.installedOptions, c.out) << c.family << " " << c.in;
    }
}

TEST(AccessoriesRules, AvailableOptionsFollowTheFamilyRules) {
    // The result starts from 0x77F7, loses the installed bits and those they exclude, and is cut
    // to the allowed mask. For 0x0010 on family 1 the lower trays (0x0007) and all feeders
    // (0x00F0) go, which leaves 0x7700.
    struct Case {
        const char* what;
        int family;
        WORD installed, allowed, available;
    } cases[] = {
        {"nothing installed: all but bits 3, 11, 15", 1, 0, 0xFFFF, 0x77F7},
        {"a tower feeder removes the lower trays and the other feeders", 1, 0x0010, 0xFFFF, 0x7700},
        {"a lower tray removes the tower feeders", 1, 0x0001, 0xFFFF, 0x7706},
        {"feeders outside the support mask are never offered", 1, 0, 0xFF0F, 0x7707},
        {"one mailbox unit removes the other", 1, 0x2000, 0xFFFF, 0x17F7},
        {"SK-6G removes SK-XT", 1, 0x0100, 0xFFFF, 0x72F7},
        {"family 2: a lower tray removes the others", 2, 0x0002, 0xFFFF, 0x77F0},
        {"family 2: one finisher removes the other", 2, 0x0020, 0xFFFF, 0x7797},
        {"family 0 has no exclusions", 0, 0x0101, 0xFFFF, 0x76F6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AvailableOptions(Model(c.family, c.installed), c.allowed), c.available) << c.what;
}

TEST(AccessoriesRules, TowerFeederRuleSetsItsTraysAndSources) {
    // One structure serves the whole test: TowerFeederMask returns the mask of allowed options and
    // also changes the trays and sources in place, so each call starts from what the last one
    // left.
    DriverDevmode s{};
    s.priv = Model(1, 0x0010);
    s.priv.firstPageSource = 266;  // beyond the three trays of RW515/33
    s.priv.otherPagesSource = 265;
    s.dm.dmDefaultSource = 266;
    // Support bit 0 admits option bit 4, so of the feeder bits 0x00F0 only 0x0010 stays in the
    // mask.
    EXPECT_EQ(TowerFeederMask(s, 0x1), 0xFF1F);
    EXPECT_EQ(Installed(s.priv), "00011100001");
    // Source 266 has no tray behind it any more and falls back to 7, in the private settings and
    // in dmDefaultSource alike; 265 is the third tray of the feeder and stays.
    EXPECT_EQ(s.priv.firstPageSource, 7);
    EXPECT_EQ(s.dm.dmDefaultSource, 7);
    EXPECT_EQ(s.priv.otherPagesSource, 265);

    // Without support the feeder gives no trays, and every tower source goes.
    EXPECT_EQ(TowerFeederMask(s, 0), 0xFF0F);
    EXPECT_EQ(Installed(s.priv), "00000000001");
    // This source outlived the first call; with no tower trays left it falls back to 7 as well.
    EXPECT_EQ(s.priv.otherPagesSource, 7);

    // Other families keep everything.
    s.priv = Model(2, 0x00F0);
    EXPECT_EQ(TowerFeederMask(s, 0), 0xFFFF);
}

TEST(AccessoriesRules, TraysFollowTheInstalledBits) {
    // On family 1, 0x0013 gives records 1 and 2 for the lower trays, 4 to 6 for the feeder and 11
    // for the MP tray. Bit 7 fills all seven tower records, 4 to 10. Family 2 reads the bits
    // differently: bit 1 gives records 2 and 3, and record 11 comes only with bit 3.
    struct Case {
        int family;
        WORD installed;
        const char* records;  // records 1-11
    } cases[] = {
        {1, 0x0013, "11011100001"}, {1, 0x0080, "00011111111"}, {1, 0x0060, "00011110001"},
        {2, 0x0002, "01100000000"}, {2, 0x0005, "01000000000"}, {2, 0x0008, "00000000001"},
        {2, 0x0000, "00000000000"}, {0, 0x0001, "10000000001"}, {0, 0x0000, "00000000001"},
    };
    for (const Case& c : cases) {
        PrivateDevmode p = Model(c.family, c.installed);
        // Family 2 starts without the MP tray, so the 1 that 0x0008 gives in the last place is the
        // work of DeriveTrays.
        if (c.family == 2) p.trays[11] = kOut;
        DeriveTrays(p);
        EXPECT_EQ(Installed(p), c.records) << c.family << " " << c.installed;
    }
    // An installed tray keeps its paper and ID; a newly installed one knows neither.
    PrivateDevmode p = Model(1, 0x0003);
    // Record 1 has a known paper and ID before the call, while record 2 is still out although its
    // bit is set; the checks below follow both.
    p.trays[1] = {9, 2};
    DeriveTrays(p);
    EXPECT_EQ(p.trays[1].paperCode, 9);
    EXPECT_EQ(p.trays[1].trayId, 2);
    EXPECT_EQ(p.trays[2].paperCode, -1);
    EXPECT_EQ(p.trays[2].trayId, -1);
}

TEST(AccessoriesRules, MemorySteps) {
    // A size between two steps goes to the nearest step in the direction asked: 50 gives 64 or 48.
    // Stepping up from 256 stays there, yet 300 comes down to 272 on an up step. 0 goes up to 16,
    // the lowest step.
    struct Case {
        WORD from;
        bool up;
        WORD to;
    } cases[] = {{16, true, 24},    {192, true, 256}, {256, true, 256}, {16, false, 16},
                 {24, false, 16},   {50, true, 64},   {50, false, 48},  {300, true, 272},
                 {300, false, 256}, {0, true, 16},    {272, false, 256}};
    for (const Case& c : cases)
        EXPECT_EQ(MemoryStep(c.from, c.up), c.to) << c.from << (c.up ? " up" : " down");
}

// Serves TrayLine as its source of strings, so the lines can be checked without loading resources.
// The formats pad the number to two places, which is where the space in "Tray 2" comes from.
std::u16string Texts(UINT id) {
    switch (id) {
        case ids::IDS_TRAY_FORMAT:
            return u"Tray%2d";
        case ids::IDS_TOWER_FEED_FORMAT:
            return u"TowerFeed%2d";
        case ids::IDS_NAME_MP_TRAY:
            return u"MP Tray";
        case ids::IDS_UNKNOWN:
            return u"unknown";
        case ids::IDS_NAME_UNDEFINED:
            return u"undefined";
        case ids::IDS_NAME_USER_DEFINED_DIALOG:
            return u"User Defined...";
        case ids::IDS_A4_LETTER:
            return u"A4/Letter";
        case ids::IDS_NAME_A4:
            return u"A4";
        case ids::IDS_NAME_LETTER:
            return u"Letter";
        case ids::IDS_NAME_LETTER_LONG_EDGE:
            return u"Letter Long Edge";
        case ids::IDS_NAME_TRAY2:
            return u"Tray2";
    }
    return u"%d%d";  // a format in an unexpected place is shown as text
}

TEST(AccessoriesRules, SourceLinesShowPaperAndTrayIdByFamily) {
    // Tray numbers are the index plus one, tower numbers the index minus three, so record 4 is
    // TowerFeed 1. Only family 1 shows IDs: -1 reads "unknown", -2 gives four blanks. Paper 1 is
    // named differently on family 2, and an unknown code such as 4242 leaves its column empty.
    struct Case {
        int family, index;
        TrayRecord tray;
        const char16_t* line;
    } cases[] = {
        {1, 1, {9, 3}, u"Tray 2\tA4\t3"},
        {0, 1, {9, 3}, u"Tray 2\tA4\t    "},
        {2, 0, {1, 3}, u"Tray 1\tLetter Long Edge\t    "},
        {1, 0, {1, -1}, u"Tray 1\tLetter\tunknown"},
        {1, 0, {-1, -2}, u"Tray 1\tundefined\t    "},
        {1, 11, {256, -2}, u"MP Tray\tUser Defined...\t    "},
        {1, 4, {2048, 1}, u"TowerFeed 1\tA4/Letter\t1"},
        {1, 10, {4242, 4}, u"TowerFeed 7\t\t4"},
    };
    for (const Case& c : cases) {
        PrivateDevmode p = Model(c.family, 0);
        p.trays[c.index] = c.tray;
        EXPECT_EQ(TrayLine(p, c.index, Texts), c.line) << c.family << " " << c.index;
    }
}

TEST(AccessoriesRules, OptionNamesFromTheRecords) {
    // Joins the two steps behind a list entry: the built-in record for the bit and the list, then
    // the text made from it and the loaded string.
    auto text = [](int bit, OptionList list, const std::u16string& loaded) {
        return OptionRecordText(BuiltInOptionName(bit, list), loaded);
    };
    EXPECT_EQ(text(0, OptionList::Available, u""), u"GS-6000");
    EXPECT_EQ(text(1, OptionList::Installed, u"Tray3"), u"GS-6000 (Tray3)");
    EXPECT_EQ(text(13, OptionList::Available, u"5 bin"), u"QV-6000 (5 bin)");
    EXPECT_EQ(text(12, OptionList::Installed, u""), u"PD-6000");
    // Bit 3 has no name of its own, so a visible placeholder comes back instead of an empty line.
    EXPECT_EQ(text(3, OptionList::Available, u""), u"???");
    // A string that does not load leaves the name as it is.
    EXPECT_EQ(text(14, OptionList::Installed, u""), u"QV-6000 ");
    // A named string after a name without the trailing space replaces it.
    EXPECT_EQ(OptionRecordText(OptionNameRecord{u"X", 5}, u"Other"), u"Other");
}

// The tests write a real profile file, so they need the temporary root.
class AccessoriesFiles : public testing_support::TempRootTest {};

TEST_F(AccessoriesFiles, OptionCodeFileNamesABitByItsMask) {
    // The name is the key without its last underscore part, found by the mask in the value: 0x0010
    // is bit 4, so Feeder_1 gives Feeder. The section does not matter to the caller, who passes
    // only the file and the bit.
    WritePrivateProfileStringW(u"INTRAY", u"Feeder_1", u"0x0010", u"cop_7350.ini");
    WritePrivateProfileStringW(u"OUTTRAY", u"QV-6100_5", u"0x2000", u"cop_7350.ini");
    WritePrivateProfileStringW(u"DX", u"Both", u"0X1000", u"cop_7350.ini");
    EXPECT_EQ(OptionCodeName(u"cop_7350.ini", 13), u"QV-6100");
    EXPECT_EQ(OptionCodeName(u"cop_7350.ini", 4), u"Feeder");
    EXPECT_EQ(OptionCodeName(u"cop_7350.ini", 12), u"");  // not exactly 0xHHHH
    EXPECT_EQ(OptionCodeName(u"cop_7350.ini", 0), u"");
}

TEST(AccessoriesRules, MarkingRaisesTheOtherPagesRefreshBits) {
    DriverDevmode s{};
    s.priv = Model(1, 0x2200);  // CF and the 5-bin mailbox
    s.priv.otherPagesSource = 2;
    s.dm.dmDefaultSource = 2;
    // Request bits and refresh bits are numbered differently, so they must not be copied across:
    // the request 0x04 further down raises 0x08.
    MarkAccessoriesChanged(s, 0x01 | 0x02 | 0x08);
    EXPECT_EQ(s.priv.storageFlags & settings::kCollateCapable, settings::kCollateCapable);
    EXPECT_EQ(s.priv.otherPagesSource, 7);
    EXPECT_EQ(s.dm.dmDefaultSource, 7);
    // The bin count comes from the installed unit; bit 13 is the one with 5 bins.
    EXPECT_EQ(s.priv.mailboxBins, 5);
    EXPECT_EQ(s.priv.pendingRefresh, 0x01 | 0x04 | 0x02);
    s.priv.installedOptions = 0;
    // Cleared by hand so that the last check sees only what the second call raises.
    s.priv.pendingRefresh = 0;
    MarkAccessoriesChanged(s, 0x04);
    // The collate flag set through CF is taken back once no storage option is installed, so it
    // follows the options in both directions.
    EXPECT_EQ(s.priv.storageFlags & settings::kCollateCapable, 0);
    EXPECT_EQ(s.priv.pendingRefresh, 0x08);
}

}  // namespace
