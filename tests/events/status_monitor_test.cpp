// The status monitor decision, its command line and the hand-over to Quick Print
// Setup, on a fresh machine.
#include <gtest/gtest.h>

#include <string>

#include "events/status_monitor.h"
#include "platform/atoms.h"
#include "platform/machine.h"
#include "platform/memory.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "temp_root.h"

using namespace events;

namespace {

using testing_support::TempRootTest;

class StatusMonitorTest : public TempRootTest {
  protected:
    void SetUp() override {
        TempRootTest::SetUp();
        ASSERT_FALSE(ppdui::SetMachineSetting("admin", "yes"));
    }
    void TearDown() override {
        while (ATOM atom = GlobalFindAtomW(kMonitorAtom))
            GlobalDeleteAtom(atom);
        TempRootTest::TearDown();
    }
    static void Write(const WCHAR* section, const WCHAR* key, const WCHAR* value) {
        ASSERT_TRUE(WritePrivateProfileStringW(section, key, value, kMonitorStateFile));
    }
    static std::u16string Read(const WCHAR* section, const WCHAR* key) {
        WCHAR text[256] = {};
        GetPrivateProfileStringW(section, key, u"<none>", text, 256, kMonitorStateFile);
        return text;
    }
    static void RegisterMonitor(const WCHAR* folder) {
        HKEY key;
        ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kMonitorAppPathKey, 0, nullptr, 0,
                                  KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        const std::u16string value(folder);
        ASSERT_EQ(RegSetValueExW(key, u"Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder),
                                 static_cast<DWORD>((value.size() + 1) * sizeof(WCHAR))),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }
};

TEST_F(StatusMonitorTest, DecisionByWatchedState) {
    GlobalAddAtomW(kMonitorAtom);
    Write(kWatchedPortsSection, u"Office", u"USB001");
    Write(kBusyPortsSection, u"LPT1:", u"");
    struct Case {
        const WCHAR* port;
        const WCHAR* wanted;
        bool launch;
        const char16_t* key;
    } cases[] = {
        {u"USB001", u"+", false, u"Office"}, {u"USB001", u"-", true, u"Office"},
        {u"LPT1:", u"+", false, u"LPT1:"},   {u"LPT1:", u"-", true, u"LPT1:"},
        {u"COM1:", u"+", true, u""},         {u"COM1:", u"-", false, u""},
        {u"usb001", u"+", true, u""},        {u"FILE:", u"+", false, u""},
        {u"file", u"-", false, u""},
    };
    for (const Case& c : cases) {
        std::u16string key;
        EXPECT_EQ(StatusMonitorNeedsLaunch(c.port, c.wanted, &key), c.launch)
            << ppdui::ToUtf8(c.port) << " " << ppdui::ToUtf8(c.wanted);
        EXPECT_EQ(key, c.key);
    }
    EXPECT_EQ(Read(kWatchedPortsSection, u"Office"), u"USB001") << "kept while the monitor runs";
}

TEST_F(StatusMonitorTest, StaleSectionsAreRemovedWithoutTheMonitor) {
    Write(kWatchedPortsSection, u"Office", u"USB001");
    Write(kBusyPortsSection, u"USB001", u"");
    Write(kMonitorNamesSection, u"USB001", u"Office");
    std::u16string key;
    EXPECT_TRUE(StatusMonitorNeedsLaunch(u"USB001", u"+", &key));
    EXPECT_EQ(key, u"");
    EXPECT_EQ(Read(kWatchedPortsSection, u"Office"), u"<none>");
    EXPECT_EQ(Read(kBusyPortsSection, u"USB001"), u"<none>");
    EXPECT_EQ(Read(kMonitorNamesSection, u"USB001"), u"Office") << "not the launcher's to tidy";
    EXPECT_FALSE(StatusMonitorNeedsLaunch(u"USB001", u"-", nullptr));
}

TEST_F(StatusMonitorTest, CommandLine) {
    EXPECT_EQ(BuildMonitorCommand(u"Office", u"USB001", u"+"), u"") << "not registered";
    RegisterMonitor(u"C:\\Program Files\\Plover");
    EXPECT_EQ(BuildMonitorCommand(u"Office", u"USB001", u"+"),
              u"\"C:\\Program Files\\Plover\\zazozedi.exe\" Office on USB001");
    EXPECT_EQ(BuildMonitorCommand(u"Office", u"USB001", u"-"),
              u"\"C:\\Program Files\\Plover\\zazozedi.exe\" -Office on USB001");
    Write(kMonitorNamesSection, u"USB001", u"Front desk");
    EXPECT_EQ(BuildMonitorCommand(u"Office", u"USB001", u"-"),
              u"\"C:\\Program Files\\Plover\\zazozedi.exe\" \"-Front desk\" on USB001");
}

// Every name reaches the monitor as one argument, whatever blanks, quotes and
// backslashes it holds.
TEST_F(StatusMonitorTest, NamesAreSingleArgumentsOfTheCommandLine) {
    RegisterMonitor(u"C:\\Plover");
    const std::u16string names[] = {u"USB002 extra", u"a\"b",     u"ipp://host:631/printers/q",
                                    u"C:\\dir\\",    u"x\\\"y z", u"\"",
                                    u"tab\there"};
    for (const std::u16string& name : names) {
        SCOPED_TRACE(ppdui::ToUtf8(name));
        const std::u16string command = BuildMonitorCommand(name.c_str(), name.c_str(), u"+");
        int count = 0;
        LPWSTR* words = CommandLineToArgvW(command.c_str(), &count);
        ASSERT_NE(words, nullptr);
        ASSERT_EQ(count, 4) << ppdui::ToUtf8(command);
        EXPECT_EQ(std::u16string(words[0]), u"C:\\Plover\\zazozedi.exe");
        EXPECT_EQ(std::u16string(words[1]), name);
        EXPECT_EQ(std::u16string(words[2]), u"on");
        EXPECT_EQ(std::u16string(words[3]), name);
        LocalFree(words);
    }
}

// The registered folder names the program only on a fixed drive of the machine.
TEST_F(StatusMonitorTest, TheProgramFolderMustBeOnAMachineDrive) {
    struct Case {
        const char16_t* folder;
        bool used;
    } cases[] = {
        {u"C:\\Plover", true}, {u"c:\\Plover", true},  {u"Z:\\usr\\bin", false},
        {u"z:\\tmp", false},   {u"Q:\\Plover", false}, {u"\\\\server\\share", false},
        {u"Plover", false},    {u"C:Plover", false},   {u"\\Plover", false},
    };
    for (const Case& c : cases) {
        RegisterMonitor(c.folder);
        EXPECT_EQ(MonitorFolder().empty(), !c.used) << ppdui::ToUtf8(c.folder);
        EXPECT_EQ(BuildMonitorCommand(u"Office", u"USB001", u"+").empty(), !c.used)
            << ppdui::ToUtf8(c.folder);
    }
}

TEST_F(StatusMonitorTest, AnOverlongRegisteredFolderIsNotUsed) {
    RegisterMonitor(std::u16string(200, u'x').c_str());
    EXPECT_EQ(BuildMonitorCommand(u"Office", u"USB001", u"+"), u"");
}

}  // namespace
