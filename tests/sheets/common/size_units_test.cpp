// The user-defined size in millimetres and inches: edit texts, parsing and the
// conversions with the limit snapping of a unit switch.
#include <gtest/gtest.h>

#include <iterator>

#include "sheets/common/size_units.h"

namespace {

using namespace sheets;

TEST(SizeUnits, TextsAndParsingInBothUnits) {
    struct Case {
        DWORD value;
        SizeUnit unit;
        const char16_t* text;
    };
    const Case cases[] = {
        {735, SizeUnit::Millimetres, u"73.5"}, {2159, SizeUnit::Millimetres, u"215.9"},
        {850, SizeUnit::Inches, u"8.5"},       {289, SizeUnit::Inches, u"2.89"},
        {1100, SizeUnit::Inches, u"11.0"},     {1594, SizeUnit::Inches, u"15.94"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SizeText(c.value, c.unit), c.text) << c.value;
        EXPECT_EQ(ParseSize(c.text, c.unit), c.value) << c.value;
    }
    EXPECT_EQ(ParseSize(u"200", SizeUnit::Millimetres), 2000u);
    EXPECT_EQ(ParseSize(u"8.56", SizeUnit::Millimetres), 85u);  // one decimal in millimetres
    EXPECT_EQ(ParseSize(u"8.567", SizeUnit::Inches), 856u);
    const char16_t* bad[] = {u"", u".", u"8,5", u"1.2.3", u"-5", u"x"};
    for (std::size_t i = 0; i < std::size(bad); ++i)
        EXPECT_FALSE(ParseSize(bad[i], SizeUnit::Inches).has_value()) << i;
}

TEST(SizeUnits, ConversionsSnapToTheLimitsOnlyOnAUnitSwitch) {
    EXPECT_EQ(InchesToTenthMm(850, SizeSide::Width, false), 2159u);
    EXPECT_EQ(InchesToTenthMm(1100, SizeSide::Length, false), 2794u);
    // 2.89 in is 73.406 mm: below the limit unless the switch snaps it.
    EXPECT_EQ(InchesToTenthMm(289, SizeSide::Width, false), 734u);
    EXPECT_EQ(InchesToTenthMm(289, SizeSide::Width, true), 735u);
    EXPECT_EQ(SizeText(InchesToTenthMm(289, SizeSide::Width, true), SizeUnit::Millimetres),
              u"73.5");
    EXPECT_EQ(InchesToTenthMm(457, SizeSide::Length, true), 1160u);
    EXPECT_EQ(InchesToTenthMm(1594, SizeSide::Length, true), 4050u);
    EXPECT_EQ(InchesToTenthMm(300, SizeSide::Width, true), 762u);
    // Each inch limit is the millimetre limit converted and rounded.
    for (SizeSide side : {SizeSide::Width, SizeSide::Length}) {
        const SizeLimits mm = LimitsOf(side, SizeUnit::Millimetres);
        const SizeLimits in = LimitsOf(side, SizeUnit::Inches);
        EXPECT_EQ(TenthMmToInches(mm.low), in.low);
        EXPECT_EQ(TenthMmToInches(mm.high), in.high);
    }
}

}  // namespace
