// Code tables, display names, conversions and the constraint resolution.
#include <gtest/gtest.h>

#include "description/display_names.h"
#include "description/queries.h"
#include "description_test_support.h"

namespace {

using namespace description;
using namespace description_test;

TEST(Queries, CodeTables) {
    EXPECT_EQ(PaperCode("A4"), 9);
    EXPECT_EQ(PaperCode("JL3"), 73);
    EXPECT_EQ(PaperCode("Tabloid"), 1);
    EXPECT_EQ(PaperCode("a4"), 1);
    EXPECT_EQ(BinCode("MPTray"), 258);
    EXPECT_EQ(BinCode("TrayID4"), 262);
    EXPECT_EQ(BinCode("Envelope"), 1);
}

TEST(Queries, DisplayNames) {
    EXPECT_EQ(PaperDisplayText("Oficio"), 4221u);
    EXPECT_EQ(PaperDisplayText("DLYOKO"), 4233u);
    EXPECT_EQ(PaperDisplayText("Tabloid"), 0u);
    EXPECT_EQ(PaperDisplayText("a4"), 0u);
    EXPECT_EQ(PaperCodeText(14), 4220u);
    EXPECT_EQ(PaperCodeText(999), 3064u);
    EXPECT_STREQ(PaperCodeName(263), "DL yoko");
    EXPECT_EQ(PaperCodeName(999), nullptr);
    EXPECT_EQ(OptionDisplayText("Tray"), 3048u);
    EXPECT_EQ(OptionDisplayText("Tower7"), 3060u);
    EXPECT_EQ(OptionDisplayText("HPGL2"), 40109u);
    EXPECT_EQ(OptionDisplayText("Dual"), 3062u);
    EXPECT_EQ(OptionDisplayText("tray"), 0u);
}

TEST(Queries, AbsentFeatures) {
    Block b = Parse("*NickName: \"bare\"\n");
    const PackedDescription* d = b.get();
    EXPECT_EQ(DefaultNumber(d, kTtMode), 0xFFFFu);
    EXPECT_EQ(DefaultNumber(d, kMediaType), 0u);
    EXPECT_EQ(DefaultBin(d), 7u);
    EXPECT_EQ(DefaultResolution(d), 300u);
    EXPECT_FALSE(DuplexHasOptions(d));
    EXPECT_EQ(DuplexInvocation(d, "None"), nullptr);
    EXPECT_EQ(OptionCount(d, nullptr), 0u);
    EXPECT_EQ(SleepModeValue(d, 0), 1);
    EXPECT_STREQ(DuplexOptionName(2), "DuplexNoTumble");
    EXPECT_STREQ(DuplexOptionName(1), "None");
}

TEST(Queries, NamesAndTranslations) {
    Block b = Parse("*PageSize A4/Letter: \"a\"\n*PageSize Letter/A4: \"l\"\n");
    const PackedDescription* d = b.get();
    long position = -2;
    const PackedOption* o = FindOptionByNameOrTranslation(d, Slot(d, kPageSize), "A4", &position);
    EXPECT_EQ(position, 1);
    EXPECT_EQ(Str(d, o->name), "Letter");
    EXPECT_EQ(OptionPosition(d, Slot(d, kPageSize), "A4"), 0);
    EXPECT_EQ(OptionPosition(d, Slot(d, kPageSize), "B5"), -1);
    EXPECT_EQ(FindOptionByNameOrTranslation(d, Slot(d, kPageSize), "B5", &position), nullptr);
    EXPECT_EQ(position, -1);
    EXPECT_EQ(OptionAt(d, Slot(d, kPageSize), 2), nullptr);
}

TEST(Queries, ConstraintWithoutOptionSparesNoneAndFalse) {
    Block b = Parse(
        "*OpenUI *Unit: Boolean\n*Unit True: \"\"\n*Unit False: \"\"\n*CloseUI: *Unit\n"
        "*Duplex None: \"\"\n*Duplex DuplexTumble: \"\"\n"
        "*UIConstraints: *Unit *Duplex DuplexTumble\n");
    const PackedDescription* d = b.get();
    // Unit is document feature 0, Duplex 1.
    EXPECT_TRUE(ConstraintHolds(d, 0, 0, 1, 1));
    EXPECT_FALSE(ConstraintHolds(d, 0, 1, 1, 1));
    EXPECT_TRUE(ConstraintHolds(d, 0, 7, 1, 1));   // an option that does not exist
    EXPECT_FALSE(ConstraintHolds(d, 1, 1, 0, 0));  // only the written direction
}

TEST(Queries, InstallableConflictMovesTheOtherFeature) {
    Block b = Parse(
        "*OpenGroup: InstallableOptions\n"
        "*OpenUI *A: PickOne\n*DefaultA: X\n*A X: \"\"\n*CloseUI: *A\n"
        "*OpenUI *B: PickOne\n*DefaultB: P\n*B P: \"\"\n*B Q: \"\"\n*CloseUI: *B\n"
        "*CloseGroup: InstallableOptions\n"
        "*UIConstraints: *B P *A X\n");
    std::uint8_t selections[2] = {9, 9};
    ASSERT_EQ(InstallableDefaults(b.get(), selections), 2);
    EXPECT_EQ(selections[0], 0);
    EXPECT_EQ(selections[1], 1);
}

TEST(Queries, InstallableConflictTakesAnAllowedOption) {
    Block b = Parse(
        "*OpenGroup: InstallableOptions\n"
        "*OpenUI *A: PickOne\n*DefaultA: X\n*A X: \"\"\n*A Y: \"\"\n*CloseUI: *A\n"
        "*OpenUI *B: PickOne\n*DefaultB: P\n*B P: \"\"\n*B Q: \"\"\n*CloseUI: *B\n"
        "*CloseGroup: InstallableOptions\n"
        "*UIConstraints: *B P *A X\n");
    std::uint8_t selections[2] = {};
    InstallableDefaults(b.get(), selections);
    EXPECT_EQ(selections[0], 1);
    EXPECT_EQ(selections[1], 0);
}

TEST(Queries, ConflictNamesTheFirstConstrainingSelection) {
    // Document features C (0), D (1) and the asked E (2); installable features U (0), V (1).
    Block b = Parse(
        "*OpenUI *C: PickOne\n*C X: \"\"\n*C Y: \"\"\n*CloseUI: *C\n"
        "*OpenUI *D: PickOne\n*D X: \"\"\n*D Y: \"\"\n*CloseUI: *D\n"
        "*OpenUI *E: PickOne\n*E X: \"\"\n*E Y: \"\"\n*CloseUI: *E\n"
        "*OpenGroup: InstallableOptions\n"
        "*OpenUI *U: PickOne\n*U X: \"\"\n*U Y: \"\"\n*CloseUI: *U\n"
        "*OpenUI *V: PickOne\n*V X: \"\"\n*V Y: \"\"\n*CloseUI: *V\n"
        "*CloseGroup: InstallableOptions\n"
        "*UIConstraints: *V Y *E X\n*UIConstraints: *D Y *E X\n*UIConstraints: *C Y *E X\n"
        "*UIConstraints: *U Y *E X\n*UIConstraints: *V X *U X\n*UIConstraints: *V Y *U Y\n");
    const PackedDescription* d = b.get();
    ASSERT_EQ(d->documentFeatureCount, 3u);
    struct Case {
        std::uint8_t documents[3];
        std::uint8_t installables[2];
        std::uint32_t feature, option, conflict;
    };
    const Case cases[] = {
        {{1, 1, 0}, {1, 1}, 2, 0, (2u << 16) | (0 << 8) | 1},  // C before D and the units
        {{0, 1, 0}, {1, 1}, 2, 0, (2u << 16) | (1 << 8) | 1},
        {{0, 0, 0}, {1, 1}, 2, 0, (1u << 16) | (0 << 8) | 1},  // U before V
        {{0, 0, 0}, {0, 1}, 2, 0, (1u << 16) | (1 << 8) | 1},
        {{0, 0, 0}, {0, 0}, 2, 0, 0},
        {{1, 255, 0}, {1, 1}, 2, 1, 0},  // the other option of E is free
        {{1, 1, 0}, {1, 1}, 2, 255, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConstraintConflict(d, c.installables, c.documents, c.feature, c.option),
                  c.conflict)
            << c.feature << "/" << c.option;
    // Between installable features (numbered among themselves): V's selection limits U.
    const std::uint8_t units[2] = {0, 0};
    EXPECT_EQ(ConstraintConflict(d, units, nullptr, 0, 0), (1u << 16) | (1 << 8) | 0);
    EXPECT_EQ(ConstraintConflict(d, units, nullptr, 0, 1), 0u);
    EXPECT_EQ(ConstraintConflict(d, units, nullptr, 1, 0), 0u);  // only the written direction
}

TEST(Queries, Conversions) {
    EXPECT_EQ(MicronsToFixed(210000), 152390);
    EXPECT_EQ(MicronsToFixed(-1000), -725);
    EXPECT_EQ(FixedToMicrons(152320), 209902);
    EXPECT_EQ(FileNamePart(u"C:\\A\\B\\FILE.PPD"), std::u16string_view(u"FILE.PPD"));
    EXPECT_EQ(FileNamePart(u"NAME"), std::u16string_view(u"NAME"));
    WCHAR target[6];
    for (WCHAR& c : target)
        c = u'#';
    BoundedWideCopy(target, u"abcdefgh", 4);
    EXPECT_EQ(std::u16string_view(target, 4), std::u16string_view(u"abc\0", 4));
    EXPECT_EQ(target[4], u'#');
}

}  // namespace

namespace {

TEST(Queries, CodePageConversions) {
    using namespace description;
    WCHAR wide[8];
    EXPECT_EQ(AnsiToWide(wide, "caf\xe9!", 0), 5);
    EXPECT_EQ(std::u16string(wide), u"caf\u00e9!");
    EXPECT_EQ(AnsiToWide(wide, "caf\xe9!", 4), 3);
    EXPECT_EQ(std::u16string(wide), u"caf");
    char narrow[8];
    EXPECT_EQ(WideToAnsi(narrow, u"\u00e9t\u00e9", 8), 3);
    EXPECT_STREQ(narrow, "\xe9t\xe9");
    EXPECT_EQ(WideToAnsi(narrow, u"abcdef", 3), 2);
    EXPECT_STREQ(narrow, "ab");
}

}  // namespace
