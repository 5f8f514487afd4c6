// The host's event, upgrade, print and device commands on a fresh machine.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "model_printer.h"

namespace {

using testing_support::RunHost;

class HostCommandTest : public events_test::InstalledPrinterTest {
  protected:
    // Callers that need only the exit code may leave out the second argument; the output is then
    // captured and dropped.
    int Host(const std::vector<std::string>& args, std::string* out = nullptr) {
        std::string ignored;
        return RunHost(root(), args, out ? out : &ignored);
    }
    // Saves the printer's current settings under the root, so the file goes away with it. Each
    // call writes the same path again.
    std::string SettingsFile() {
        const std::string file = (root() / "office.dm").string();
        std::string out;
        EXPECT_EQ(Host({"settings", events_test::kPrinterName, "--out", file}, &out), 0) << out;
        return file;
    }
    nlohmann::json Print(const std::string& settings, const char* clock) {
        // The clock must be set before printing, because the job's interval is taken from the
        // machine's time and not from the real one.
        EXPECT_EQ(Host({"machine", "set", "clock", clock}), 0);
        std::string out;
        EXPECT_EQ(Host({"print", events_test::kPrinterName, "--devmode", settings, "--auto-sleep",
                        "--json"},
                       &out),
                  0)
            << out;
        return nlohmann::json::parse(out, nullptr, false);
    }
};

TEST_F(HostCommandTest, TwoJobsTwoHoursApart) {
    const std::string settings = SettingsFile();
    auto first = Print(settings, "2026-12-15T08:00:00");
    // No job came before, so there is no interval and the time stays at 240.
    EXPECT_EQ(first["jobInterval"], 0);
    EXPECT_EQ(first["autoSleepTime"], 240);
    auto second = Print(settings, "2026-12-15T10:00:00");
    EXPECT_EQ(second["jobInterval"], 7200);
    // The formula would give 241 - 7200 / 60 = 121. With no stored gap to average with, an
    // interval this long gets 30 instead.
    EXPECT_EQ(second["autoSleepTime"], 30) << "a long idle time without history";
    auto third = Print(settings, "2026-12-15T10:30:00");
    EXPECT_EQ(third["jobInterval"], 1800);
    // The two hours before the second job are history by now: 9000 s / 120 = 75, and 241 - 75 =
    // 166.
    EXPECT_EQ(third["autoSleepTime"], 241 - (1800 + 7200) / 120);
    auto fourth = Print(settings, "2026-12-15T12:30:00");
    // Three gaps total 16200 s, so the divisor is 3 * 60 = 180: the mean is 90 minutes and the
    // result 151.
    EXPECT_EQ(fourth["autoSleepTime"], 241 - (7200 + 1800 + 7200) / 180);
    EXPECT_EQ(fourth["job"], 4);
    // The model's default settings switch the status monitor on: it watches the port.
    EXPECT_EQ(fourth["statusMonitor"]["portWatched"], true);
}

TEST_F(HostCommandTest, PrintWithThePrinterDefaultsOrAFile) {
    std::string out;
    // Without --devmode the job uses the default record printer add stored.
    ASSERT_EQ(Host({"print", events_test::kPrinterName, "--json"}, &out), 0) << out;
    EXPECT_EQ(nlohmann::json::parse(out)["job"], 1);
    EXPECT_TRUE(nlohmann::json::parse(out).contains("jobInterval")) << out;
    // Exit code 2 stands for an argument that is not acceptable, 1 for a well-formed request that
    // fails, such as the unknown printer below.
    EXPECT_EQ(Host({"print", events_test::kPrinterName, "--pages", "0"}), 2);
    EXPECT_EQ(Host({"print", "No Such Printer", "--devmode", SettingsFile()}), 1);
}

// The print command reads its record through the same checked reader as every other
// command: a form name without its terminating zero ends within its field, and a
// record whose sizes do not match its file is refused.
TEST_F(HostCommandTest, PrintReadsAHostileRecordSafely) {
    // Starting from a valid record leaves the altered form name as the only thing that can go
    // wrong.
    const std::string good = SettingsFile();
    std::ifstream in(good, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // Keeps the writes below in range: they reach up to byte 165.
    ASSERT_GT(bytes.size(), 220u);
    // dmFormName: 32 UTF-16 units at offset 102, all 'F', no zero.
    for (std::size_t i = 0; i < 32; ++i) {
        // Each unit is stored low byte first, so 'F' is followed by a zero byte. That byte does
        // not end the name; only a whole zero unit would.
        bytes[102 + 2 * i] = 'F';
        bytes[103 + 2 * i] = 0;
    }
    const auto write = [&](const std::string& name, const std::string& content) {
        const std::string path = (root() / name).string();
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the host opens it.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    };
    std::string out;
    ASSERT_EQ(Host({"print", events_test::kPrinterName, "--devmode",
                    write("unterminated.dm", bytes), "--json"},
                   &out),
              0)
        << out;
    const auto job = nlohmann::json::parse(out, nullptr, false);
    ASSERT_FALSE(job.is_discarded()) << out;
    // A field of 32 units holds at most 31 characters and a zero. Each 'F' is one byte in UTF-8,
    // so a reader running past the field would show up as a longer string.
    EXPECT_LE(job["devmode"]["dmFormName"].get<std::string>().size(), 31u) << out;
    // One byte less than the sizes in the record call for is enough to have it refused.
    EXPECT_EQ(Host({"print", events_test::kPrinterName, "--devmode",
                    write("short.dm", bytes.substr(0, bytes.size() - 1))},
                   &out),
              1)
        << out;
}

TEST_F(HostCommandTest, PrinterEventsAndUpgrade) {
    std::string out;
    EXPECT_EQ(
        Host({"event", "printer", events_test::kPrinterName, "cache-refresh", "--json"}, &out), 0)
        << out;
    EXPECT_EQ(nlohmann::json::parse(out)["result"], true);
    EXPECT_EQ(Host({"event", "printer", events_test::kPrinterName, "initialize"}), 0);
    // The command does not take "delete" as an event name, so this is a usage error and the
    // printer stays for the upgrade below.
    EXPECT_EQ(Host({"event", "printer", events_test::kPrinterName, "delete"}), 2);
    EXPECT_EQ(Host({"upgrade", events_test::kPrinterName, "--json"}, &out), 0) << out;
    EXPECT_EQ(nlohmann::json::parse(out)["result"], true);
    // Adding the printer sent the initialise event: the language is registered.
    EXPECT_EQ(Host({"profile", "get", "KVPP2KA.INI", "ZUDIR00A", "SplLang"}, &out), 0);
    EXPECT_EQ(out, "1033\n");
}

TEST_F(HostCommandTest, DeviceSetShowAndBadInput) {
    std::string out;
    ASSERT_EQ(Host({"device", "set", "Office Printer", "--option", "DX:DU-6000=1", "--tray",
                    "MPTray=A4,UNKNOWN", "--macro", "7=Form"},
                   &out),
              0)
        << out;
    ASSERT_EQ(Host({"device", "show", "Office Printer", "--json"}, &out), 0);
    auto device = nlohmann::json::parse(out);
    EXPECT_EQ(device["DX"]["DU-6000"], "1");
    // The stored value gets a leading "1," before the paper and the level. UNKNOWN is accepted as
    // a level, while the "x" in the list below is not.
    EXPECT_EQ(device["INTRAYCONFIG"]["MPTray"], "1,A4,UNKNOWN");
    EXPECT_EQ(device["MACROCONFIG"]["7"], "Form");
    // Each row has a single fault: an unknown option group, an unknown tray, a level that is no
    // number, a macro ID out of range, a memory size that is no number, and a line break inside a
    // value.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"device", "set", "P", "--option", "FAX:X=1"},
             {"device", "set", "P", "--tray", "Tray9=A4,1"},
             {"device", "set", "P", "--tray", "Tray1=A4,x"},
             {"device", "set", "P", "--macro", "40000=Big"},
             {"device", "set", "P", "--memory", "lots"},
             {"device", "set", "P", "--option", "INTRAY:a=b=c\nd"},
         })
        EXPECT_EQ(Host(bad), 2) << bad[3];
    EXPECT_EQ(Host({"device", "show", "Nobody"}), 1);
    EXPECT_EQ(Host({"device", "remove", "Office Printer"}), 0);
    // Only the simulated device was removed. The printer itself is still installed, yet show fails
    // just as it does for a name never set.
    EXPECT_EQ(Host({"device", "show", "Office Printer"}), 1);
}

}  // namespace
