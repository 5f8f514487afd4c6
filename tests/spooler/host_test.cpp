// The host's printer installation and spooler commands, run as a user would.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "temp_root.h"

namespace {

using testing_support::RunHost;

// A maker's PPD file of the corpus beside the project (or where $PPDUI_CORPUS says).
std::string CorpusFile() {
    std::filesystem::path corpus(PPDUI_CORPUS);
    if (const char* other = std::getenv("PPDUI_CORPUS"); other && !std::filesystem::exists(corpus))
        corpus = other;
    return (corpus / "Oce/Oce-3155PS/1/OC3155_3.ppd").string();
}

class HostSpoolerTest : public testing_support::TempRootTest {
  protected:
    void SetUp() override {
        TempRootTest::SetUp();
        if (!std::filesystem::exists(kCorpusPpd)) GTEST_SKIP() << "no corpus file " << kCorpusPpd;
    }
    const std::string kCorpusPpd = CorpusFile();
};

TEST_F(HostSpoolerTest, NewUserInstallsACorpusPrinterAndSeesIt) {
    std::string out;
    ASSERT_EQ(RunHost(root(), {"printer", "add", "Front Desk", "--ppd", kCorpusPpd}, &out), 0)
        << out;
    ASSERT_EQ(RunHost(root(), {"printer", "show", "Front Desk", "--json"}, &out), 0) << out;
    auto j = nlohmann::json::parse(out);
    EXPECT_EQ(j["name"], "Front Desk");
    EXPECT_EQ(j["driver"], "Oce NC3155 PS3");  // the PPD's *ModelName
    EXPECT_EQ(j["port"], "USB001");
    EXPECT_EQ(j["processor"], "KvPrint");  // selected by the driver at its initialise event
    EXPECT_EQ(j["driverFiles"]["dataFile"],
              "C:\\WINDOWS\\System32\\spool\\drivers\\x64\\3\\OC3155_3.ppd");
    std::filesystem::path installed =
        root() / "drive_c/WINDOWS/System32/spool/drivers/x64/3/OC3155_3.ppd";
    EXPECT_EQ(std::filesystem::file_size(installed),
              std::filesystem::file_size(kCorpusPpd.c_str()));

    ASSERT_EQ(RunHost(root(), {"printer", "show", "Front Desk"}, &out), 0);
    EXPECT_NE(out.find("driver      Oce NC3155 PS3"), std::string::npos) << out;
}

TEST_F(HostSpoolerTest, AddTakesPortServerAndDriverName) {
    std::string out;
    ASSERT_EQ(RunHost(root(),
                      {"printer", "add", "Lab", "--ppd", kCorpusPpd, "--port", "LPT1:", "--server",
                       "\\\\PRINTSRV", "--driver", "Lab Driver", "--json"},
                      &out),
              0)
        << out;
    ASSERT_EQ(RunHost(root(), {"printer", "list", "--json"}, &out), 0);
    auto j = nlohmann::json::parse(out);
    ASSERT_EQ(j.size(), 1u);
    EXPECT_EQ(j[0]["port"], "LPT1:");
    EXPECT_EQ(j[0]["server"], "\\\\PRINTSRV");
    EXPECT_EQ(j[0]["driver"], "Lab Driver");
    // Addresses and blanks are port names too; the status monitor gets them quoted.
    for (const char* port : {"ipp://host:631/printers/q", "USB002 extra"}) {
        const std::string name = std::string("Lab ") + port[0];
        ASSERT_EQ(
            RunHost(root(), {"printer", "add", name, "--ppd", kCorpusPpd, "--port", port}, &out), 0)
            << out;
        ASSERT_EQ(RunHost(root(), {"printer", "show", name, "--json"}, &out), 0) << out;
        EXPECT_EQ(nlohmann::json::parse(out)["port"], port);
    }
}

// Each bad request fails with one line and a non-zero exit, and leaves no printer.
TEST_F(HostSpoolerTest, BadRequestsFailWithOneLineAndChangeNothing) {
    std::filesystem::path notPpd = root() / "notes.txt";
    std::ofstream(notPpd) << "hello\n";
    std::filesystem::path noModel = root() / "nomodel.ppd";
    std::ofstream(noModel) << "*PPD-Adobe: \"4.3\"\n*Manufacturer: \"X\"\n";
    struct Case {
        std::vector<std::string> args;
        int exit;
        const char* message;
    } cases[] = {
        {{"printer", "add", "P", "--ppd", "/no/such.ppd"},
         1,
         "ppdui: cannot read the PPD file '/no/such.ppd': No such file or directory\n"},
        {{"printer", "add", "P", "--ppd", notPpd.string()}, 1, nullptr},
        {{"printer", "add", "P", "--ppd", noModel.string()}, 1, nullptr},
        {{"printer", "add", "P"}, 2, "ppdui: printer add needs --ppd FILE or --from QUEUE-URI\n"},
        {{"printer", "add", "A,B", "--ppd", kCorpusPpd}, 2, nullptr},
        // Printer names are section names of profile files: they must read back.
        {{"printer", "add", "a]b", "--ppd", kCorpusPpd}, 2, nullptr},
        {{"printer", "add", "[sec]", "--ppd", kCorpusPpd}, 2, nullptr},
        {{"printer", "add", "two\nlines", "--ppd", kCorpusPpd},
         2,
         "ppdui: invalid printer name 'two\\x0Alines': it holds a line break (1 to 220 characters "
         "of the machine's code page, no control characters, quotes, backslash, comma or square "
         "brackets)\n"},
        // Quotes would change a command line that names the printer or its port.
        {{"printer", "add", "Say \"hi\"", "--ppd", kCorpusPpd}, 2, nullptr},
        {{"printer", "add", "P", "--ppd", kCorpusPpd, "--port", "USB002\"x"},
         2,
         "ppdui: invalid port name 'USB002\"x': it holds the character '\"' (no control "
         "characters or quotes)\n"},
        {{"printer", "add", "P", "--ppd", kCorpusPpd, "--port", "USB\n002"}, 2, nullptr},
        {{"forms", "add", "Two\nlines", "100", "100"},
         2,
         "ppdui: invalid form name: it holds a line break (no control characters)\n"},
        {{"printer", "add", "\xE7\x94\xA8\xE7\xB4\x99", "--ppd", kCorpusPpd}, 2, nullptr},
        {{"printer", "show", "Ghost"}, 1, "ppdui: unknown printer 'Ghost'\n"},
        {{"data", "get", "Ghost", "X"}, 1, "ppdui: unknown printer 'Ghost'\n"},
        {{"jobs", "show", "7"}, 1, "ppdui: no job 7\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        std::string out;
        EXPECT_EQ(RunHost(root(), c.args, &out), c.exit);
        if (c.message) {
            EXPECT_EQ(out, c.message);
        }
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    }
    std::string out;
    ASSERT_EQ(RunHost(root(), {"printer", "list", "--json"}, &out), 0);
    EXPECT_EQ(nlohmann::json::parse(out).size(), 0u);
    EXPECT_FALSE(std::filesystem::exists(root() / "drive_c/WINDOWS/System32/spool/drivers/x64/3"));
}

TEST_F(HostSpoolerTest, DataCommandsKeepTypedValues) {
    std::string out;
    ASSERT_EQ(RunHost(root(), {"printer", "add", "Office", "--ppd", kCorpusPpd}, &out), 0) << out;
    ASSERT_EQ(RunHost(root(), {"data", "set", "Office", "ACC", "number", "0x3001a"}, &out), 0);
    ASSERT_EQ(RunHost(root(), {"data", "set", "Office", "Tray1", "number", "-2"}, &out), 0);
    ASSERT_EQ(RunHost(root(), {"data", "set", "Office", "Owner", "text", "Zoë"}, &out), 0);
    ASSERT_EQ(RunHost(root(), {"data", "set", "Office", "JIT", "hex", "00FF10"}, &out), 0);
    for (auto bad : {std::vector<std::string>{"number", "12x"},
                     {"number", "5000000000"},
                     {"hex", "abc"},
                     {"hex", "zz"},
                     {"float", "1"}}) {
        EXPECT_EQ(RunHost(root(), {"data", "set", "Office", "Bad", bad[0], bad[1]}, &out), 2);
    }
    ASSERT_EQ(RunHost(root(), {"data", "list", "Office", "--json"}, &out), 0);
    // Beside the values the driver wrote when the printer was initialised.
    std::map<std::string, nlohmann::json> values;
    for (const auto& v : nlohmann::json::parse(out))
        values[v["name"].get<std::string>()] = v["value"];
    EXPECT_EQ(values["ACC"], 196634);
    EXPECT_EQ(values["JIT"], "00ff10");
    EXPECT_EQ(values["Owner"], "Zoë");
    EXPECT_EQ(values["Tray1"], 4294967294u);
    ASSERT_EQ(RunHost(root(), {"data", "delete", "Office", "JIT"}, &out), 0);
    EXPECT_EQ(RunHost(root(), {"data", "get", "Office", "JIT"}, &out), 1);
    EXPECT_EQ(out, "ppdui: no printer data value 'JIT'\n");

    // An ordinary user may read but not write.
    ASSERT_EQ(RunHost(root(), {"machine", "set", "admin", "no"}, &out), 0);
    EXPECT_EQ(RunHost(root(), {"data", "set", "Office", "ACC", "number", "1"}, &out), 1);
    ASSERT_EQ(RunHost(root(), {"data", "get", "Office", "ACC"}, &out), 0);
    EXPECT_EQ(out, "196634\n");
}

TEST_F(HostSpoolerTest, FormsAndJobsAreListed) {
    std::string out;
    ASSERT_EQ(RunHost(root(), {"forms", "list", "--json"}, &out), 0);
    auto forms = nlohmann::json::parse(out);
    ASSERT_FALSE(forms.empty());
    EXPECT_EQ(forms[0]["name"], "Letter");
    EXPECT_EQ(forms[0]["kind"], "builtin");
    ASSERT_EQ(RunHost(root(), {"jobs", "list", "--json"}, &out), 0);
    EXPECT_EQ(out, "[]\n");
    for (const char* command : {"printer", "data", "forms", "jobs"}) {
        ASSERT_EQ(RunHost(root(), {command, "--help"}, &out), 0);
        EXPECT_TRUE(out.starts_with("usage: ppdui ")) << out;
    }
}

}  // namespace
