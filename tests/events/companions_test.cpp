// The companion stand-ins started as separate processes, with the driver's side of
// each exchange: the status monitor switched on and off for a port, Quick Print
// Setup and the mailbox manager told to reload and to end, the detection tool
// answering from a simulated printer.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "config/profile_text.h"
#include "events/status_monitor.h"
#include "model_printer.h"
#include "platform/atoms.h"
#include "platform/machine.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/spooler.h"
#include "platform/spooler_admin.h"
#include "platform/text.h"
#include "platform/window.h"
#include "settings/driver_devmode.h"
#include "settings/private_devmode.h"
#include "stores/quick_print_exchange.h"
#include "temp_root.h"
#include "wait_until.h"

using namespace settings;
using namespace config;
using namespace events;

namespace {

using events_test::Profile;

using testing_support::RunHost;

bool WaitFor(const std::function<bool()>& condition) {
    return testing_support::WaitUntil(condition);
}

class CompanionTest : public events_test::InstalledPrinterTest {
  protected:
    void TearDown() override {
        // Running stand-ins end when they are asked to or when their machine goes.
        if (GlobalFindAtomW(u"ROZIZADO running")) Start(DriverSubfolderFile(u"ROZIZADO.EXE 0"));
        if (GlobalFindAtomW(u"KVQV5000 running")) Start(DriverSubfolderFile(u"KVQV5000.EXE 0"));
        InstalledPrinterTest::TearDown();
    }
    static void Start(const std::u16string& command) {
        const std::string line = ppdui::ToUtf8(command);
        WinExec(line.c_str(), SW_SHOW);
    }
    std::string Log(const char* program) const {
        std::ifstream in(root() / "drive_c" / "WINDOWS" / (std::string(program) + ".log"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(CompanionTest, StatusMonitorStartedAndStopped) {
    PrivateDevmode settings{};
    settings.statusMonitor = 3;
    LaunchStatusMonitor(printer_, settings);
    // The monitor signals that it is ready only once it holds its atom; the launch
    // waits 2 s for that, which a loaded machine can outlast.
    ASSERT_TRUE(WaitFor([] { return GlobalFindAtomW(kMonitorAtom) != 0; }));
    std::u16string key;
    EXPECT_FALSE(StatusMonitorNeedsLaunch(u"USB001", u"+", &key));
    EXPECT_EQ(key, u"Office Printer");
    EXPECT_EQ(Profile(kMonitorStateFile, kMonitorNamesSection, u"USB001"), u"Office Printer");
    // A second document with monitoring on starts nothing.
    LaunchStatusMonitor(printer_, settings);
    EXPECT_EQ(Log("zazozedi"), "watch USB001 as Office Printer\n");

    settings.statusMonitor = 1;  // one bit is not enough
    LaunchStatusMonitor(printer_, settings);
    EXPECT_TRUE(WaitFor([] { return GlobalFindAtomW(kMonitorAtom) == 0; }));
    EXPECT_EQ(Profile(kMonitorStateFile, kWatchedPortsSection, u"Office Printer"), u"<none>");
    EXPECT_TRUE(WaitFor([&] { return Log("zazozedi").ends_with("ended\n"); }));
    EXPECT_EQ(Log("zazozedi"), "watch USB001 as Office Printer\nstop USB001\nended\n");
}

TEST_F(CompanionTest, QuickPrintSetupLooksAfterTheMonitor) {
    ASSERT_TRUE(
        WritePrivateProfileStringW(u"Office Printer", u"Model", u"MODEL7350.INI", u"rozizado.ini"));
    ASSERT_TRUE(WritePrivateProfileStringW(u"Office Printer", u"Lang", u"ENG", u"rozizado.ini"));
    const std::u16string model = DriverSubfolderFile(u"MODEL7350.INI");
    ASSERT_TRUE(WritePrivateProfileStringW(u"ENG", u"Plover", u"1", model.c_str()));
    PrivateDevmode settings{};
    settings.statusMonitor = 3;
    settings.quickPrintSetup = 1;
    LaunchStatusMonitor(printer_, settings);
    EXPECT_EQ(Profile(u"rozizado.ini", u"Office Printer", u"13"), u"1");
    EXPECT_EQ(GlobalFindAtomW(kMonitorAtom), 0);
    EXPECT_EQ(Log("zazozedi"), "");

    // Without Quick Print Setup the monitor itself is started.
    settings.quickPrintSetup = 0;
    LaunchStatusMonitor(printer_, settings);
    ASSERT_TRUE(WaitFor([] { return GlobalFindAtomW(kMonitorAtom) != 0; }));
    // Switching off with Quick Print Setup on records "0" and leaves the monitor.
    settings.statusMonitor = 0;
    settings.quickPrintSetup = 1;
    LaunchStatusMonitor(printer_, settings);
    EXPECT_EQ(Profile(u"rozizado.ini", u"Office Printer", u"13"), u"0");
    EXPECT_NE(GlobalFindAtomW(kMonitorAtom), 0);
    // A model file that does not say so: the monitor is stopped directly.
    ASSERT_TRUE(WritePrivateProfileStringW(u"ENG", u"Plover", u"0", model.c_str()));
    LaunchStatusMonitor(printer_, settings);
    EXPECT_TRUE(WaitFor([] { return GlobalFindAtomW(kMonitorAtom) == 0; }));
}

TEST_F(CompanionTest, QuickPrintSetupReloadsAndEnds) {
    WritePrivateProfileStringW(u"ROZIZADO", u"Printer", u"Office Printer", u"rozizado.ini");
    WritePrivateProfileStringW(u"Office Printer", u"Set", u"10,12", u"rozizado.ini");
    WritePrivateProfileStringW(u"Office Printer", u"10", u"2", u"rozizado.ini");
    WritePrivateProfileStringW(u"Office Printer", u"12", u"1", u"rozizado.ini");
    WritePrivateProfileStringW(u"Office Printer", u"New", u"1", u"rozizado.ini");
    Start(DriverSubfolderFile(u"ROZIZADO.EXE") + u" 1");
    EXPECT_TRUE(WaitFor([] { return GlobalFindAtomW(u"ROZIZADO running") != 0; }));
    // The driver finds the program by its window class.
    EXPECT_TRUE(WaitFor([] { return FindWindowW(u"ROZIZADO", nullptr) != nullptr; }));
    // Each step waits for the line of the one before: the programs run on their own,
    // and the running one rereads the section whenever it next looks (every half
    // second), not when it is started again.
    const auto logged = [&](const std::string& line) {
        return WaitFor([&] { return Log("ROZIZADO").find(line) != std::string::npos; });
    };
    EXPECT_TRUE(logged("reload Office Printer: 10=2 12=1\n"));
    EXPECT_EQ(Profile(u"rozizado.ini", u"Office Printer", u"New"), u"0");
    // Started once more, the program only tells that it runs already.
    Start(DriverSubfolderFile(u"ROZIZADO.EXE") + u" 1");
    EXPECT_TRUE(logged("notify\n"));
    // The driver changes the section again; the running program rereads it.
    WritePrivateProfileStringW(u"Office Printer", u"10", u"4", u"rozizado.ini");
    WritePrivateProfileStringW(u"Office Printer", u"New", u"1", u"rozizado.ini");
    EXPECT_TRUE(logged("reload Office Printer: 10=4 12=1\n"));
    EXPECT_EQ(Profile(u"rozizado.ini", u"Office Printer", u"New"), u"0");
    Start(DriverSubfolderFile(u"ROZIZADO.EXE") + u" 0");
    EXPECT_TRUE(WaitFor([] { return GlobalFindAtomW(u"ROZIZADO running") == 0; }));
    EXPECT_TRUE(WaitFor([] { return FindWindowW(u"ROZIZADO", nullptr) == nullptr; }));
    EXPECT_TRUE(WaitFor([&] { return Log("ROZIZADO").ends_with("ended\n"); }));
    EXPECT_EQ(Log("ROZIZADO"),
              "start\nreload Office Printer: 10=2 12=1\nnotify\n"
              "reload Office Printer: 10=4 12=1\nclose\nended\n");
}

// The import of a printer context starts the companion when it is not running; once
// it runs, it rereads the file by itself and no further process is started for it
// (a second start would have logged "notify" before WinExec returned).
TEST_F(CompanionTest, QuickPrintImportStartsTheCompanionOnlyWhenNotRunning) {
    const stores::QuickPrintPrinter printer{u"Office Printer", u"KvPrint",
                                            DriverSubfolderFile(u"TEST.PPD")};
    DriverDevmode settings{};
    settings.priv.quickPrintSetup = 1;
    stores::ImportQuickPrintSetup(settings, printer);
    ASSERT_TRUE(WaitFor([] { return FindWindowW(u"ROZIZADO", nullptr) != nullptr; }));
    for (int context = 0; context < 2; ++context)
        stores::ImportQuickPrintSetup(settings, printer);
    EXPECT_EQ(Log("ROZIZADO"), "start\n");
    // Switched off, the running companion is told to close.
    settings.priv.quickPrintSetup = 0;
    stores::ImportQuickPrintSetup(settings, printer);
    EXPECT_TRUE(WaitFor([&] { return Log("ROZIZADO").ends_with("ended\n"); }));
    EXPECT_EQ(Log("ROZIZADO"), "start\nclose\nended\n");
}

TEST_F(CompanionTest, MailboxManagerWatchesItsPort) {
    WritePrivateProfileStringW(u":KVQV5000:", u"Port", u"USB001", u"kvqv5001.ini");
    WritePrivateProfileStringW(u":KVQV5000:", u"Printer", u"Office Printer", u"kvqv5001.ini");
    Start(DriverSubfolderFile(u"KVQV5000.EXE") + u" 1");
    EXPECT_TRUE(WaitFor([] { return FindWindowW(u"KVQV5000", nullptr) != nullptr; }));
    EXPECT_TRUE(WaitFor([&] { return Log("KVQV5000").find("watch USB001") != std::string::npos; }));
    WritePrivateProfileStringW(u":KVQV5000:", u"Port", u"", u"kvqv5001.ini");
    EXPECT_TRUE(
        WaitFor([&] { return Log("KVQV5000").find("watch nothing") != std::string::npos; }));
    Start(DriverSubfolderFile(u"KVQV5000.EXE") + u" 0");
    EXPECT_TRUE(WaitFor([&] { return Log("KVQV5000").ends_with("ended\n"); }));
    EXPECT_TRUE(WaitFor([] { return FindWindowW(u"KVQV5000", nullptr) == nullptr; }));
    EXPECT_EQ(Log("KVQV5000"),
              "start\nwatch USB001 for Office Printer\nwatch nothing\nclose\nended\n");
}

TEST_F(CompanionTest, DetectionToolAnswersFromTheSimulatedPrinter) {
    std::string out;
    ASSERT_EQ(RunHost(root(),
                      {"device", "set", "Office Printer", "--option", "INTRAY:GS-6000=1,2",
                       "--option", "OUTTRAY:QV-6100=1", "--memory", "65536", "--tray",
                       "Tray2=LA4,2", "--macro", "12=Invoice", "--macro", "3=Letterhead"},
                      &out),
              0)
        << out;
    // Starts the tool as the driver does.
    auto ask = [&](const char* kind) {
        const ATOM atom = GlobalAddAtomW(u"KVRBATOM_7350");
        WritePrivateProfileStringW(u"Model", u"Name", u"Corvale KP-7350 series", u"opt_7350.ini");
        WritePrivateProfileStringW(u"Model", u"OptResult", u"0", u"opt_7350.ini");
        WritePrivateProfileStringW(u"Model", u"MacResult", u"0", u"opt_7350.ini");
        const std::string line = std::string("REZUREZA.EXE ") + kind + " " + std::to_string(atom) +
                                 " opt_7350.ini Office Printer";
        EXPECT_GT(WinExec(line.c_str(), SW_SHOW), 31u);
    };
    // The driver's poll: the answers are complete once the atom is gone.
    auto query = [&](const char* kind) {
        ask(kind);
        return WaitFor([] { return GlobalFindAtomW(u"KVRBATOM_7350") == 0; });
    };
    ASSERT_TRUE(query("OPT"));
    EXPECT_EQ(Profile(u"opt_7350.ini", u"Model", u"OptResult"), u"1");
    EXPECT_EQ(Profile(u"opt_7350.ini", u"INTRAY", u"GS-6000"), u"1,2");
    EXPECT_EQ(Profile(u"opt_7350.ini", u"OUTTRAY", u"QV-6100"), u"1");
    EXPECT_EQ(Profile(u"opt_7350.ini", u"STORAGECONFIG", u"DIMM"), u"1,65536,x");
    EXPECT_EQ(Profile(u"opt_7350.ini", u"INTRAYCONFIG", u"Tray2"), u"1,LA4,2");
    EXPECT_EQ(Profile(u"opt_7350.ini", u"Model", u"MacResult"), u"0");

    ASSERT_TRUE(query("MACRO"));
    EXPECT_EQ(Profile(u"opt_7350.ini", u"Model", u"MacResult"), u"1");
    EXPECT_EQ(Profile(u"opt_7350.ini", u"MACROS", u"IDLIST0"), u"3,12");
    EXPECT_EQ(Profile(u"opt_7350.ini", u"MACROCONFIG", u"12"), u"Invoice");

    // A printer that never answers leaves the results at "0" and the atom in place.
    ASSERT_EQ(RunHost(root(), {"device", "set", "Office Printer", "--answer", "no"}, &out), 0);
    // Looked at once the tool has ended, saying so: nothing it does comes later.
    ask("OPT");
    EXPECT_TRUE(WaitFor([&] {
        return Log("REZUREZA").find("OPT for Office Printer: no answer\n") != std::string::npos;
    }));
    EXPECT_NE(GlobalFindAtomW(u"KVRBATOM_7350"), 0);
    EXPECT_EQ(Profile(u"opt_7350.ini", u"Model", u"OptResult"), u"0");
    while (ATOM atom = GlobalFindAtomW(u"KVRBATOM_7350"))
        GlobalDeleteAtom(atom);
}

}  // namespace
