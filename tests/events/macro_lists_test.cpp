// Recording a job's macro in the lists of the detection result file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "events/macro_lists.h"
#include "platform/profile.h"
#include "settings/private_devmode.h"
#include "temp_root.h"

using namespace settings;
using namespace events;

namespace {

using testing_support::TempRootTest;

// Records macros from a job's settings and reads the result back from opt_7350.ini in a temporary
// root. Section MACROS holds the sorted IDs, spread over the keys IDLIST0, IDLIST1 and so on, and
// MACROCONFIG holds the names under their IDs. A name set aside is stored under the letter B and
// its ID. RecordMacro() updates lists and names from one job, while ReconcileMacroNames() matches
// the names to a whole set of reported IDs.
class MacroListTest : public TempRootTest {
  protected:
    static void Write(const WCHAR* section, const WCHAR* key, const WCHAR* value) {
        ASSERT_TRUE(WritePrivateProfileStringW(section, key, value, u"opt_7350.ini"));
    }
    static std::u16string Read(const WCHAR* section, const WCHAR* key) {
        WCHAR text[1024] = {};
        GetPrivateProfileStringW(section, key, u"<none>", text, 1024, u"opt_7350.ini");
        return text;
    }
    static PrivateDevmode Macro(DWORD id, const char16_t* name, bool keep = false) {
        PrivateDevmode p{};
        p.macroId = id;
        // The length is in characters of two bytes. The name must fit the field; the zeroed record
        // supplies the terminator.
        std::memcpy(p.macroName, name, std::char_traits<char16_t>::length(name) * 2);
        // Bit 0x02 is the Keep Macro Item setting that RecordMacro() looks at.
        p.specialFlags = keep ? 0x02 : 0;
        return p;
    }
};

TEST_F(MacroListTest, NewIdIsSortedIntoTheList) {
    Write(u"MACROS", u"IDLIST0", u"3,12");
    RecordMacro(Macro(7, u"Letterhead"));
    // Sorted by number: as text, 12 would come before 3.
    EXPECT_EQ(Read(u"MACROS", u"IDLIST0"), u"3,7,12");
    EXPECT_EQ(Read(u"MACROCONFIG", u"7"), u"Letterhead");
    // Recording it again changes no list but rewrites the name.
    Write(u"MACROS", u"IDLIST0", u"3, 7,12");
    RecordMacro(Macro(7, u"Invoice"));
    // The space is still there, so a list that already has the ID is not written again.
    EXPECT_EQ(Read(u"MACROS", u"IDLIST0"), u"3, 7,12");
    EXPECT_EQ(Read(u"MACROCONFIG", u"7"), u"Invoice");
}

TEST_F(MacroListTest, EmptyListsStartWithTheId) {
    RecordMacro(Macro(0, u""));
    // ID 0 is listed like any other, and a single ID needs no second key.
    EXPECT_EQ(Read(u"MACROS", u"IDLIST0"), u"0");
    EXPECT_EQ(Read(u"MACROS", u"IDLIST1"), u"<none>");
    EXPECT_EQ(Read(u"MACROCONFIG", u"0"), u"");
}

TEST_F(MacroListTest, TenIdsToAKeyAndNoLeftoverKeys) {
    // The tool's keys hold fewer IDs each; the rewrite packs ten to a key and
    // removes the keys it no longer needs.
    Write(u"MACROS", u"IDLIST0", u"1,2,3,4");
    Write(u"MACROS", u"IDLIST1", u"5,6,7,8");
    Write(u"MACROS", u"IDLIST2", u"9,10,11");
    Write(u"MACROS", u"IDLIST4", u"99");  // after the gap: not part of the list
    RecordMacro(Macro(32767, u"Last"));
    EXPECT_EQ(Read(u"MACROS", u"IDLIST0"), u"1,2,3,4,5,6,7,8,9,10");
    // Eleven IDs were read from the first three keys and one was added: ten fill IDLIST0, two go
    // here and IDLIST2 is removed.
    EXPECT_EQ(Read(u"MACROS", u"IDLIST1"), u"11,32767");
    EXPECT_EQ(Read(u"MACROS", u"IDLIST2"), u"<none>");
    // Reading stops at the missing IDLIST3, so this key is neither read nor deleted.
    EXPECT_EQ(Read(u"MACROS", u"IDLIST4"), u"99");
    std::vector<DWORD> expected = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 32767};
    EXPECT_EQ(ReadMacroIdList(u"opt_7350.ini"), expected);
}

TEST_F(MacroListTest, KeepMacroItemDropsTheKeptName) {
    Write(u"MACROCONFIG", u"B5", u"Old form");
    Write(u"MACROCONFIG", u"B6", u"Other");
    RecordMacro(Macro(5, u"New form"));
    EXPECT_EQ(Read(u"MACROCONFIG", u"B5"), u"Old form") << "kept without Keep Macro Item";
    RecordMacro(Macro(5, u"New form", true));
    // The new name for ID 5 makes the one set aside obsolete. B6 belongs to another ID and stays.
    EXPECT_EQ(Read(u"MACROCONFIG", u"B5"), u"<none>");
    EXPECT_EQ(Read(u"MACROCONFIG", u"5"), u"New form");
    EXPECT_EQ(Read(u"MACROCONFIG", u"B6"), u"Other");
}

TEST_F(MacroListTest, NamesAreCutToTheField) {
    PrivateDevmode p = Macro(9, u"");
    for (auto& c : p.macroName)
        c = u'M';  // no terminator inside the field
    RecordMacro(p);
    // The name ends at the field's 22 characters even without a terminator, so the fields behind
    // it are not read as text.
    EXPECT_EQ(Read(u"MACROCONFIG", u"9"), std::u16string(22, u'M'));
}

TEST_F(MacroListTest, ItemsThatAreNotNumbersAreSkipped) {
    Write(u"MACROS", u"IDLIST0", u"4,x,,70000,6");
    // The word, the empty item and 70000 are dropped one by one, and the 6 after them is still
    // read.
    std::vector<DWORD> expected = {4, 6};
    EXPECT_EQ(ReadMacroIdList(u"opt_7350.ini"), expected);
}

TEST_F(MacroListTest, NamesFollowTheReportedIdsKeptOrDeleted) {
    Write(u"MACROCONFIG", u"1", u"Alpha");
    Write(u"MACROCONFIG", u"2", u"Beta");
    Write(u"MACROCONFIG", u"B3", u"Gamma");
    Write(u"MACROCONFIG", u"note", u"not an ID");
    // With "Keep Macro Item" a name the printer no longer reports moves aside ...
    auto names = ReconcileMacroNames(u"opt_7350.ini", {1, 4}, true);
    // ID 4 is reported but has no name, so just ID 1 is returned.
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].id, 1u);
    EXPECT_EQ(names[0].name, u"Alpha");
    EXPECT_EQ(Read(u"MACROCONFIG", u"2"), u"<none>");
    EXPECT_EQ(Read(u"MACROCONFIG", u"B2"), u"Beta");
    // ID 3 is not reported either, so its name stays aside.
    EXPECT_EQ(Read(u"MACROCONFIG", u"B3"), u"Gamma");
    EXPECT_EQ(Read(u"MACROCONFIG", u"note"), u"not an ID");
    // ... and comes back when the ID is reported again.
    names = ReconcileMacroNames(u"opt_7350.ini", {1, 2, 3}, true);
    // The names of 2 and 3 return from B2 and B3 to their plain keys, so all three IDs have one.
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(Read(u"MACROCONFIG", u"2"), u"Beta");
    EXPECT_EQ(Read(u"MACROCONFIG", u"B2"), u"<none>");
    EXPECT_EQ(Read(u"MACROCONFIG", u"3"), u"Gamma");
    // Without it the names of IDs not reported, and the kept ones, are deleted.
    names = ReconcileMacroNames(u"opt_7350.ini", {3}, false);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].name, u"Gamma");
    EXPECT_EQ(Read(u"MACROCONFIG", u"1"), u"<none>");
    // In this mode a key that is no ID goes too, while keeping names had left it alone.
    EXPECT_EQ(Read(u"MACROCONFIG", u"note"), u"<none>");
}

TEST_F(MacroListTest, KeyListCutShortDropsItsLastKey) {
    Write(u"S", u"first", u"1");
    Write(u"S", u"second", u"2");
    EXPECT_EQ(ProfileKeys(u"opt_7350.ini", u"S", 64),
              (std::vector<std::u16string>{u"first", u"second"}));
    // "first" and its terminator take 6 of the 10 characters, so "second" cannot fit whole. Its
    // remainder would pass for a real key name and is dropped.
    EXPECT_EQ(ProfileKeys(u"opt_7350.ini", u"S", 10), std::vector<std::u16string>{u"first"});
    // A missing section gives an empty list and no error.
    EXPECT_TRUE(ProfileKeys(u"opt_7350.ini", u"none", 64).empty());
}

}  // namespace
