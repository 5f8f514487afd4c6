// The Device Options rules as functions: the function list, the sleep range, the
// page-protection memory needs, density texts, TrueType choices and the Default.
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "platform/controls.h"
#include "settings/driver_devmode.h"
#include "sheets/device_options/device_rules.h"

namespace {

using namespace sheets::device;
using settings::DescriptionFacts;
using settings::PrivateDevmode;

// The first ten numbers are the functions listed by default, which is why the tests pass a count
// of 10. Of the five behind them, 12 and 16 are shown below to have no list text.
constexpr WORD kBuiltInOrder[15] = {0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

// ListedItems takes the configured order, how many of its entries to read, the language code and
// the hidden-item bits. It keeps the configured order and appends the service entries behind it.
TEST(DeviceFunctionList, ConfiguredOrderLanguageAndServiceEntries) {
    const WORD configured[] = {2, 0, 9};
    EXPECT_EQ(ListedItems(configured, 3, 9, 0), (std::vector<int>{2, 0, 9}));
    EXPECT_EQ(ListedItems(kBuiltInOrder, 10, 9, 0),
              (std::vector<int>{0, 1, 2, 3, 4, 7, 8, 9, 10, 11}));
    // Japanese settings never list TrueType Mode.
    EXPECT_EQ(ListedItems(kBuiltInOrder, 10, 11, 0),
              (std::vector<int>{0, 1, 2, 3, 4, 7, 8, 9, 10}));
    // Numbers without a list text are skipped; the count bounds the order.
    const WORD unlisted[] = {5, 6, 12, 3, 16, 1};
    EXPECT_EQ(ListedItems(unlisted, 6, 9, 0), (std::vector<int>{3, 1}));
    // The count limits the entries read, not the entries listed: of the first four, 5, 6, 12 and
    // 3, only 3 has a text.
    EXPECT_EQ(ListedItems(unlisted, 4, 9, 0), (std::vector<int>{3}));
    // The stored service entries follow: MP Default, the three service items, Transfer Voltage.
    EXPECT_EQ(ListedItems(configured, 3, 9, 0x0F),
              (std::vector<int>{2, 0, 9, 260, 256, 257, 258, 259}));
    // Bit 0x02 alone brings 259, Transfer Voltage. Bit 0x04 belongs to Density, 255, which the
    // 0x0F case above does not append.
    EXPECT_EQ(ListedItems(configured, 3, 9, 0x02), (std::vector<int>{2, 0, 9, 259}));
}

TEST(DeviceFunctionList, GesturesInsertBeforeLargerNumbersAndRemove) {
    // The bits are 0x01 for 256 to 258, 0x02 for 259, 0x04 for 255 and 0x08 for 260. The function
    // adds what the bits ask for and the list lacks, and removes service entries whose bit is
    // clear.
    const std::vector<int> plain{0, 1, 2, 9};
    // Shift: the three service entries come before Transfer Voltage and MP Default.
    EXPECT_EQ(EntriesForHiddenItems({0, 1, 260, 259}, 0x0B),
              (std::vector<int>{0, 1, 256, 257, 258, 260, 259}));
    // 259 is already listed, so only the three missing entries are inserted. Existing entries are
    // never re-sorted, as the 260 before 259 in the case above shows.
    EXPECT_EQ(EntriesForHiddenItems({0, 1, 259}, 0x03),
              (std::vector<int>{0, 1, 256, 257, 258, 259}));
    EXPECT_EQ(EntriesForHiddenItems(plain, 0x01), (std::vector<int>{0, 1, 2, 9, 256, 257, 258}));
    // A second gesture removes them again.
    EXPECT_EQ(EntriesForHiddenItems({0, 1, 2, 9, 256, 257, 258}, 0x00), plain);
    // Density (255) goes before the first entry numbered 255 or more; MP Default last.
    EXPECT_EQ(EntriesForHiddenItems({0, 9, 256, 257, 258}, 0x05),
              (std::vector<int>{0, 9, 255, 256, 257, 258}));
    EXPECT_EQ(EntriesForHiddenItems({0, 9, 256, 257, 258}, 0x09),
              (std::vector<int>{0, 9, 256, 257, 258, 260}));
    // Removal works by number and not by position: 255 goes from the middle of the list and 9
    // moves up.
    EXPECT_EQ(EntriesForHiddenItems({0, 255, 9, 260}, 0x00), (std::vector<int>{0, 9}));
    // Nothing to do: the same list.
    EXPECT_EQ(EntriesForHiddenItems({0, 256, 257, 258}, 0x01),
              (std::vector<int>{0, 256, 257, 258}));
}

TEST(SleepRange, NumbersOfTheListAndTheBounds) {
    // The first three numbers are minimum, maximum and standard, the last being the default sleep
    // time.
    const SleepRange range = ReadSleepRange("1,240,5,1");
    EXPECT_EQ(range.minimum, 1);
    EXPECT_EQ(range.maximum, 240);
    EXPECT_EQ(range.standard, 5);
    // A time outside the range moves to the nearer bound, so 300 gives 240 and 0 gives 1, while 17
    // is kept.
    EXPECT_EQ(WithinSleepRange(300, range), 240);
    EXPECT_EQ(WithinSleepRange(0, range), 1);
    EXPECT_EQ(WithinSleepRange(17, range), 17);
    // A space separates the numbers just as a comma does.
    const SleepRange spaced = ReadSleepRange("5 60 15 0");
    EXPECT_EQ(spaced.minimum, 5);
    EXPECT_EQ(spaced.maximum, 60);
    EXPECT_EQ(spaced.standard, 15);
    // Missing, too long or without a separator: every number reads 1.
    for (const char* bad :
         {static_cast<const char*>(nullptr), "", "15", "1,240,5,1,1,1,1,1,1,1,1,1,1,1,1"}) {
        // "15" is a valid number but still reads as 1, because without a separator the text is not
        // taken as a list. Minimum and maximum both being 1 leaves a single possible time.
        const SleepRange r = ReadSleepRange(bad);
        EXPECT_EQ(r.minimum, 1) << (bad ? bad : "null");
        EXPECT_EQ(r.maximum, 1);
        EXPECT_EQ(r.standard, 1);
    }
}

// More memory unlocks higher values, and the need grows with the resolution: value 4 fits with 6
// MB at 300 dpi, 10 MB at 600 and 24 MB at 1200. Values 0, 1 and 256 fit in each case here.
TEST(PageProtection, MemoryNeedsByResolution) {
    struct Case {
        int memory;
        int dpi;
        std::vector<long> listed;
    };
    const Case cases[] = {
        {8, 600, {0, 1, 2, 3, 256}},     {8, 1200, {0, 1, 256}},
        {20, 1200, {0, 1, 2, 3, 256}},   {24, 1200, {0, 1, 2, 3, 4, 256}},
        {10, 600, {0, 1, 2, 3, 4, 256}}, {3, 300, {0, 1, 256}},
        {4, 300, {0, 1, 2, 3, 256}},     {6, 300, {0, 1, 2, 3, 4, 256}},
    };
    for (const Case& c : cases) {
        std::vector<long> listed;
        // 5 and 255 appear in no expected list, so they check that other values are turned down.
        // The values run upwards, so the result compares without sorting.
        for (long value : {0L, 1L, 2L, 3L, 4L, 5L, 255L, 256L})
            if (PageProtectFits(value, c.memory, c.dpi)) listed.push_back(value);
        EXPECT_EQ(listed, c.listed) << c.memory << " MB at " << c.dpi;
    }
}

TEST(Density, TextsAndScrolling) {
    // The second argument asks for a plus sign, which only positive values get: 0 stays "0" and -2
    // keeps its own sign.
    EXPECT_EQ(DensityText(1, true), u"+1");
    EXPECT_EQ(DensityText(1, false), u"1");
    EXPECT_EQ(DensityText(0, true), u"0");
    EXPECT_EQ(DensityText(-2, true), u"-2");
    struct Case {
        int density;
        int code;
        int thumb;
        int moved;
    };
    // A page step moves by 1 like a line step, and the result stays within -2 to 2, so a thumb at
    // 7 gives 2. The thumb value counts only for the two thumb codes; the end of scrolling keeps
    // the density.
    const Case cases[] = {{0, SB_LINERIGHT, 0, 1},  {0, SB_PAGERIGHT, 0, 1},
                          {2, SB_LINERIGHT, 0, 2},  {-2, SB_LINELEFT, 0, -2},
                          {1, SB_PAGELEFT, 0, 0},   {0, SB_THUMBPOSITION, -2, -2},
                          {0, SB_THUMBTRACK, 7, 2}, {1, SB_ENDSCROLL, 0, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(ScrolledDensity(c.density, c.code, c.thumb), c.moved)
            << c.density << " " << c.code;
}

TEST(TrueType, ChoicesOfferedAndFlags) {
    // Bit 0x4000 alone hides the choices, but together with 0x8000 they are shown again.
    // Downloading as TrueType is then still not offered, as 0xC000 shows two lines on.
    EXPECT_TRUE(TrueTypeChoicesShown(0));
    EXPECT_FALSE(TrueTypeChoicesShown(0x4000));
    EXPECT_TRUE(TrueTypeChoicesShown(0xC000));
    EXPECT_TRUE(DownloadAsTrueTypeOffered(0x8000));
    EXPECT_FALSE(DownloadAsTrueTypeOffered(0xC000));
    // These bits lie outside the two that hold the choice, 0x8000 and 0x10000, and must survive
    // each change. Both choice bits are cleared before the new one is set; printing as graphics is
    // neither of them.
    const DWORD other = 0x2080;
    EXPECT_EQ(WithTrueTypeChoice(other | 0x10000, TrueTypeChoice::DownloadAsTrueType),
              other | 0x8000);
    EXPECT_EQ(WithTrueTypeChoice(other | 0x8000, TrueTypeChoice::DownloadAsBitImage),
              other | 0x10000);
    EXPECT_EQ(WithTrueTypeChoice(other | 0x18000, TrueTypeChoice::PrintAsGraphics), other);
    EXPECT_EQ(TrueTypeChoiceOf(0x8000), TrueTypeChoice::DownloadAsTrueType);
    EXPECT_EQ(TrueTypeChoiceOf(0x10000), TrueTypeChoice::DownloadAsBitImage);
    EXPECT_EQ(TrueTypeChoiceOf(0x80), TrueTypeChoice::PrintAsGraphics);
}

TEST(DeviceDefault, ResetsTheFunctionsAndKeepsTheServiceFields) {
    // The fields to be reset start with values other than their defaults, so a field the reset
    // forgot would show.
    PrivateDevmode p{};
    p.quickPrintSetup = 0;
    p.sleepMode = 3;
    p.sleepTime = 99;
    p.macroFlags = 0x22;
    p.macroId = 77;
    p.macroPage = 9;
    p.macroName[0] = u'M';
    p.dateTimeFlags = 0x86;
    p.density = -2;
    p.densityDefault = 0;
    p.hrc = 3;
    p.pageProtect = 4;
    p.collateField = 1;
    p.bandingInfo = 2;
    p.specialFlags = 0x0F;
    p.specialFlags2 = 0x80;
    p.biasVolt = 3;
    p.hiddenItems = 0x0F;
    DescriptionFacts facts;
    facts.defaultSwitches = 0x25;
    facts.hrc = 1;
    facts.pageProtect = 2;
    facts.ttMode = 2;
    SleepRange range;
    // The default sleep time comes from the description's range, so 99 turns into 5 and not into a
    // fixed number.
    range.standard = 5;
    ResetDeviceFunctions(p, facts, range, true);
    EXPECT_EQ(p.quickPrintSetup, 1);
    EXPECT_EQ(p.sleepMode, 1);
    EXPECT_EQ(p.sleepTime, 5);
    EXPECT_EQ(p.statusMonitor, 3u);
    EXPECT_EQ(p.macroFlags, 0);
    EXPECT_EQ(p.macroId, 0u);
    EXPECT_EQ(p.macroPage, 1);
    EXPECT_EQ(p.macroName[0], 0);
    // The 0x80 bit of the earlier 0x86 goes, and 0x6 remains.
    EXPECT_EQ(p.dateTimeFlags, 6u);
    EXPECT_EQ(p.density, 0);
    EXPECT_EQ(p.densityDefault, 1u);
    EXPECT_EQ(p.hrc, 1);
    EXPECT_EQ(p.pageProtect, 2);
    // 0x10000 is the bit-image choice that ttMode 2 stands for. In the next test, where
    // defaultSwitches is 0, the 0x80 does not appear.
    EXPECT_EQ(p.privateFlags, 0x80u | 0x10000u);
    // From here to hiddenItems the checks expect the values set before the reset: these fields
    // must not be touched by Default.
    EXPECT_EQ(p.collateField, 1u);
    EXPECT_EQ(p.bandingInfo, 2);
    EXPECT_EQ(p.specialFlags, 0x0F);
    EXPECT_EQ(p.specialFlags2, 0x80);
    EXPECT_EQ(p.biasVolt, 3);
    EXPECT_EQ(p.hiddenItems, 0x0F);
    // Without the monitor program the monitor stays off.
    ResetDeviceFunctions(p, facts, range, false);
    EXPECT_EQ(p.statusMonitor, 0u);
}

TEST(DeviceDefault, TrueTypeFromTheFeatureElseFromThePrinterCaps) {
    struct Case {
        WORD ttMode;
        WORD caps;
        DWORD before;
        DWORD after;
    };
    // A ttMode of 0, 1 or 2 decides alone: TrueType, graphics or bit image. 0xFFFF means the
    // feature gives no answer and the caps decide: 0x0002 and 0x0004 clear both choice bits, even
    // beside 0x8000; 0x8000 alone adds its bit to the stored ones; caps of 0 leave the flags as
    // they were.
    const Case cases[] = {
        {0, 0, 0x10000, 0x8000},
        {2, 0, 0x8000, 0x10000},
        {1, 0, 0x18000, 0},
        {0xFFFF, 0x0002, 0x8000, 0},
        {0xFFFF, 0x8004, 0x10000, 0},
        {0xFFFF, 0x8000, 0x10000, 0x18000},
        {0xFFFF, 0x0000, 0x10000, 0x10000},
    };
    for (const Case& c : cases) {
        PrivateDevmode p{};
        p.privateFlags = c.before;
        p.printerCaps = c.caps;
        DescriptionFacts facts;
        // With the switches at 0 only the TrueType bits are left in the flags, so the whole value
        // can be compared.
        facts.defaultSwitches = 0;
        facts.ttMode = c.ttMode;
        ResetDeviceFunctions(p, facts, SleepRange{}, false);
        EXPECT_EQ(p.privateFlags, c.after) << c.ttMode << " " << c.caps;
    }
}

}  // namespace
