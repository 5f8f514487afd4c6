// The model description of the printer family: every keyword of the table appears
// in it, so these checks reach every handler through a line of a real file.
#include <gtest/gtest.h>

#include <vector>

#include "description/queries.h"
#include "description_test_support.h"

namespace {

using namespace description;
using namespace description_test;

// Parses the model fixture afresh for every test and compares the packed description with values
// worked out from the PPD text. Tests reach the data through the query functions: features and
// options are walked as chains, looked up by name or taken from the predefined slots, and an
// option is then viewed through the struct that fits its feature. Feature positions in file order
// tie the tests together, since the constraint and dependency tables refer to them. Lengths,
// angles and versions are fixed point in 1/256 units. The pointer d borrows from block and is
// valid only as long as block is.
class ModelFile : public ::testing::Test {
  protected:
    void SetUp() override {
        block = ParseFixture("model-7350.ppd");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use d
        // without checking it.
        ASSERT_TRUE(block);
        d = block.get();
    }
    Block block;
    const PackedDescription* d = nullptr;
};

TEST_F(ModelFile, RootKeywords) {
    EXPECT_EQ(d->formatVersion, 3);
    EXPECT_EQ(Str(d, d->nickName), "Corvale PL-7350 (KPDL)");
    EXPECT_EQ(d->protocols, 1 | 4);
    EXPECT_EQ(d->landscapeOrientation, 1);
    EXPECT_EQ(d->ttRasterizer, 2);
    EXPECT_EQ(d->languageEncoding, 4);
    EXPECT_EQ(d->freeVm, 4194304u);
    EXPECT_EQ(d->languageLevel, 3u);
    EXPECT_EQ(Str(d, d->password), "0");
    EXPECT_EQ(Str(d, d->exitServer),
              "\n count 0 eq\n { false } { true 0 startjob } ifelse\n"
              " not { (WARNING: Cannot modify initial VM.) = flush } if");
    EXPECT_EQ(d->jobTimeout, 0u);
    EXPECT_EQ(d->waitTimeout, 300u);
    EXPECT_EQ(d->colorDevice, 0u);
    EXPECT_EQ(d->printPsError, 1u);
    EXPECT_EQ(d->customPageSize, 1u);
    EXPECT_EQ(d->hwMarginsValid, 1u);
    // All four margins are 12 points, 3072 in fixed point.
    for (Fixed m : d->hwMargins)
        EXPECT_EQ(m, 12 * 256);
    EXPECT_EQ(Str(d, d->customPageSizeCode),
              "pop pop pop <</PageSize [5 -2 roll] /ImagingBBox null>> setpagedevice");
    EXPECT_EQ(d->customParams[0].order, 1u);
    EXPECT_EQ(d->customParams[0].type, 2);
    // 209.76 * 256 is 53698.56, so the conversion rounds to the nearest step instead of cutting
    // off.
    EXPECT_EQ(d->customParams[0].minimum, 53699);  // 209.76
    EXPECT_EQ(d->customParams[0].maximum, 612 * 256);
    EXPECT_EQ(d->customParams[1].maximum, 1008 * 256);
    EXPECT_EQ(d->customParams[4].order, 5u);
    EXPECT_EQ(d->customParams[4].type, 0);
    // The limits are fixed point for every parameter, also for this one of type 0, where 3 is
    // stored as 768.
    EXPECT_EQ(d->customParams[4].maximum, 3 * 256);
    EXPECT_EQ(d->maxMediaWidth, 612 * 256);
    EXPECT_EQ(d->maxMediaHeight, 1008 * 256);
    EXPECT_EQ(d->extensions, 8 | 4);
    EXPECT_EQ(d->resolutionSource, 1);  // JCLResolution came last
    EXPECT_EQ(d->screenAngle, 45 * 256);
    EXPECT_EQ(d->screenFreq, 85 * 256);
    EXPECT_EQ(Str(d, d->jclBegin), "\x1b%-12345X@PJL JOB\n");
    EXPECT_EQ(Str(d, d->jclToPsInterpreter), "@PJL ENTER LANGUAGE = POSTSCRIPT \n");
    EXPECT_EQ(Str(d, d->jclEnd), "\x1b%-12345X@PJL EOJ \n\x1b%-12345X");
    EXPECT_EQ(d->fileVersion, 320);  // 1.2501
    EXPECT_EQ(d->printerCaps, 32770u);
    EXPECT_EQ(Str(d, d->sleepModeList), "1,240,15");
    // The index counts from 0, so 2 picks the third number of the list 1,240,15.
    EXPECT_EQ(SleepModeValue(d, 2), 15);
    EXPECT_EQ(d->macroSetting, 1u);
    EXPECT_EQ(d->defaultFontSetting, 0u);
    EXPECT_EQ(d->compMode1028, 1u);
    EXPECT_EQ(d->showBiasVolt, 1u);
    EXPECT_EQ(d->addUmpd, 0u);
    EXPECT_EQ(d->defaultSwitches, 0x01u | 0x04 | 0x08 | 0x20);
    EXPECT_EQ(Str(d, d->defaultLanguage), "English");
}

TEST_F(ModelFile, FeatureOrderAndGroups) {
    std::vector<std::string> names;
    // The walk follows the links from feature to feature and ends on null. The resulting order
    // gives the positions used by the tables: 0 is PageSize, 5 Duplex, 19 Option1 and 22
    // InstalledMemory.
    for (const PackedFeature* f = FirstFeature(d); f; f = NextFeature(d, f))
        names.push_back(Str(d, f->name));
    std::vector<std::string> expected = {
        "PageSize",  "PageSizeL",    "Paper",     "InputSlot",    "ManualFeed",     "Duplex",
        "Collate",   "Resolution",   "MediaType", "MultiplePage", "TonerSaveMode",  "PageProtect",
        "HRC",       "GraphicsMode", "TTMODE",    "SaveMacro",    "BiasVolt",       "JCLDensity",
        "Smoothing", "Option1",      "Option2",   "VMOption",     "InstalledMemory"};
    EXPECT_EQ(names, expected);
    // The 19 document features come first and the 4 installable ones after them, 23 in all.
    EXPECT_EQ(d->documentFeatureCount, 19);
    EXPECT_EQ(d->installableFeatureCount, 4);
    EXPECT_EQ(Feature(d, "Smoothing")->groupPosition, 18);
    // Positions start again at 0 in each group: VMOption is feature 21 overall, and 21 - 19 gives
    // 2.
    EXPECT_EQ(Feature(d, "VMOption")->groupPosition, 2);
    EXPECT_EQ(Feature(d, "VMOption")->installable, 1u);
    EXPECT_EQ(Feature(d, "InstalledMemory")->installable, 1u);
    // Every predefined slot must be filled by this file, and the feature in it must carry the
    // slot's own number. A feature without a slot, such as JCLDensity below, carries
    // kGenericFeature instead.
    for (int i = 0; i < kPredefinedCount; ++i) {
        ASSERT_NE(Slot(d, i), nullptr) << i;
        EXPECT_EQ(Slot(d, i)->index, i);
    }
    EXPECT_EQ(Feature(d, "JCLDensity")->index, kGenericFeature);
    EXPECT_EQ(Feature(d, "JCLDensity")->flags, kFlagJclFeature);
    EXPECT_EQ(Str(d, Feature(d, "PageSize")->translation), "Paper Size");
    EXPECT_EQ(Str(d, Feature(d, "VMOption")->translation), "Printer Memory");
}

TEST_F(ModelFile, DefaultsAndUiTypes) {
    struct Case {
        const char* feature;
        // The position of the default option in the feature's list, except for Resolution, which
        // stores the resolution itself, 600.
        std::uint32_t defaultOption;
        std::uint16_t uiType;
    };
    const Case cases[] = {
        {"PageSize", 0, 1},  {"InputSlot", 0, 1},     {"ManualFeed", 1, 0},
        {"Duplex", 0, 1},    {"Collate", 0, 0},       {"Resolution", 600, 1},
        {"MediaType", 0, 1}, {"TonerSaveMode", 0, 1}, {"PageProtect", 0, 1},
        {"HRC", 0, 1},       {"TTMODE", 1, 1},        {"SaveMacro", 0, 1},
        {"BiasVolt", 2, 1},  {"JCLDensity", 1, 1},    {"Smoothing", 0, 0},
        {"Option1", 1, 0},   {"Option2", 0, 0},       {"PageSizeL", 0, 1},
        {"VMOption", 0, 1},
    };
    for (const Case& c : cases) {
        const PackedFeature* f = Feature(d, c.feature);
        // Fatal, because the next lines read through the pointer.
        ASSERT_NE(f, nullptr) << c.feature;
        EXPECT_EQ(f->defaultOption, c.defaultOption) << c.feature;
        EXPECT_EQ(f->uiType, c.uiType) << c.feature;
    }
}

TEST_F(ModelFile, PageSizes) {
    struct Case {
        const char* name;
        Fixed width, height;
        // Left, bottom, right and top of the printable area, followed by two further values that
        // are 0 except for Env10, where they are 1 and 2 points. Executive shows fractions: 12.5 *
        // 256 is 3200 and 509.75 * 256 is 130496.
        Fixed area[6];
    };
    const Case cases[] = {
        {"A4", 595 * 256, 842 * 256, {3072, 3072, 583 * 256, 830 * 256, 0, 0}},
        {"Letter", 612 * 256, 792 * 256, {3072, 3072, 600 * 256, 780 * 256, 0, 0}},
        {"Executive", 522 * 256, 756 * 256, {3200, 3136, 130496, 190336, 0, 0}},
        {"Env10", 297 * 256, 684 * 256, {3072, 3072, 285 * 256, 672 * 256, 256, 512}},
        {"User", 612 * 256, 792 * 256, {0, 0, 612 * 256, 792 * 256, 0, 0}},
    };
    const PackedFeature* sizes = Slot(d, kPageSize);
    EXPECT_EQ(OptionCount(d, sizes), 8u);
    for (const Case& c : cases) {
        // The lookup returns the part common to all options, and OptionAs views it as the page
        // size layout. The type must fit the feature, since options of other features have other
        // fields in that place.
        auto* o = OptionAs<PackedPageSizeOption>(FindOptionByName(d, sizes, c.name));
        ASSERT_NE(o, nullptr) << c.name;
        EXPECT_EQ(o->width, c.width) << c.name;
        EXPECT_EQ(o->height, c.height) << c.name;
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(o->imageableArea[i], c.area[i]) << c.name << " " << i;
    }
    auto* a4 = OptionAs<PackedPageSizeOption>(FindOptionByName(d, sizes, "A4"));
    EXPECT_EQ(Str(d, a4->translation), "A4");
    EXPECT_EQ(Str(d, a4->regionInvocation),
              "<</PageSize [595 842] /ImagingBBox null>> setpagedevice");
    EXPECT_EQ(Str(d, a4->landscapeInvocation),
              "<</PageSize [842 595] /ImagingBBox null>> setpagedevice");
    // The landscape area is clipped to the sheet's width, not its height.
    const Fixed landscape[6] = {3072, 3072, 595 * 256, 583 * 256, 0, 0};
    // Turned, the area's top at 830 points becomes its right edge and is cut to 595, while the old
    // right edge at 583 becomes the top.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(a4->imageableAreaLandscape[i], landscape[i]) << i;
    // Paper options carry only their name, translation and invocation.
    auto* paper = OptionAs<PackedPageSizeOption>(Option(d, "Paper", "User"));
    ASSERT_NE(paper, nullptr);
    EXPECT_EQ(Str(d, paper->invocation), "256");
    // Paper options share the page size struct, but their dimensions stay 0, so sizes must be read
    // from PageSize.
    EXPECT_EQ(paper->width, 0);
}

TEST_F(ModelFile, SlotsResolutionsAndMemory) {
    // The flag must hold for every slot, so the loop walks all options instead of looking at the
    // default alone.
    for (const PackedOption* o = FirstOption(d, Slot(d, kInputSlot)); o; o = NextOption(d, o))
        EXPECT_EQ(OptionAs<PackedSlotOption>(o)->requiresPageRegion, 1u) << Str(d, o->name);
    EXPECT_EQ(DefaultBin(d), 7u);

    auto* r300 = OptionAs<PackedResolutionOption>(Option(d, "Resolution", "300dpi"));
    auto* r600 = OptionAs<PackedResolutionOption>(Option(d, "Resolution", "600dpi"));
    auto* r1200 = OptionAs<PackedResolutionOption>(Option(d, "Resolution", "1200dpi"));
    // Checked together before use, since a missing option would be read through a null pointer
    // below.
    ASSERT_TRUE(r300 && r600 && r1200);
    EXPECT_EQ(r300->screenAngle, 45 * 256);
    EXPECT_EQ(r300->screenFreq, 60 * 256);
    EXPECT_EQ(r600->screenFreq, 106 * 256);
    EXPECT_EQ(Str(d, r600->jclInvocation), "@PJL SET RESOLUTION=600\n");
    EXPECT_EQ(Str(d, r600->resolutionInvocation), "<</HWResolution [600 600]>> setpagedevice");
    EXPECT_EQ(Str(d, r1200->setInvocation), "1200 dict begin end");
    EXPECT_EQ(Str(d, r1200->translation), "Fine 1200");
    EXPECT_EQ(DefaultResolution(d), 600u);
    // The search takes the resolution as a number, not an option position. The cast only brings
    // both pointers to one type; the common part stands at the start of the struct, so the
    // addresses are equal.
    EXPECT_EQ(FindResolution(d, 1200), reinterpret_cast<const PackedOption*>(r1200));
    // A resolution the file does not offer gives null, not the nearest one.
    EXPECT_EQ(FindResolution(d, 150), nullptr);

    auto* m16 = OptionAs<PackedMemoryOption>(Option(d, "VMOption", "16Meg"));
    auto* m32 = OptionAs<PackedMemoryOption>(Option(d, "VMOption", "32Meg"));
    ASSERT_TRUE(m16 && m32);
    // The third number of the invocation 16,8,12288 is in kilobytes, and 12288 * 1024 gives
    // 12582912 bytes.
    EXPECT_EQ(m16->vmBytes, 12288u * 1024);
    EXPECT_EQ(Str(d, m16->invocation), "16,8,12288");
    // 29360128 is 28672 * 1024, so this option has 28 megabytes of printer memory although its
    // translation says 32 MB.
    EXPECT_EQ(m32->vmBytes, 29360128u);
    EXPECT_EQ(Str(d, m32->translation), "32 MB");

    EXPECT_EQ(Str(d, OptionAs<PackedPlainOption>(Option(d, "JCLDensity", "3"))->invocation),
              "@PJL SET DENSITY=3\n");
}

TEST_F(ModelFile, MakerFeatureNumbers) {
    // DefaultNumber does not return the option's position: MediaType's default is option 0 with
    // number 1, and TTMODE's is option 1 with number 2.
    EXPECT_EQ(DefaultNumber(d, kMultiplePage), 1u);
    EXPECT_EQ(DefaultNumber(d, kMediaType), 1u);
    EXPECT_EQ(DefaultNumber(d, kTonerSaveMode), 0u);
    EXPECT_EQ(DefaultNumber(d, kPageProtect), 1u);
    EXPECT_EQ(DefaultNumber(d, kHrc), 0u);
    EXPECT_EQ(DefaultNumber(d, kGraphicsMode), 0u);
    EXPECT_EQ(DefaultNumber(d, kTtMode), 2u);
    EXPECT_EQ(DefaultNumber(d, kBiasVolt), 2u);
    std::vector<long> pages;
    // Every invocation must be a number here, since std::stol throws on other text. The negative
    // ones must keep their sign and their place after the positive ones.
    for (const PackedOption* o = FirstOption(d, Slot(d, kMultiplePage)); o; o = NextOption(d, o))
        pages.push_back(std::stol(Str(d, OptionAs<PackedPlainOption>(o)->invocation)));
    EXPECT_EQ(pages, (std::vector<long>{1, 2, 4, 9, 16, -4, -9, -16}));
    EXPECT_STREQ(BooleanInvocation(d, Slot(d, kCollate), true), "<</Collate true>> setpagedevice");
    EXPECT_TRUE(DuplexHasOptions(d));
    // DuplexOptionName turns a duplex number into an option name, which is then looked up in the
    // file; 3 must lead to the option that switches Tumble on.
    EXPECT_STREQ(DuplexInvocation(d, DuplexOptionName(3)),
                 "<</Duplex true /Tumble true>> setpagedevice");
}

TEST_F(ModelFile, Fonts) {
    std::vector<std::pair<std::string, int>> fonts;
    // Fonts come in file order, and fontNumber does not follow it: Symbol is sixth in the list and
    // has number 61.
    for (const PackedFont* f = FirstFont(d); f; f = NextFont(d, f))
        fonts.emplace_back(Str(d, f->name), f->fontNumber);
    std::vector<std::pair<std::string, int>> expected = {{"Utah", 9},
                                                         {"Utah-Bold", 10},
                                                         {"Utah-Italic", 11},
                                                         {"Brougham", 13},
                                                         {"Brougham10-Italic", 74},
                                                         {"Symbol", 61},
                                                         {"Letter-Goth16.6-BoldItalic", 72}};
    EXPECT_EQ(fonts, expected);
    EXPECT_EQ(Str(d, FirstFont(d)->value), "Standard \"(001.004)\" Standard ROM");
}

TEST_F(ModelFile, ConstraintAndDependencyTables) {
    const PackedTableHead* c = ConstraintTable(d);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->count, 6);
    // An entry is four 16-bit numbers, two pairs of feature and option, which makes 8 bytes.
    EXPECT_EQ(c->entrySize, 8);
    // Each row is feature1, option1, feature2, option2, with features as overall positions. Rows 0
    // and 1 state the same rule both ways: Option1 at option 1 against InputSlot at option 2. 255
    // means that no option was named. In the last row the option of InstalledMemory, feature 22,
    // was not found; it is -1, and so is feature1, which voids the row.
    const std::int16_t constraints[6][4] = {{19, 1, 3, 2},   {3, 2, 19, 1}, {20, 1, 5, 255},
                                            {5, 255, 20, 1}, {0, 6, 5, 1},  {-1, 2, 22, -1}};
    for (int i = 0; i < 6; ++i) {
        auto* e = TableEntry<PackedConstraint>(c, i);
        EXPECT_EQ(e->feature1, constraints[i][0]) << i;
        EXPECT_EQ(e->option1, constraints[i][1]) << i;
        EXPECT_EQ(e->feature2, constraints[i][2]) << i;
        EXPECT_EQ(e->option2, constraints[i][3]) << i;
    }
    const PackedTableHead* o = OrderDependencyTable(d);
    ASSERT_NE(o, nullptr);
    ASSERT_EQ(o->count, 10);
    EXPECT_EQ(o->entrySize, 12);
    // The second row in the list below has feature -1 because its keyword is not in the file. Rows
    // are kept even then, so the count stays 10. Only the last row names an option, number 0 of
    // Smoothing; the others hold 255.
    struct Dep {
        std::int16_t feature, option;
        Fixed order;
        std::uint16_t section;
    };
    const Dep deps[10] = {{0, 255, 30 * 256, 32}, {-1, 255, 30 * 256, 32}, {3, 255, 20 * 256, 32},
                          {4, 255, 20 * 256, 32}, {5, 255, 50 * 256, 32},  {6, 255, 50 * 256, 32},
                          {7, 255, 10 * 256, 4},  {8, 255, 60 * 256, 32},  {17, 255, 15 * 256, 16},
                          {18, 0, 70 * 256, 8}};
    for (int i = 0; i < 10; ++i) {
        auto* e = TableEntry<PackedOrderDependency>(o, i);
        EXPECT_EQ(e->feature, deps[i].feature) << i;
        EXPECT_EQ(e->option, deps[i].option) << i;
        EXPECT_EQ(e->order, deps[i].order) << i;
        EXPECT_EQ(e->section, deps[i].section) << i;
    }
}

// A conflict is packed into one number: the kind in the high half, 1 for an installable and 2 for
// a document feature, then the position within that group, then the option in the low byte. Zero
// means no conflict. The proposed feature is given by position, and the two arrays hold the
// current selections.
TEST_F(ModelFile, ConstraintsBetweenSelections) {
    // One byte per feature, indexed by position within the group, with room for more than the 19
    // and 4 features of this file.
    std::uint8_t documents[32] = {};
    std::uint8_t installables[8] = {};
    ASSERT_EQ(DocumentDefaults(d, documents), 19);
    // The stored default is 600, which is not an option position and does not fit in a byte, so
    // the entry reads 255.
    EXPECT_EQ(documents[7], 255);  // Resolution
    EXPECT_EQ(documents[4], 1);    // ManualFeed False
    ASSERT_EQ(InstallableDefaults(d, installables), 4);
    EXPECT_EQ(installables[0], 1);  // no paper feeder
    EXPECT_EQ(installables[1], 0);  // duplex unit installed
    // Without the feeder the lower tray is refused: conflict with installable 0, option 1.
    EXPECT_EQ(ConstraintConflict(d, installables, documents, 3, 2), (1u << 16) | (0 << 8) | 1);
    EXPECT_EQ(ConstraintConflict(d, installables, documents, 3, 1), 0u);
    // Without the duplex unit every duplex option but None is refused.
    installables[1] = 1;
    EXPECT_NE(ConstraintConflict(d, installables, documents, 5, 1), 0u);
    // The rule names Duplex without an option, so it refuses every choice except None, which is
    // option 0.
    EXPECT_EQ(ConstraintConflict(d, installables, documents, 5, 0), 0u);
    // Com-10 refuses long-edge duplex: a document-feature conflict.
    installables[1] = 0;
    documents[0] = 6;
    // The rule in the file is PageSize option 6 against Duplex option 1, with no mirrored row.
    // Proposing Duplex finds it through its second half, so both sides of a row are searched.
    EXPECT_EQ(ConstraintConflict(d, installables, documents, 5, 1), (2u << 16) | (0 << 8) | 6);
    // A proposal of 255 is not option 1, so the page size rule does not match, and the duplex unit
    // is installed again, so its rule does not apply either.
    EXPECT_EQ(ConstraintConflict(d, installables, documents, 5, 255), 0u);
}

}  // namespace
