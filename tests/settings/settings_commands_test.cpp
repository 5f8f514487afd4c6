// ppdui settings and ppdui devmode dump: the record a printer context builds, written
// to a file and read back, and records whose stated sizes lie.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "installed_printer.h"
#include "settings/driver_devmode.h"

using namespace settings;

namespace {

using testing_support::RunHost;

class SettingsCommandsTest : public testing_support::InstalledPrinterTest {
  protected:
    std::string File(const char* name) { return (root() / name).string(); }

    std::vector<char> Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Write(const std::string& path, const std::vector<char>& bytes) {
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
    }
};

TEST_F(SettingsCommandsTest, SettingsWrittenAndDumpedFieldByField) {
    std::string out;
    ASSERT_EQ(RunHost(root(), {"settings", "P", "--out", File("s.dm"), "--json"}, &out), 0) << out;
    auto context = nlohmann::json::parse(out);
    EXPECT_EQ(context["settings"]["public"]["dmDriverVersion"], 321);
    EXPECT_EQ(context["settings"]["public"]["dmSize"], 220);
    EXPECT_EQ(context["settings"]["public"]["dmDriverExtra"], 2252);
    EXPECT_EQ(context["printerData"]["version"], 321);
    EXPECT_EQ(context["printerData"]["size"], 108);
    EXPECT_EQ(Read(File("s.dm")).size(), 2472u);

    ASSERT_EQ(RunHost(root(), {"devmode", "dump", File("s.dm"), "--json"}, &out), 0) << out;
    auto dump = nlohmann::json::parse(out);
    EXPECT_EQ(dump, context["settings"]);
    for (const char* key : {"privateFlags", "featureOptions", "sleepTime", "trays"})
        EXPECT_TRUE(dump["private"].contains(key)) << key;
    for (const char* key : {"spoolerProgram", "layoutMode", "watermark"})
        EXPECT_TRUE(dump["jobTicket"].contains(key)) << key;
}

TEST_F(SettingsCommandsTest, CallerSettingsMergedOverThePrinterDefaults) {
    std::string out;
    // printer add stored the driver's default record as the printer's default.
    ASSERT_EQ(RunHost(root(), {"printer", "defaults", "P", "--out", File("d.dm"), "--json"}, &out),
              0)
        << out;
    auto defaults = nlohmann::json::parse(out);
    EXPECT_EQ(defaults["public"]["dmDriverVersion"], 321);
    EXPECT_EQ(defaults["public"]["dmCopies"], 1);
    std::vector<char> bytes = Read(File("d.dm"));
    ASSERT_EQ(bytes.size(), 2472u);

    auto* dm = reinterpret_cast<DEVMODEW*>(bytes.data());
    dm->dmCopies = 5;
    dm->dmOrientation = DMORIENT_LANDSCAPE;
    Write(File("in.dm"), bytes);
    ASSERT_EQ(RunHost(root(), {"settings", "P", "--in", File("in.dm"), "--json"}, &out), 0) << out;
    auto merged = nlohmann::json::parse(out)["settings"]["public"];
    EXPECT_EQ(merged["dmCopies"], 5);
    EXPECT_EQ(merged["dmOrientation"], DMORIENT_LANDSCAPE);

    ASSERT_EQ(
        RunHost(root(), {"properties", "P", "--in", File("in.dm"), "--out", File("p.dm")}, &out), 0)
        << out;
    const std::vector<char> properties = Read(File("p.dm"));
    ASSERT_GE(properties.size(), sizeof(DEVMODEW));
    EXPECT_EQ(reinterpret_cast<const DEVMODEW*>(properties.data())->dmCopies, 5);

    // A stored default replaces the driver's: later contexts start from it.
    ASSERT_EQ(RunHost(root(), {"printer", "defaults", "P", "--in", File("in.dm")}, &out), 0) << out;
    ASSERT_EQ(RunHost(root(), {"settings", "P", "--json"}, &out), 0) << out;
    EXPECT_EQ(nlohmann::json::parse(out)["settings"]["public"]["dmCopies"], 5);
    ASSERT_EQ(RunHost(root(), {"printer", "defaults", "P", "--out", File("d2.dm")}, &out), 0)
        << out;
    EXPECT_EQ(Read(File("d2.dm")), bytes);

    EXPECT_EQ(RunHost(root(), {"printer", "defaults", "Nobody"}, &out), 1);
    EXPECT_EQ(RunHost(root(), {"printer", "defaults", "P", "--in", File("missing.dm")}, &out), 1);
}

TEST_F(SettingsCommandsTest, RecordsWithLyingSizesAreRefused) {
    std::string out;
    ASSERT_EQ(RunHost(root(), {"settings", "P", "--out", File("s.dm")}, &out), 0) << out;
    const std::vector<char> good = Read(File("s.dm"));
    struct Case {
        const char* what;
        WORD dmSize;
        WORD dmDriverExtra;
        std::size_t keep;  // bytes of the file
    } cases[] = {{"extra beyond the file", 220, 4000, 2472},
                 {"public size beyond the file", 2000, 2252, 2472},
                 {"file cut short", 220, 2252, 1000},
                 {"public size below the oldest", 10, 0, 2472},
                 {"a few bytes", 220, 2252, 6}};
    for (const Case& k : cases) {
        std::vector<char> bytes = good;
        auto* dm = reinterpret_cast<DEVMODEW*>(bytes.data());
        dm->dmSize = k.dmSize;
        dm->dmDriverExtra = k.dmDriverExtra;
        bytes.resize(k.keep);
        Write(File("bad.dm"), bytes);
        EXPECT_EQ(RunHost(root(), {"devmode", "dump", File("bad.dm")}, &out), 1) << k.what;
        EXPECT_NE(out.find("does not hold a valid settings record"), std::string::npos) << out;
        EXPECT_EQ(RunHost(root(), {"settings", "P", "--in", File("bad.dm")}, &out), 1) << k.what;
    }
}

TEST_F(SettingsCommandsTest, FieldsAreSetWithinTheirTypesAndOutputIsChecked) {
    std::string out;
    ASSERT_EQ(RunHost(root(), {"settings", "P", "--out", File("s.dm")}, &out), 0) << out;
    const std::vector<char> original = Read(File("s.dm"));
    struct Case {
        const char* field;
        const char* value;
        int exit;
        const char* says;  // in the message, or the value shown by dump
    } cases[] = {{"dmCopies", "99999999", 2, "dmCopies takes a number from -32768 to 32767"},
                 {"dmCopies", "-32769", 2, "from -32768 to 32767"},
                 {"dmFields", "-1", 2, "dmFields takes a number from 0 to 4294967295"},
                 {"dmCopies", "12x", 2, "dmCopies takes a number"},
                 {"dmFormName", "A name longer than thirty-one chars", 2, "at most 31 characters"},
                 {"dmNothing", "1", 2, "unknown field"},
                 {"dmCopies", "32767", 0, "32767"},
                 {"dmFields", "4294967295", 0, "4294967295"},
                 {"dmFormName", "Legal", 0, "Legal"},
                 {"dmDeviceName", "Front desk", 0, "Front desk"}};
    for (const Case& k : cases) {
        Write(File("t.dm"), original);
        ASSERT_EQ(RunHost(root(), {"devmode", "set", File("t.dm"), k.field, k.value}, &out), k.exit)
            << k.field << " " << k.value << ": " << out;
        if (k.exit != 0) {
            EXPECT_NE(out.find(k.says), std::string::npos) << out;
            EXPECT_EQ(Read(File("t.dm")), original) << "a refused value changes nothing";
            continue;
        }
        ASSERT_EQ(RunHost(root(), {"devmode", "dump", File("t.dm"), "--json"}, &out), 0) << out;
        const auto shown = nlohmann::json::parse(out)["public"][k.field];
        EXPECT_EQ(shown.is_string() ? shown.get<std::string>() : shown.dump(), k.says);
    }
    // A write that fails says so.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"devmode", "convert", File("s.dm"), "--to", "older", "--out",
                                   "/dev/full"},
          std::vector<std::string>{"settings", "P", "--out", "/dev/full"},
          std::vector<std::string>{"settings", "P", "--out", File("no/such/folder/x.dm")}}) {
        EXPECT_EQ(RunHost(root(), args, &out), 1) << args[0] << ": " << out;
        EXPECT_NE(out.find("cannot write"), std::string::npos) << out;
    }
}

TEST_F(SettingsCommandsTest, RefusedDescriptionsAreNamedNotAnsweredWithNothing) {
    const std::string refused = std::string(PPDUI_FIXTURES) + "/ppd/option-keyword-41.ppd";
    const char* reason = "line 3: the option keyword of *PageSize is 41 characters";
    std::string out;
    // printer add reads the file first.
    EXPECT_EQ(RunHost(root(), {"printer", "add", "Q", "--ppd", refused}, &out), 1);
    EXPECT_NE(out.find(reason), std::string::npos) << out;
    ASSERT_EQ(RunHost(root(), {"printer", "list", "--json"}, &out), 0);
    EXPECT_EQ(nlohmann::json::parse(out).size(), 1u);
    // A printer whose file was replaced by one the driver refuses.
    std::filesystem::copy_file(refused,
                               root() / "drive_c/WINDOWS/System32/spool/drivers/x64/3/CV7350.PPD",
                               std::filesystem::copy_options::overwrite_existing);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"caps", "P", "all"}, std::vector<std::string>{"settings", "P"},
          std::vector<std::string>{"properties", "P", "--out", File("p.dm")}}) {
        EXPECT_EQ(RunHost(root(), args, &out), 1) << args[0] << ": " << out;
        EXPECT_NE(out.find(reason), std::string::npos) << out;
    }
}

TEST_F(SettingsCommandsTest, EveryCapabilityNumberGoesToTheDriver) {
    struct Case {
        const char* capability;
        const char* answer;                     // the JSON printed
    } cases[] = {{"99", R"({"result":null})"},  // not answered
                 {"65535", R"({"result":null})"},
                 {"14", R"({"list":[],"result":0})"},  // no file dependencies
                 {"copies", R"({"result":99})"},
                 {"bins", R"({"list":[7,1],"result":2})"}};
    for (const Case& k : cases) {
        std::string out;
        ASSERT_EQ(RunHost(root(), {"caps", "P", k.capability, "--json"}, &out), 0) << out;
        EXPECT_EQ(nlohmann::json::parse(out).dump(), k.answer) << k.capability;
    }
    std::string out;
    ASSERT_EQ(RunHost(root(), {"caps", "P", "papers", "--json"}, &out), 0) << out;
    const auto papers = nlohmann::json::parse(out);
    EXPECT_EQ(papers["result"], papers["list"].size());
    EXPECT_EQ(RunHost(root(), {"caps", "P", "65536"}, &out), 2) << out;
}

TEST_F(SettingsCommandsTest, PaperAndTrayNamesAreNeverEmpty) {
    std::string out;
    ASSERT_EQ(RunHost(root(), {"caps", "P", "papernames", "--json"}, &out), 0) << out;
    const auto papers = nlohmann::json::parse(out)["list"];
    ASSERT_EQ(papers.size(), 8u);
    // No table text for Env10: the translation from the PPD.
    EXPECT_EQ(papers[6], "Com-10");
    std::vector<std::string> printers = {"P"};
    const std::string corpus = std::string(PPDUI_CORPUS) + "/Oce/Oce-3155PS/1/OC3155_3.ppd";
    if (std::filesystem::exists(corpus)) {
        ASSERT_EQ(RunHost(root(), {"printer", "add", "Maker", "--ppd", corpus}, &out), 0) << out;
        printers.push_back("Maker");
    }
    for (const std::string& printer : printers) {
        for (const char* capability : {"papernames", "binnames"}) {
            ASSERT_EQ(RunHost(root(), {"caps", printer, capability, "--json"}, &out), 0) << out;
            const auto names = nlohmann::json::parse(out)["list"];
            EXPECT_FALSE(names.empty());
            for (const auto& name : names)
                EXPECT_NE(name, "") << printer << " " << capability << ": " << out;
        }
    }
}

}  // namespace
