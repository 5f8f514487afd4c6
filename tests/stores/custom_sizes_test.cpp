// The saved user-defined sizes: their text form, read back and edited.
#include <gtest/gtest.h>

#include "stores/custom_sizes.h"

namespace {

using namespace stores;

std::u16string Name(const CustomSizeRecord& r) {
    return std::u16string(r.name);
}

TEST(CustomSizes, SavedRecordReadsBackInTheExactTextForm) {
    CustomSizeTable table{};
    ASSERT_TRUE(SaveCustomSize(table, u"A", 1, 2159, 2794));
    ASSERT_TRUE(SaveCustomSize(table, u"Card", 0, 1000, 1480));
    const std::u16string text = CustomSizesText(table);
    EXPECT_EQ(text, u"A,1,2159,2794;Card,0,1000,1480;");
    CustomSizeTable back{};
    ReadCustomSizes(text, back);
    ASSERT_EQ(back.count, 2u);
    EXPECT_EQ(Name(back.records[0]), u"A");
    EXPECT_EQ(back.records[0].unit, 1u);
    EXPECT_EQ(back.records[0].width, 2159u);
    EXPECT_EQ(back.records[0].length, 2794u);
    EXPECT_EQ(CustomSizesText(back), text);
    CustomSizeTable empty{};
    EXPECT_EQ(CustomSizesText(empty), u"");
}

TEST(CustomSizes, ReaderKeepsSixteenCompleteRecords) {
    std::u16string text;
    for (int i = 0; i < 17; ++i)
        text += u"N" + std::u16string(1, static_cast<char16_t>(u'a' + i)) + u",0,1000,2000;";
    CustomSizeTable table{};
    ReadCustomSizes(text, table);
    ASSERT_EQ(table.count, 16u);
    EXPECT_EQ(Name(table.records[15]), u"Np");

    struct Case {
        std::u16string text;
        DWORD count;
        std::u16string name;
        DWORD unit, width, length;
    };
    const Case cases[] = {
        // A name past sixteen characters is cut; any unit other than 0 reads as inches.
        {u"ABCDEFGHIJKLMNOPQRS,7,850,1100;", 1, u"ABCDEFGHIJKLMNOP", 1, 850, 1100},
        // Only the ';' completes a record; a zero character ends the text.
        {u"X,0,735,1160;Y,0,800", 1, u"X", 0, 735, 1160},
        {std::u16string(u"Z,1,900,1200;") + u'\0' + u"W,0,1,1;", 1, u"Z", 1, 900, 1200},
        {u"", 0, u"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        CustomSizeTable t{};
        ReadCustomSizes(c.text, t);
        ASSERT_EQ(t.count, c.count);
        EXPECT_EQ(Name(t.records[0]), c.name);
        EXPECT_EQ(t.records[0].unit, c.unit);
        EXPECT_EQ(t.records[0].width, c.width);
        EXPECT_EQ(t.records[0].length, c.length);
        EXPECT_EQ(t.records[c.count].width, 0u);  // an unfinished record is not kept
    }
}

TEST(CustomSizes, SaveOverwritesOrAppendsAndDeleteRemovesTheLast) {
    CustomSizeTable table{};
    ASSERT_TRUE(SaveCustomSize(table, u"A", 0, 1000, 2000));
    ASSERT_TRUE(SaveCustomSize(table, u"B", 0, 1100, 2100));
    ASSERT_TRUE(SaveCustomSize(table, u"A", 1, 1200, 2200));
    EXPECT_EQ(CustomSizesText(table), u"A,1,1200,2200;B,0,1100,2100;");
    EXPECT_EQ(FindCustomSize(table, u"B"), 1);
    EXPECT_EQ(FindCustomSize(table, u"b"), -1);  // names match exactly
    for (int i = 2; i < 16; ++i)
        ASSERT_TRUE(SaveCustomSize(table, std::u16string(1, static_cast<char16_t>(u'C' + i)), 0,
                                   1000, 2000));
    EXPECT_FALSE(SaveCustomSize(table, u"Seventeenth", 0, 1000, 2000));
    EXPECT_EQ(table.count, 16u);
    EXPECT_TRUE(DeleteCustomSize(table, u"A"));
    EXPECT_EQ(table.count, 15u);
    EXPECT_EQ(Name(table.records[0]), u"B");
    EXPECT_EQ(table.records[15].width, 0u);
    EXPECT_FALSE(DeleteCustomSize(table, u"A"));
}

}  // namespace
