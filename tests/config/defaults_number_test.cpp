// The number rule of the defaults data file.
#include <gtest/gtest.h>

#include "config/defaults_number.h"

using namespace config;

namespace {

TEST(DefaultsFileNumber, Rule) {
    struct Case {
        const char16_t* text;
        LONG value;
    } cases[] = {
        {u"", 0},    {u"12", 12}, {u"0x1a", 26}, {u"0x1A", 1}, {u"x10", 16},   {u"-5", -5},
        {u"5-", -5}, {u"1x2", 2}, {u" 3 ", 3},   {u"abc", 0},  {u"0xff", 255}, {u"12x", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DefaultsFileNumber(c.text), c.value) << std::u16string_view(c.text).size();
    }
}

TEST(ParseAccessoryDefaults, SplitsAtTheFirstComma) {
    auto both = ParseAccessoryDefaults(u"0x1a,3");
    EXPECT_EQ(both.low, 26);
    EXPECT_EQ(both.high, 3);
    EXPECT_EQ((both.high << 16) | both.low, 196634);
    auto one = ParseAccessoryDefaults(u"12");
    EXPECT_EQ(one.low, 12);
    EXPECT_EQ(one.high, 0);
    auto extra = ParseAccessoryDefaults(u"1,2,3");
    EXPECT_EQ(extra.low, 1);
    EXPECT_EQ(extra.high, 23);
}

}  // namespace
