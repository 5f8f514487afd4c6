// Mailbox configurations in the profile files: the port's own and the named ones
// read into the settings, saved under a name, listed and deleted, and the numbered
// lists they are kept in.
#include <gtest/gtest.h>

#include <cstring>

#include "config/profile_text.h"
#include "installed_printer.h"
#include "platform/memory.h"
#include "settings/settings_text.h"
#include "stores/mailbox_configurations.h"
#include "stores/mailbox_settings.h"
#include "stores/profile_lists.h"

using namespace settings;
using namespace stores;
using config::ProfileText;
using config::WriteProfileText;

namespace {

constexpr char16_t kPort[] = u"USB001";

template <std::size_t N>
std::u16string Field(const WCHAR (&field)[N]) {
    return std::u16string(WideField(field));
}
constexpr char16_t kPrinter[] = u"Office Printer";

class MailboxConfigurations : public testing_support::InstalledPrinterTest {
  protected:
    void SetUp() override {
        InstalledPrinterTest::SetUp();
        heap_ = HeapCreate(0, 0, 0);
        ASSERT_NE(heap_, nullptr);
        std::memset(&users_, 0, sizeof users_);
        std::memset(&p_, 0, sizeof p_);
        p_.modelFlags = 1;
        p_.installedOptions = 0x4000;  // the 10-tray unit
    }
    void TearDown() override {
        HeapDestroy(heap_);
        InstalledPrinterTest::TearDown();
    }
    static std::u16string User(const char16_t* section, const char16_t* key) {
        return ProfileText(kUserMailboxFile, section, key, u"(missing)");
    }
    static std::u16string Shared(const char16_t* section, const char16_t* key) {
        return ProfileText(SharedMailboxFile(), section, key, u"(missing)");
    }
    static void UserValue(const char16_t* section, const char16_t* key, const char16_t* value) {
        ASSERT_TRUE(WriteProfileText(kUserMailboxFile, section, key, value));
    }
    static void SharedValue(const char16_t* section, const char16_t* key, const char16_t* value) {
        ASSERT_TRUE(WriteProfileText(SharedMailboxFile(), section, key, value));
    }
    std::u16string ReadForPage() {
        const MailboxPage page{users_, heap_};
        return ReadMailboxSettings(kPort, p_, kPrinter, &page);
    }
    ChosenSetting Chosen(int entry, const char16_t* text, DWORD flags) const {
        return ChosenSetting{entry, text, kPort, kPrinter, flags};
    }
    HANDLE heap_ = nullptr;
    MailboxUsers users_;
    PrivateDevmode p_;
};

// "PreDef" names this user's setting: its trays, range, users and (with the monitor)
// the destination and user remembered for the printer.
TEST_F(MailboxConfigurations, PredefinedSettingIsReadWithItsUsers) {
    UserValue(u"Mailbox,USB001", u"PreDef", u"Team");
    UserValue(u"Team", u"QV5000", u"10");
    UserValue(u"Team", u"Protect", u"7");
    UserValue(u"Team", u"AvoidFull", u"0");
    UserValue(u"Team", u"user0", u"bob;8");
    UserValue(u"Team", u"user1", u"A name that is longer than thirty-one;9");
    UserValue(u"Team", u"user3", u"after a gap;10");
    UserValue(kPrinter, u"Team", u"8");
    UserValue(kPrinter, u"Team_", u"bob");
    p_.mailboxMonitor = 1;
    EXPECT_EQ(ReadForPage(), u"Team");
    EXPECT_EQ(p_.mailboxBins, 10);
    EXPECT_EQ(p_.mailboxProtect, 7);
    EXPECT_EQ(p_.avoidFull, 0);
    EXPECT_EQ(p_.outputDestination, 8);
    EXPECT_EQ(Field(users_.currentUser), u"bob");
    EXPECT_EQ(Field(users_.portName), kPort);
    const auto users = UsersOf(users_);
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[0].name, u"bob");
    EXPECT_EQ(users[0].tray, 8);
    EXPECT_EQ(users[1].name, u"A name that is longer than thir");
    EXPECT_EQ(users[1].tray, 9);
}

// Without the monitor the destination is the document's own, and the user is the
// record's mailbox user when the table has that user on that tray.
TEST_F(MailboxConfigurations, RecordUserIsKeptWhenTheTableHasHim) {
    UserValue(u"Mailbox,USB001", u"QV5000", u"10");
    UserValue(u"Mailbox,USB001", u"Protect", u"7");
    UserValue(u"Mailbox,USB001", u"user0", u"BOB;8");
    SetWideField(p_.mailboxUser, u"bob");
    p_.outputDestination = 8;
    EXPECT_EQ(ReadForPage(), u"");
    EXPECT_EQ(p_.outputDestination, 8);
    EXPECT_EQ(Field(users_.currentUser), u"bob");
    p_.outputDestination = 9;
    ReadForPage();
    EXPECT_EQ(Field(users_.currentUser), u"");

    // The record keeps 16 characters of a longer name; the table's whole name is kept.
    UserValue(u"Mailbox,USB001", u"user1", u"Alexandra Konstantinou;9");
    SetWideField(p_.mailboxUser, u"Alexandra Konstantinou");
    ASSERT_EQ(Field(p_.mailboxUser), u"Alexandra Konsta");
    ReadForPage();
    EXPECT_EQ(Field(users_.currentUser), u"Alexandra Konstantinou");
}

// A "PreDef" of an administrators' setting that is gone is removed, and the port's
// own configuration is used.
TEST_F(MailboxConfigurations, StaleAdministratorsChoiceFallsBackToThePort) {
    UserValue(u"Mailbox,USB001", u"PreDef", u"Gone;0");
    UserValue(u"Mailbox,USB001", u"QV5000", u"10");
    UserValue(u"Mailbox,USB001", u"Protect", u"3");
    EXPECT_EQ(ReadForPage(), u"Gone;0");
    EXPECT_EQ(User(u"Mailbox,USB001", u"PreDef"), u"(missing)");
    EXPECT_EQ(p_.mailboxProtect, 3);

    // One that exists is read from the shared file.
    SharedValue(u"Ops", u"QV5000", u"10");
    SharedValue(u"Ops", u"Protect", u"9");
    UserValue(u"Mailbox,USB001", u"PreDef", u"Ops;0");
    ReadForPage();
    EXPECT_EQ(p_.mailboxProtect, 9);
    EXPECT_EQ(User(u"Mailbox,USB001", u"PreDef"), u"Ops;0");
}

// A context for another port or printer tells the manager's section what to watch.
TEST_F(MailboxConfigurations, ContextNamesThePortAndPrinterToWatch) {
    UserValue(u":KVQV5000:", u"Port", u"LPT1:");
    ReadMailboxSettings(kPort, p_, kPrinter);
    EXPECT_EQ(User(u":KVQV5000:", u"Port"), kPort);
    EXPECT_EQ(User(u":KVQV5000:", u"Printer"), kPrinter);
    // The settings-level rules follow the read: the 10-tray unit, no range.
    EXPECT_EQ(p_.mailboxBins, 10);
    EXPECT_EQ(p_.mailboxProtect, 0);
}

TEST_F(MailboxConfigurations, SavedUserSettingIsListedChosenAndReadBack) {
    UserValue(u"Team", u"user5", u"old;3");
    p_.mailboxBins = 10;
    p_.mailboxProtect = 7;
    p_.avoidFull = 1;
    p_.outputDestination = 8;
    ASSERT_TRUE(SetUsers(users_, heap_, {{u"bob", 8}, {u"eve", 9}}));
    SetWideField(users_.currentUser, u"bob");
    SaveUserSetting(Chosen(1, u"Team", 0), p_, users_, true);
    EXPECT_EQ(User(u"Secondary:", u"Define0"), u"Team");
    EXPECT_EQ(User(u"Mailbox,USB001", u"PreDef"), u"Team");
    EXPECT_EQ(User(u"Team", u"QV5000"), u"10");
    EXPECT_EQ(User(u"Team", u"Protect"), u"7");
    EXPECT_EQ(User(u"Team", u"Finisher"), u"(missing)");
    EXPECT_EQ(User(u"Team", u"user0"), u"bob;8");
    EXPECT_EQ(User(u"Team", u"user1"), u"eve;9");
    EXPECT_EQ(User(u"Team", u"user5"), u"(missing)");
    EXPECT_EQ(User(kPrinter, u"Team"), u"8");
    EXPECT_EQ(User(kPrinter, u"Team_"), u"bob");
    EXPECT_EQ(Field(p_.mailboxUser), u"bob");

    // Saved again under the same name (any case): the same key.
    SaveUserSetting(Chosen(1, u"TEAM", 0), p_, users_, false);
    EXPECT_EQ(User(u"Secondary:", u"Define0"), u"TEAM");
    EXPECT_EQ(User(u"Secondary:", u"Define1"), u"(missing)");

    SharedValue(u"Primary:", u"Define0", u"Ops");
    const auto entries = UserSettingEntries(kPort);
    EXPECT_EQ(entries, (std::vector<std::u16string>{kPort, u"TEAM", u"Ops *"}));
    EXPECT_EQ(PredefinedEntry(entries, u"team"), 1);
    EXPECT_EQ(PredefinedEntry(entries, u"Ops;0"), 2);
    EXPECT_EQ(PredefinedEntry(entries, u"Other"), 0);

    PrivateDevmode loaded{};
    MailboxUsers users{};
    LoadConfiguration(EntryLocation(1, u"TEAM", kPort), kPrinter, loaded, users, heap_);
    EXPECT_EQ(loaded.mailboxBins, 10);
    EXPECT_EQ(loaded.mailboxProtect, 7);
    EXPECT_EQ(loaded.outputDestination, 8);
    EXPECT_EQ(UsersOf(users).size(), 2u);
    EXPECT_EQ(Field(users.currentUser), u"bob");
}

TEST_F(MailboxConfigurations, AdministratorsSettingsNeedAdministratorsMode) {
    p_.mailboxBins = 10;
    p_.mailboxProtect = 9;
    p_.outputDestination = -1;
    // In administrators' mode the shared file gets the setting.
    SaveUserSetting(Chosen(1, u"Ops *", kAdminMode | kAdminOffered), p_, users_, true);
    EXPECT_EQ(Shared(u"Primary:", u"Define0"), u"Ops");
    EXPECT_EQ(Shared(u"Ops", u"Protect"), u"9");
    EXPECT_EQ(User(u"Mailbox,USB001", u"PreDef"), u"Ops;0");
    EXPECT_EQ(User(kPrinter, u"Ops;"), u"-1");

    // Without it only this user's choice of it is written, whatever writeChoice says.
    p_.mailboxProtect = 4;
    p_.outputDestination = 2;
    SaveUserSetting(Chosen(1, u"Ops *", 0), p_, users_, false);
    EXPECT_EQ(Shared(u"Ops", u"Protect"), u"9");
    EXPECT_EQ(User(kPrinter, u"Ops;"), u"2");
    EXPECT_EQ(User(u"Ops", u"Protect"), u"(missing)");

    // Entry 0 is the port's own configuration and clears "PreDef".
    SaveUserSetting(Chosen(0, kPort, 0), p_, users_, true);
    EXPECT_EQ(User(u"Mailbox,USB001", u"PreDef"), u"(missing)");
    EXPECT_EQ(User(u"Mailbox,USB001", u"Protect"), u"4");
    EXPECT_EQ(User(kPrinter, kPort), u"2");
}

TEST_F(MailboxConfigurations, DeletedSettingLeavesItsFileAndList) {
    for (const char16_t* name : {u"A", u"B", u"C"}) {
        p_.mailboxBins = 10;
        SaveUserSetting(Chosen(1, name, 0), p_, users_, false);
    }
    SharedValue(u"Primary:", u"Define0", u"B");
    SharedValue(u"B", u"QV5000", u"5");
    UserValue(u"Mailbox,USB001", u"PreDef", u"B");
    DeleteUserSetting(Chosen(2, u"b", 0));
    EXPECT_EQ(ReadNumberedList(kUserMailboxFile, u"Secondary:", u"Define", 81),
              (std::vector<std::u16string>{u"A", u"C"}));
    EXPECT_EQ(User(u"B", u"QV5000"), u"(missing)");
    EXPECT_EQ(User(u"Mailbox,USB001", u"PreDef"), u"(missing)");
    // The administrators' setting of the same name is another file's.
    EXPECT_EQ(Shared(u"B", u"QV5000"), u"5");

    // Without administrators' mode an administrators' setting stays in its file.
    DeleteUserSetting(Chosen(3, u"B *", 0));
    EXPECT_EQ(Shared(u"Primary:", u"Define0"), u"B");
    DeleteUserSetting(Chosen(3, u"B *", kAdminMode));
    EXPECT_EQ(Shared(u"Primary:", u"Define0"), u"(missing)");
    EXPECT_EQ(Shared(u"B", u"QV5000"), u"(missing)");
}

// Names whose sections hold the lists, the manager's port or the printer's choices.
TEST(MailboxSettingNames, ReservedSectionsAreNoNames) {
    for (const char16_t* name : {u"Secondary:", u"primary:", u":KVQV5000:", u"OFFICE PRINTER"})
        EXPECT_TRUE(IsReservedSettingName(name, kPrinter)) << std::u16string(name).size();
    for (const char16_t* name : {u"Team", u"Secondary", u"Office"})
        EXPECT_FALSE(IsReservedSettingName(name, kPrinter));
}

TEST(MailboxUserValues, ParsedFromTheirStoredForm) {
    struct Case {
        std::u16string value, name;
        WORD tray;
    } cases[] = {
        {u"bob;8", u"bob", 8}, {u"J. Smith;10", u"J. Smith", 10}, {u"no tray", u"no tray", 0},
        {u"x;", u"x", 0},      {u"x;99999999", u"x", 0},
    };
    for (const Case& c : cases) {
        const UserEntry entry = ParseUserValue(c.value);
        EXPECT_EQ(entry.name, c.name);
        EXPECT_EQ(entry.tray, c.tray) << std::string(c.value.begin(), c.value.end());
    }
    EXPECT_EQ(UserValue(u"bob", 8), u"bob;8");
}

class NumberedLists : public testing_support::TempRootTest {};

TEST_F(NumberedLists, EndAtTheFirstMissingKeyAndAreRewrittenWhole) {
    const std::u16string file = u"lists.ini";
    WriteProfileText(file, u"S", u"Define0", u"none");
    WriteProfileText(file, u"S", u"Define1", u"second");
    WriteProfileText(file, u"S", u"Define3", u"after a gap");
    WriteProfileText(file, u"S", u"Other", u"kept");
    // "none" is a name like any other; the gap ends the list.
    EXPECT_EQ(ReadNumberedList(file, u"S", u"Define", 81),
              (std::vector<std::u16string>{u"none", u"second"}));
    WriteNumberedList(file, u"S", u"define", {u"only"});
    EXPECT_EQ(ProfileText(file, u"S", u"Define0"), u"only");
    EXPECT_EQ(ProfileText(file, u"S", u"Define1", u"-"), u"-");
    EXPECT_EQ(ProfileText(file, u"S", u"Define3", u"-"), u"-");
    EXPECT_EQ(ProfileText(file, u"S", u"Other"), u"kept");
}

}  // namespace
