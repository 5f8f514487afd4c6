// The version and date lines of the About box and the information page.
#include <gtest/gtest.h>

#include "sheets/sheet/about_box.h"

namespace {

std::u16string June(int month) {
    return month == 6 ? u"Jun" : u"";
}
std::u16string NoNames(int) {
    return u"";
}

TEST(AboutTexts, VersionLineFromTheDriverVersion) {
    EXPECT_EQ(sheets::VersionLine(321, u"Version"), u"Version 1.65 for Windows 2000/XP");
    EXPECT_EQ(sheets::VersionLine(0x0203, u"Ver."), u"Ver. 2.03 for Windows 2000/XP");
}

TEST(AboutTexts, DateLineTakesTheMonthName) {
    EXPECT_EQ(sheets::DateLine(u"06 / 10 %s 2003", June), u"10 Jun 2003");
    // Without the name the whole template is shown with a slash.
    EXPECT_EQ(sheets::DateLine(u"06 / 10 %s 2003", NoNames), u"06 / 10 / 2003");
    EXPECT_EQ(sheets::DateLine(u"07 / 10 %s 2003", June), u"07 / 10 / 2003");
    // A template is text, never a format: other markers stay as they are.
    EXPECT_EQ(sheets::DateLine(u"06 / %d %s %n", June), u"%d Jun %n");
    EXPECT_EQ(sheets::DateLine(u"", June), u"");
}

}  // namespace
