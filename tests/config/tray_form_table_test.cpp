// The tray-to-form table: checking, walking and converting the older layout.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "config/tray_form_table.h"
#include "platform/text.h"

using namespace config;

namespace {

// The buffer is sized from the string's own length, not from a terminator, so names with embedded
// zero characters are copied whole.
std::vector<BYTE> Chars(const std::u16string& text) {
    std::vector<BYTE> bytes(text.size() * 2);
    std::memcpy(bytes.data(), text.data(), bytes.size());
    return bytes;
}

// Old layout: entries of three names, then the empty name.
std::vector<BYTE> OldTable(const std::vector<std::u16string>& entries) {
    std::u16string text;
    for (const auto& e : entries) {
        text += e;
    }
    text.push_back(u'\0');
    return Chars(text);
}

TEST(TrayFormTable, OldTableOfTwoEntriesGrowsBySixBytes) {
    // The lengths 12 and 20 are passed because the names contain zero characters; without them
    // each string would stop after its first name.
    auto old = OldTable(
        {std::u16string(u"Tray1\0A4\0A4\0", 12), std::u16string(u"Tray2\0Letter\0Letter\0", 20)});
    auto converted = ConvertOldTrayFormTable(old);
    ASSERT_TRUE(converted);
    // The growth is two bytes for the size field at the front and two for the flag word of each
    // entry: 33 characters, or 66 bytes, become 72.
    EXPECT_EQ(converted->size(), old.size() + 6);
    const WCHAR* entry = ValidTrayFormEntries(*converted);
    ASSERT_NE(entry, nullptr);
    const WCHAR *slot, *form, *printerForm;
    // Starts at a value the conversion does not give, so the check for 0 proves that the walk
    // wrote the flag.
    WORD flag = 7;
    entry = NextTrayFormEntry(entry, &slot, &form, &printerForm, &flag);
    EXPECT_EQ(ppdui::WideView(slot), u"Tray1");
    EXPECT_EQ(ppdui::WideView(form), u"A4");
    EXPECT_EQ(ppdui::WideView(printerForm), u"A4");
    EXPECT_EQ(flag, 0);
    entry = NextTrayFormEntry(entry, &slot, &form, &printerForm, &flag);
    EXPECT_EQ(ppdui::WideView(slot), u"Tray2");
    EXPECT_EQ(ppdui::WideView(printerForm), u"Letter");
    EXPECT_EQ(*entry, 0);
    // At the final empty name the walk stays where it is, so a loop over the entries has to test
    // for that name itself.
    EXPECT_EQ(NextTrayFormEntry(entry, &slot, &form, &printerForm, &flag), entry);
}

TEST(TrayFormTable, OldTableThatDoesNotEndAtItsSizeIsRefused) {
    auto old = OldTable({std::u16string(u"Tray1\0A4\0A4\0", 12)});
    old.push_back(u'X');  // one more character after the end
    old.push_back(0);
    EXPECT_FALSE(ConvertOldTrayFormTable(old));
    auto cut = Chars(std::u16string(u"Tray1\0A4", 8));
    EXPECT_FALSE(ConvertOldTrayFormTable(cut));
    EXPECT_FALSE(ConvertOldTrayFormTable(std::vector<BYTE>{}));
}

TEST(TrayFormTable, EmptyOldTableConvertsToJustTheEnd) {
    auto converted = ConvertOldTrayFormTable(OldTable({}));
    ASSERT_TRUE(converted);
    EXPECT_EQ(converted->size(), 4u);
    EXPECT_TRUE(IsCurrentTrayFormTable(*converted));
}

TEST(TrayFormTable, CurrentTableWithBadSizeOrUnterminatedNamesIsRefused) {
    auto good = *ConvertOldTrayFormTable(OldTable({std::u16string(u"T\0F\0P\0", 6)}));
    EXPECT_NE(ValidTrayFormEntries(good), nullptr);
    auto wrongSize = good;
    // Byte 0 is the low byte of the size field. The table has 18 bytes, so the field now claims
    // 20.
    wrongSize[0] += 2;
    EXPECT_EQ(ValidTrayFormEntries(wrongSize), nullptr);
    // Drop the final empty name but keep the size field right.
    auto unterminated = good;
    unterminated.resize(good.size() - 2);
    // Field and buffer agree at 16 bytes, so the refusal comes from the missing end and not from
    // the size.
    unterminated[0] = static_cast<BYTE>(unterminated.size());
    EXPECT_EQ(ValidTrayFormEntries(unterminated), nullptr);
}

}  // namespace
