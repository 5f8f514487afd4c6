// The Destination sub-page driven through ppdui sheet: the lists a person sees for
// the mailbox units and the finisher, dialogs 116 and 117, the named settings in the
// profile files, and the mailbox manager told on OK.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "advanced_test_fixture.h"
#include "platform/window.h"
#include "wait_until.h"

namespace {

using namespace advanced_test;

class DestinationPage : public AdvancedPageTest {
  protected:
    void SetUp() override {
        AdvancedPageTest::SetUp();
        AddPrinter();
    }
    void TearDown() override {
        // A mailbox manager still running is asked to end before its machine goes.
        Host({"companions", "stop", "--all"});
        AdvancedPageTest::TearDown();
    }
    void Installed(const char* options) {
        Host({"data", "set", kPrinter, "ACC", "number", options});
    }
    void Profile(const std::string& file, const std::string& section, const std::string& key,
                 const std::string& value) {
        Host({"profile", "set", file, section, key, value});
    }
    std::string ProfileValue(const std::string& file, const std::string& section,
                             const std::string& key) {
        std::string out;
        Host({"profile", "get", file, section, key, "--default", "(missing)"}, &out);
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
            out.pop_back();
        return out;
    }
    // Runs a script on the sheet with the Destination sub-page showing.
    nlohmann::json Run(const std::string& lines, const std::string& in = {}) {
        return AdvancedPageTest::Run("page 1\nclick kIcon6Button\n" + lines, in);
    }
    std::string ManagerLog() {
        std::ifstream in(root() / "drive_c" / "WINDOWS" / "KVQV5000.log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static bool WaitFor(const std::function<bool()>& condition) {
        return testing_support::WaitUntil(condition);
    }
};

std::vector<std::string> Items(const nlohmann::json& control) {
    return control["items"].get<std::vector<std::string>>();
}

// A family-1 printer with the 10-tray unit and mailboxes from tray 7, as the page
// shows it and as the record keeps the user's mailbox.
// A family-2 printer with the 4-bin mailbox, the finisher and no lower tray: the
// picture shows each unit, the chosen output in blue, and tray 2 with its drawer.
TEST_F(DestinationPage, Family2PrinterPictureShowsItsUnits) {
    Installed("120");  // 0x78: the 4-bin mailbox, the finisher, the multi-purpose feeder
    const std::string in = Record([](DriverDevmode& r) { SetFamily(r, 2); });
    struct Case {
        std::string lines;
        const char* why;
    } cases[] = {
        {"select kDestinationList Finisher\n"
         "expect kDestinationPicture pixel 125 55 #0000FF\n"
         "expect kDestinationPicture pixel 130 120 #C0C0C0\n"
         "expect kDestinationPicture pixel 117 120 #000000\n",
         "the finisher, its tray chosen"},
        {"select kDestinationList QV Tray 2\n"
         "expect kDestinationPicture pixel 50 56 #0000FF\n"
         "expect kDestinationPicture pixel 90 48 #000000\n"
         "expect kDestinationPicture pixel 125 55 #FFFFFF\n",
         "the mailbox, its second bin chosen"},
        {"page 0\nselect kFirstPageList Tray2\n"
         "expect kPrinterPicture pixel 50 177 #0000FF\n"
         "expect kPrinterPicture pixel 9 172 #FFFFFF\n"
         "expect kPrinterPicture pixel 8 175 #000000\n",
         "tray 2 chosen, in its drawer"},
    };
    for (const Case& c : cases) {
        auto j = Run(c.lines + "cancel\n", in);
        EXPECT_EQ(j["result"], "Cancel") << c.why;
    }
}

TEST_F(DestinationPage, TenTrayUnitWithMailboxesFromTraySeven) {
    Installed("0x4000");
    Profile("kvqv5001.ini", "Mailbox,USB001", "Protect", "7");
    Profile("kvqv5001.ini", "Mailbox,USB001", "user0", "bob;8");
    Profile("kvqv5001.ini", "Mailbox,USB001", "user1", "eve;10");
    const std::string in = Record([](DriverDevmode& r) { r.priv.mailboxMonitor = 1; });
    auto j =
        Run("expect kMailboxNumberList selection #4\n"
            "select kDestinationList bob (QV Tray 8)\n"
            "expect kAvoidFullCheck enabled 1\n"
            "dump\nok\n",
            in);
    ASSERT_EQ(j["result"], "OK");
    auto page = ById(j["dumps"][0]);
    EXPECT_EQ(Items(page[ids::kDestinationList]),
              (std::vector<std::string>{
                  "Standard Output Tray", "Stacker (up to Tray 6)", "Sorter (up to Tray 6)",
                  "bob (QV Tray 8)", "eve (QV Tray10)", "QV Tray 1", "QV Tray 2", "QV Tray 3",
                  "QV Tray 4", "QV Tray 5", "QV Tray 6", "QV Tray 7 (Mailbox)",
                  "QV Tray 8 (Mailbox)", "QV Tray 9 (Mailbox)", "QV Tray10 (Mailbox)"}));
    EXPECT_EQ(page[ids::kStapleCheck]["visible"], false);
    auto out = Out();
    EXPECT_EQ(out["private"]["outputDestination"], 8);
    EXPECT_EQ(out["private"]["mailboxProtect"], 7);
    EXPECT_EQ(out["private"]["mailboxUser"], "bob");
    // OK saved the port's configuration and, with the monitor, the choice for the printer.
    EXPECT_EQ(ProfileValue("kvqv5001.ini", kPrinter, "USB001"), "8");
    EXPECT_EQ(ProfileValue("kvqv5001.ini", kPrinter, "USB001_"), "bob");
}

// A family-2 printer with the 4-tray unit: all four trays or none are mailboxes, and
// with mailboxes there is no stacker or sorter.
TEST_F(DestinationPage, FourTrayUnitOfAFamilyTwoPrinter) {
    Installed("0x0010");
    Profile("kvqv5001.ini", "Mailbox,USB001", "Protect", "3");
    const std::string in = Record([](DriverDevmode& r) { SetFamily(r, 2); });
    auto j = Run("dump\ncancel\n", in);
    auto page = ById(j["dumps"][0]);
    EXPECT_EQ(Items(page[ids::kMailboxNumberList]),
              (std::vector<std::string>{"None", " 4 Mailboxes"}));
    EXPECT_EQ(page[ids::kMailboxNumberList]["selection"], 1);
    EXPECT_EQ(Items(page[ids::kDestinationList]),
              (std::vector<std::string>{"Standard Output Tray", "QV Tray 1 (Mailbox)",
                                        "QV Tray 2 (Mailbox)", "QV Tray 3 (Mailbox)",
                                        "QV Tray 4 (Mailbox)"}));
    EXPECT_EQ(page[ids::kStapleCheck]["visible"], true);
}

// A family-2 printer with the finisher: Staple and Job Offset, one unchecking the other.
TEST_F(DestinationPage, FinisherOfAFamilyTwoPrinter) {
    Installed("0x0030");
    const std::string in = Record([](DriverDevmode& r) { SetFamily(r, 2); });
    auto j =
        Run("select kDestinationList Finisher\n"
            "expect kStapleCheck enabled 1\n"
            "click kStapleCheck\nclick kJobOffsetCheck\n"
            "expect kStapleCheck checked 0\n"
            "ok\n",
            in);
    ASSERT_EQ(j["result"], "OK");
    auto out = Out();
    EXPECT_EQ(out["private"]["outputDestination"], -3);
    EXPECT_EQ(out["private"]["staple"], 0);
    EXPECT_EQ(out["private"]["jobOffset"], 1);
}

// The mailbox unit taken out: a tray destination is the standard tray at the next start.
TEST_F(DestinationPage, RemovedUnitTurnsATrayIntoTheStandardTray) {
    Installed("0");
    const std::string in = Record([](DriverDevmode& r) {
        r.priv.mailboxMonitor = 0;
        r.priv.outputDestination = 8;
    });
    auto j =
        Run("expect kDestinationList selection Standard Output Tray\n"
            "expect kDestinationList enabled 0\nok\n",
            in);
    ASSERT_EQ(j["result"], "OK");
    EXPECT_EQ(Out()["private"]["outputDestination"], 0);
}

// Dialog 116: user names of at most 25 characters by the rules; the users reach the
// Destination list.
TEST_F(DestinationPage, MailboxUsersDialog) {
    Installed("0x4000");
    Profile("kvqv5001.ini", "Mailbox,USB001", "Protect", "7");
    auto j =
        Run("click kEditMailboxUsersButton\n"
            "expect window User Setting\n"
            "expect kAddMailboxUserButton enabled 0\n"
            "type kMailboxUserEdit J.Smith\n"
            "select kMailboxTrayList QV Tray 9\n"
            "click kAddMailboxUserButton\n"
            "type kMailboxUserEdit a;b\n"
            "answer ok\nclick kAddMailboxUserButton\n"
            "type kMailboxUserEdit . .\n"
            "answer ok\nclick kAddMailboxUserButton\n"
            "type kMailboxUserEdit Anne\n"
            "select kMailboxTrayList QV Tray 7\n"
            "click kAddMailboxUserButton\n"
            "dump\nok\n"
            "expect kDestinationList selection Standard Output Tray\n"
            "dump\nok\n");
    ASSERT_EQ(j["result"], "OK");
    ASSERT_EQ(j["messageBoxes"].size(), 2u);
    for (const auto& box : j["messageBoxes"])
        EXPECT_EQ(box["text"].get<std::string>().rfind(
                      "User Names can contain up to 25 upper or lower case characters", 0),
                  0u);
    auto dialog = ById(j["dumps"][0]);
    EXPECT_EQ(Items(dialog[ids::kMailboxUserList]),
              (std::vector<std::string>{"Anne\tQV Tray 7", "J.Smith\tQV Tray 9"}));
    auto page = ById(j["dumps"][1]);
    EXPECT_EQ(Items(page[ids::kDestinationList])[3], "Anne (QV Tray 7)");
    EXPECT_EQ(Items(page[ids::kDestinationList])[4], "J.Smith (QV Tray 9)");
    EXPECT_EQ(ProfileValue("kvqv5001.ini", "Mailbox,USB001", "user0"), "Anne;7");
    EXPECT_EQ(ProfileValue("kvqv5001.ini", "Mailbox,USB001", "user1"), "J.Smith;9");
}

// Shift with Save As offers "Save As Administrators" for the rest of the page's life;
// the administrators' setting lands in the shared file.
TEST_F(DestinationPage, ShiftOffersSavingForAdministrators) {
    Installed("0x4000");
    auto j =
        Run("click kSaveUserSettingButton\n"
            "expect window Save As\n"
            "expect kSaveAsAdministratorsCheck visible 0\n"
            "cancel\n"
            "access r\nkey tab\nkey space shift\n"
            "expect window Save As\n"
            "expect kSaveAsAdministratorsCheck visible 1\n"
            "expect kSaveAsAdministratorsCheck checked 1\n"
            "type kUserSettingNameBox Primary:\n"
            "answer ok\nok\n"
            "expect window Save As\n"
            "type kUserSettingNameBox Night Shift\n"
            "ok\n"
            "expect kUserSettingList selection Night Shift *\n"
            "click kSaveUserSettingButton\n"
            "expect kSaveAsAdministratorsCheck visible 1\n"
            "cancel\nok\n");
    ASSERT_EQ(j["result"], "OK");
    // The name of the list's own section is refused.
    ASSERT_EQ(j["messageBoxes"].size(), 1u);
    EXPECT_EQ(ProfileValue("C:\\WINDOWS\\System32\\spool\\drivers\\x64\\3\\kvqv5000.ini",
                           "Primary:", "Define0"),
              "Night Shift");
    EXPECT_EQ(ProfileValue("kvqv5001.ini", "Mailbox,USB001", "PreDef"), "Night Shift;0");
}

// A deleted administrators' setting chosen by "PreDef" is forgotten at the next start.
TEST_F(DestinationPage, DeletedAdministratorsSettingLeavesPreDef) {
    Installed("0x4000");
    Profile("kvqv5001.ini", "Mailbox,USB001", "PreDef", "Gone;0");
    Profile("kvqv5001.ini", "Mailbox,USB001", "Protect", "9");
    EXPECT_EQ(Run("expect kUserSettingList selection USB001\n"
                  "expect kMailboxNumberList selection #2\ncancel\n")["result"],
              "Cancel");
    EXPECT_EQ(ProfileValue("kvqv5001.ini", "Mailbox,USB001", "PreDef"), "(missing)");
}

// Use Mailbox Monitor switched on and confirmed starts the manager for the port and
// printer; switched off it is told to end.
TEST_F(DestinationPage, MailboxManagerStartedAndStopped) {
    Installed("0x4000");
    std::string in = Record([](DriverDevmode& r) { r.priv.mailboxMonitor = 0; });
    ASSERT_EQ(Run("expect kMailboxMonitorCheck checked 0\nclick kMailboxMonitorCheck\nok\n",
                  in)["result"],
              "OK");
    EXPECT_TRUE(WaitFor([] { return FindWindowW(u"KVQV5000", nullptr) != nullptr; }));
    EXPECT_TRUE(WaitFor(
        [&] { return ManagerLog().find("watch USB001 for Demo PL-7350") != std::string::npos; }));
    ASSERT_EQ(Run("expect kMailboxMonitorCheck checked 1\nclick kMailboxMonitorCheck\nok\n",
                  (root() / "out.dm").string())["result"],
              "OK");
    EXPECT_TRUE(WaitFor([] { return FindWindowW(u"KVQV5000", nullptr) == nullptr; }));
    EXPECT_TRUE(WaitFor([&] { return ManagerLog().ends_with("ended\n"); }));
    // Told that there is nothing to watch, then to end.
    EXPECT_EQ(ProfileValue("kvqv5001.ini", ":KVQV5000:", "Port"), "");
    EXPECT_EQ(ManagerLog().rfind("start\nwatch USB001 for Demo PL-7350\n", 0), 0u);
    EXPECT_NE(ManagerLog().find("close\nended\n"), std::string::npos);
}

}  // namespace
