// The Duplex sub-page's rules that are plain functions: the binding offset's text,
// parsing and unit conversions.
#include <gtest/gtest.h>

#include <string>

#include "settings/driver_devmode.h"
#include "sheets/advanced/binding_offset.h"

namespace sheets {
namespace {

TEST(BindingOffset, TextShowsTheUnitsDecimals) {
    EXPECT_EQ(OffsetText(2032, OffsetUnit::kMillimetre), u"203.2");
    EXPECT_EQ(OffsetText(0, OffsetUnit::kMillimetre), u"0.0");
    EXPECT_EQ(OffsetText(800, OffsetUnit::kInch), u"8.0");
    EXPECT_EQ(OffsetText(735, OffsetUnit::kInch), u"7.35");
    EXPECT_EQ(OffsetText(39, OffsetUnit::kInch), u"0.39");
    EXPECT_EQ(OffsetText(-15, OffsetUnit::kMillimetre), u"-1.5");
}

TEST(BindingOffset, ParsingReadsTheUnitsDecimalsOnly) {
    struct Case {
        std::u16string text;
        OffsetUnit unit;
        int value;  // -9999: not a number
    };
    const Case cases[] = {
        {u"7.355", OffsetUnit::kInch, 735},       {u"  10.0", OffsetUnit::kMillimetre, 100},
        {u"10", OffsetUnit::kMillimetre, 100},    {u"7.3", OffsetUnit::kInch, 730},
        {u"- 2.5", OffsetUnit::kMillimetre, -25}, {u".5", OffsetUnit::kMillimetre, 5},
        {u"12.34", OffsetUnit::kMillimetre, 123}, {u"abc", OffsetUnit::kMillimetre, -9999},
        {u"1x", OffsetUnit::kInch, -9999},        {u"1.x", OffsetUnit::kInch, -9999},
    };
    for (const Case& c : cases) {
        const std::optional<int> got = ParseOffset(c.text, c.unit);
        EXPECT_EQ(got.value_or(-9999), c.value) << std::string(c.text.begin(), c.text.end());
    }
    EXPECT_TRUE(OffsetInRange(2032, OffsetUnit::kMillimetre));
    EXPECT_FALSE(OffsetInRange(2033, OffsetUnit::kMillimetre));
    EXPECT_TRUE(OffsetInRange(800, OffsetUnit::kInch));
    EXPECT_FALSE(OffsetInRange(801, OffsetUnit::kInch));
    EXPECT_FALSE(OffsetInRange(-1, OffsetUnit::kInch));
}

// Conversions round to the nearest step, so that a round trip may move the value by
// one step: 10.0 mm is 0.39 in, which is 9.9 mm.
TEST(BindingOffset, ConversionsRoundToTheNearestStep) {
    EXPECT_EQ(TenthsMmFromHundredthsInch(735), 1867);
    EXPECT_EQ(HundredthsInchFromTenthsMm(100), 39);
    EXPECT_EQ(TenthsMmFromHundredthsInch(39), 99);
    EXPECT_EQ(TenthsMmFromHundredthsInch(800), 2032);
    EXPECT_EQ(HundredthsInchFromTenthsMm(2032), 800);
    EXPECT_EQ(TenthsMmFromHundredthsInch(25), 64);  // 63.5: halves go away from zero
    EXPECT_EQ(TenthsMmFromHundredthsInch(-25), -64);
}

}  // namespace
}  // namespace sheets
