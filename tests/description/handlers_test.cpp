// What single statements store, and the finalization rules they meet.
#include <gtest/gtest.h>

#include "description/queries.h"
#include "description/text_forms.h"
#include "description_test_support.h"

namespace {

using namespace description;
using namespace description_test;

TEST(Handlers, NumberForms) {
    struct FixedCase {
        const char* text;
        int result;
        Fixed value;
    };
    const FixedCase fixedCases[] = {
        {"0.5", PARSE_OK, 128},    {"12.75", PARSE_OK, 3264}, {"-1.5", PARSE_OK, 0},
        {"7x", PARSE_OK, 1792},    {".25", PARSE_OK, 64},     {"1.123456", PARSE_OK, 288},
        {"1.2501", PARSE_OK, 320}, {"abc", PARSE_SKIP, -1},   {".", PARSE_SKIP, -1},
        {"-", PARSE_SKIP, -1},     {"", PARSE_SKIP, -1},
    };
    for (const FixedCase& c : fixedCases) {
        Fixed v = -1;
        EXPECT_EQ(ParseFixed(c.text, &v), c.result) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    struct IntCase {
        const char* text;
        int result;
        std::uint32_t value;
    };
    const IntCase intCases[] = {
        {"42abc", PARSE_OK, 42}, {"-5", PARSE_OK, 0}, {"x", PARSE_SKIP, 7}, {" 5", PARSE_SKIP, 7}};
    for (const IntCase& c : intCases) {
        std::uint32_t v = 7;
        EXPECT_EQ(ParseInteger(c.text, &v), c.result) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
}

TEST(Handlers, ListFieldAndWords) {
    struct Case {
        const char* text;
        unsigned n;
        std::uint16_t value;
    };
    const Case cases[] = {
        {"4,8,16", 2, 16},    {"1,240,15", 5, 15},
        {"1 240 15", 1, 240}, {"1,,3", 1, 0},
        {"15", 0, 1},         {nullptr, 0, 1},
        {"", 0, 1},           {"1,2,3,4,5,6,7,8,9,10,11,12,13", 0, 1},
        {"a b", 0, 0},        {"-1,2", 0, 65535},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListField(c.text, c.n), c.value) << (c.text ? c.text : "null");

    const std::string longWord(45, 'w');
    std::string text = "  first\t" + longWord + " last ";
    std::string_view rest = text;
    EXPECT_EQ(NextWord(rest), "first");
    EXPECT_EQ(NextWord(rest), longWord.substr(0, 39));
    EXPECT_EQ(NextWord(rest), "last");
    EXPECT_EQ(NextWord(rest), "");
    EXPECT_TRUE(rest.empty());
}

TEST(Handlers, NameTablesFindEveryRow) {
    // The resident fonts go through the table's index, the others row by row.
    for (const NameTable* table : {&kResidentFontNames, &kLanguageNames, &kOrderSectionNames}) {
        for (std::size_t i = 0; i < table->count; ++i) {
            const std::string name = table->rows[i].name;
            std::uint32_t v = 12345;
            EXPECT_TRUE(LookupName(*table, name + " rest", &v)) << name;
            EXPECT_EQ(v, table->rows[i].value) << name;
            EXPECT_FALSE(LookupName(*table, name + "x", &v)) << name;
            EXPECT_EQ(v, table->fallback) << name;
            EXPECT_FALSE(LookupName(*table, name.substr(0, name.size() - 1), &v)) << name;
        }
    }
    std::uint32_t v = 0;
    EXPECT_FALSE(LookupName(kResidentFontNames, "Courier", &v));
    EXPECT_FALSE(LookupName(kResidentFontNames, "", &v));
}

TEST(Handlers, RootValues) {
    struct Case {
        const char* text;
        std::uint32_t PackedDescription::*field;
        std::uint32_t value;
    };
    const Case cases[] = {
        {"*ColorDevice: True\n", &PackedDescription::colorDevice, 1},
        {"*ColorDevice: Maybe\n", &PackedDescription::colorDevice, 0},
        {"*ColorDevice: False\n*Extensions: DPS CMYK\n", &PackedDescription::colorDevice, 1},
        {"*FreeVM: \"65536\"\n", &PackedDescription::freeVm, 102400},
        {"*FreeVM: \"-5\"\n", &PackedDescription::freeVm, 102400},
        {"*FreeVM: \"200000\"\n", &PackedDescription::freeVm, 200000},
        {"*SuggestedWaitTimeout: \"x\"\n", &PackedDescription::waitTimeout, 240},
        {"*DefaultFontSetting: Maybe\n", &PackedDescription::defaultFontSetting, 0},
        {"", &PackedDescription::defaultFontSetting, 1},
        {"", &PackedDescription::languageLevel, 1},
        {"*GrayText: True\n*DefaultUseReprint: Yes\n", &PackedDescription::defaultSwitches,
         (0x37 | 0x08) & ~0x10u},
        {"*CustomPageSize True: \"c\"\n", &PackedDescription::customPageSize, 0},
        {"*CustomPageSize True: \"c\"\n*MaxMediaWidth: \"600\"\n",
         &PackedDescription::customPageSize, 1},
        {"*CustomPageSize False: \"c\"\n*MaxMediaWidth: \"600\"\n",
         &PackedDescription::customPageSize, 0},
    };
    for (const Case& c : cases) {
        Block b = Parse(c.text);
        ASSERT_TRUE(b) << c.text;
        EXPECT_EQ(b.get()->*c.field, c.value) << c.text;
    }
    struct Small {
        const char* text;
        std::uint16_t PackedDescription::*field;
        std::uint16_t value;
    };
    const Small small[] = {
        {"*LanguageEncoding: WindowsANSI\n*LanguageVersion: English\n",
         &PackedDescription::languageEncoding, 4},
        {"*LanguageVersion: Japanese\n", &PackedDescription::languageEncoding, 2},
        {"*LanguageVersion: Klingon\n", &PackedDescription::languageEncoding, 0},
        {"*TTRasterizer: Unknown\n", &PackedDescription::ttRasterizer, 0},
        {"*LandscapeOrientation: Minus90\n", &PackedDescription::landscapeOrientation, 2},
        {"*Protocols: BCP\n*Protocols: SIC Other\n", &PackedDescription::protocols, 2 | 8},
        {"*Extensions: FileSystem\n", &PackedDescription::extensions, 8},
        {"*SetResolution 600dpi: \"s\"\n*Resolution 300dpi: \"r\"\n",
         &PackedDescription::resolutionSource, 0},
    };
    for (const Small& c : small) {
        Block b = Parse(c.text);
        ASSERT_TRUE(b) << c.text;
        EXPECT_EQ(b.get()->*c.field, c.value) << c.text;
    }
}

TEST(Handlers, MarginsAndCustomParameters) {
    Block b = Parse("*HWMargins: -1.5 2 3 4\n");
    EXPECT_EQ(b->hwMarginsValid, 1u);
    EXPECT_EQ(b->hwMargins[0], 0);
    EXPECT_EQ(b->hwMargins[3], 4 * 256);
    Block missing = Parse("*HWMargins: 1 2 3\n");
    EXPECT_EQ(missing->hwMarginsValid, 0u);

    struct Case {
        const char* line;
        std::uint32_t order;
    };
    const Case cases[] = {
        {"*ParamCustomPageSize Width: 1 points 10 20\n", 1},
        {"*ParamCustomPageSize Width: 0 points 10 20\n", 0},
        {"*ParamCustomPageSize Width: 6 points 10 20\n", 0},
        {"*ParamCustomPageSize Width: 1 inches 10 20\n", 0},
        {"*ParamCustomPageSize Width: 1 points 10\n", 0},
        {"*ParamCustomPageSize Depth: 1 points 10 20\n", 0},
    };
    for (const Case& c : cases) {
        Block p = Parse(c.line);
        EXPECT_EQ(p->customParams[0].order, c.order) << c.line;
    }
}

TEST(Handlers, PageSizeNumbers) {
    Block b = Parse(
        "*DefaultPageSize: Missing\n"
        "*PaperDimension A: \"100 200\"\n"
        "*PaperDimension B: \"100 x\"\n"
        "*ImageableArea B: \"1 2 3 4 5\"\n"
        "*PaperDimension C: \"100 200\"\n*ImageableArea C: \"1 2 3\"\n"
        "*PaperDimension D: \"100 200\"\n*ImageableArea D: \"10 20 150 300\"\n"
        "*PaperDimension E: \"100 200\"\n*ImageableArea E: \"50 20 40 100\"\n"
        "*ImageableArea F: \"1 2 3 4\"\n");
    ASSERT_TRUE(b);
    const PackedDescription* d = b.get();
    EXPECT_EQ(Slot(d, kPageSize)->defaultOption, 0u);
    auto area = [&](const char* name) {
        auto* o = OptionAs<PackedPageSizeOption>(Option(d, "PageSize", name));
        return std::vector<Fixed>{o->width,
                                  o->height,
                                  o->imageableArea[0],
                                  o->imageableArea[1],
                                  o->imageableArea[2],
                                  o->imageableArea[3],
                                  o->imageableArea[4],
                                  o->imageableArea[5]};
    };
    const Fixed k = 256;
    EXPECT_EQ(area("A"), (std::vector<Fixed>{100 * k, 200 * k, 0, 0, 100 * k, 200 * k, 0, 0}));
    // The height was malformed: width kept, height 0, so the sheet is empty.
    EXPECT_EQ(area("B"), (std::vector<Fixed>{0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(area("C"), (std::vector<Fixed>{100 * k, 200 * k, 0, 0, 100 * k, 200 * k, 0, 0}));
    EXPECT_EQ(area("D"),
              (std::vector<Fixed>{100 * k, 200 * k, 10 * k, 20 * k, 100 * k, 200 * k, 0, 0}));
    EXPECT_EQ(area("E"), (std::vector<Fixed>{100 * k, 200 * k, 0, 0, 100 * k, 200 * k, 0, 0}));
    EXPECT_EQ(area("F"), (std::vector<Fixed>{0, 0, 0, 0, 0, 0, 0, 0}));

    // Four or five numbers store the first four and zeros.
    Block five = Parse("*PaperDimension A: \"100 200\"\n*ImageableArea A: \"1 2 3 4 5\"\n");
    auto* o = OptionAs<PackedPageSizeOption>(Option(five.get(), "PageSize", "A"));
    EXPECT_EQ(o->imageableArea[3], 4 * k);
    EXPECT_EQ(o->imageableArea[4], 0);
}

TEST(Handlers, Resolutions) {
    struct Case {
        const char* text;
        std::uint32_t dpi;
    };
    const Case cases[] = {
        {"", 300},
        {"*DefaultResolution: 600dpi\n", 600},
        {"*Resolution 1200x600dpi: \"r\"\n", 1200},
        {"*DefaultResolution: high\n*Resolution 600dpi: \"r\"\n", 300},
        {"*DefaultJCLResolution: 400dpi\n", 400},
        {"*DefaultResolution: 300dpi\n*DefaultJCLResolution: 400dpi\n", 300},
    };
    for (const Case& c : cases) {
        Block b = Parse(c.text);
        EXPECT_EQ(DefaultResolution(b.get()), c.dpi) << c.text;
    }
}

TEST(Handlers, SlotsAndMemory) {
    Block b = Parse(
        "*InputSlot Upper: \"u\"\n*InputSlot Lower: \"l\"\n"
        "*RequiresPageRegion Lower: False\n*RequiresPageRegion Side: True\n"
        "*RequiresPageRegion All: Perhaps\n"
        "*DefaultInputSlot: Lower\n"
        "*InstalledMemory A: \"4,8,16\"\n*InstalledMemory B: \"2048\"\n"
        "*InstalledMemory C: \"x\"\n*VMOption D: \"77\"\n");
    ASSERT_TRUE(b);
    const PackedDescription* d = b.get();
    auto slot = [&](const char* n) {
        return OptionAs<PackedSlotOption>(Option(d, "InputSlot", n))->requiresPageRegion;
    };
    EXPECT_EQ(slot("Upper"), 1u);
    EXPECT_EQ(slot("Lower"), 0u);
    EXPECT_EQ(slot("Side"), 1u);
    EXPECT_EQ(Slot(d, kInputSlot)->flags, 0);
    EXPECT_EQ(DefaultBin(d), 2u);
    auto vm = [&](const char* n) {
        return OptionAs<PackedMemoryOption>(Option(d, "VMOption", n))->vmBytes;
    };
    EXPECT_EQ(vm("A"), 16u * 1024);
    EXPECT_EQ(vm("B"), 2048u);
    EXPECT_EQ(vm("C"), 0u);
    EXPECT_EQ(vm("D"), 77u);

    Block none = Parse("*InputSlot Upper: \"u\"\n*RequiresPageRegion All: False\n");
    EXPECT_EQ(
        OptionAs<PackedSlotOption>(Option(none.get(), "InputSlot", "Upper"))->requiresPageRegion,
        0u);
    EXPECT_EQ(Slot(none.get(), kInputSlot)->flags, kFlagRegionAllFalse);
}

TEST(Handlers, GroupsFontsAndStructure) {
    Block b = Parse(
        "*OpenGroup: InstallableOptions\n*OpenGroup: InstallableOptions\n"
        "*OpenUI *Feeder: Boolean\n*Feeder True: \"\"\n*CloseUI: *Feeder\n"
        "*CloseGroup: InstallableOptions\n*CloseGroup: InstallableOptions\n"
        "*OpenGroup: General\n*OpenUI *Plain: PickOne\n*CloseUI: *Plain\n"
        "*Font Courier: Standard \"(1)\" ROM\n*Font Utah: first\n*Font Utah: second\n");
    ASSERT_TRUE(b);
    EXPECT_EQ(Feature(b.get(), "Feeder")->installable, 1u);
    EXPECT_EQ(Feature(b.get(), "Plain")->installable, 0u);
    EXPECT_EQ(b->documentFeatureCount, 1);
    EXPECT_EQ(b->installableFeatureCount, 1);
    ASSERT_NE(FirstFont(b.get()), nullptr);
    EXPECT_EQ(Str(b.get(), FirstFont(b.get())->value), "first");
    EXPECT_EQ(NextFont(b.get(), FirstFont(b.get())), nullptr);
}

TEST(Handlers, ConstraintsNamingFeaturesBeforeAndAfterTheyAreRead) {
    // Mirrored pairs before the features exist, an option added after the feature was
    // read, and pairs after: every entry finds its positions when the tables are packed.
    Block b = Parse(
        "*UIConstraints: *A x *B y\n"
        "*UIConstraints: *B y *A x\n"
        "*OpenUI *A: PickOne\n*A x: \"\"\n*CloseUI: *A\n"
        "*UIConstraints: *A z *B y\n"
        "*UIConstraints: *B y *A z\n"
        "*OpenUI *B: PickOne\n*B w: \"\"\n*B y: \"\"\n*CloseUI: *B\n"
        "*OpenUI *A: PickOne\n*A z: \"\"\n*CloseUI: *A\n"
        "*UIConstraints: *B y *A q\n"
        "*UIConstraints: *A z *B\n"
        "*UIConstraints: *B *A z\n");
    ASSERT_TRUE(b);
    const PackedTableHead* c = ConstraintTable(b.get());
    ASSERT_EQ(c->count, 7);
    const std::int16_t expected[7][4] = {{0, 0, 1, 1},  {1, 1, 0, 0},   {0, 1, 1, 1},
                                         {1, 1, 0, 1},  {-1, 1, 0, -1}, {0, 1, 1, 255},
                                         {1, 255, 0, 1}};
    for (int i = 0; i < 7; ++i) {
        auto* e = TableEntry<PackedConstraint>(c, i);
        EXPECT_EQ(e->feature1, expected[i][0]) << i;
        EXPECT_EQ(e->option1, expected[i][1]) << i;
        EXPECT_EQ(e->feature2, expected[i][2]) << i;
        EXPECT_EQ(e->option2, expected[i][3]) << i;
    }
}

TEST(Handlers, ConstraintAndDependencyWords) {
    Block b = Parse(
        "*OpenUI *A: PickOne\n*A x: \"\"\n*CloseUI: *A\n"
        "*OpenUI *B: PickOne\n*B y: \"\"\n*CloseUI: *B\n"
        "*UIConstraints: *A\n"
        "*UIConstraints: *A *B\n"
        "*UIConstraints: *A x *B y\n"
        "*UIConstraints: *A x\n"
        "*UIConstraints: *A x *B z\n"
        "*OrderDependency: 10\n"
        "*OrderDependency: ten AnySetup *A\n"
        "*OrderDependency: 5 Nowhere *B y\n"
        "*OrderDependency: 5 Prolog *\n");
    ASSERT_TRUE(b);
    const PackedTableHead* c = ConstraintTable(b.get());
    ASSERT_EQ(c->count, 3);
    auto* e0 = TableEntry<PackedConstraint>(c, 0);
    EXPECT_EQ(e0->feature1, 0);
    EXPECT_EQ(e0->option1, 255);
    EXPECT_EQ(e0->feature2, 1);
    EXPECT_EQ(e0->option2, 255);
    auto* e1 = TableEntry<PackedConstraint>(c, 1);
    EXPECT_EQ(e1->option1, 0);
    EXPECT_EQ(e1->option2, 0);
    EXPECT_EQ(TableEntry<PackedConstraint>(c, 2)->feature1, -1);
    const PackedTableHead* o = OrderDependencyTable(b.get());
    ASSERT_EQ(o->count, 1);
    auto* dep = TableEntry<PackedOrderDependency>(o, 0);
    EXPECT_EQ(dep->feature, 1);
    EXPECT_EQ(dep->option, 0);
    EXPECT_EQ(dep->section, 32);
    EXPECT_EQ(dep->order, 5 * 256);
}

}  // namespace
