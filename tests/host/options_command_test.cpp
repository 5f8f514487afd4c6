// ppdui options: the demo printer's features by keyword, listed with their defaults
// and forbidden choices, and set by keyword into the stored default record.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host_printer_test.h"

namespace {

using nlohmann::json;
using testing_support::RunHost;

class OptionsCommandTest : public host_test::HostPrinterTest {
  protected:
    void SetUp() override {
        HostPrinterTest::SetUp();
        // Quick Print Setup holds no items for the printer: without a mask every
        // printer context would import each item as 0 over the choices set here.
        Run({"profile", "set", "rozizado.ini", "P", "Bits", "0"});
    }
    json Run(const std::vector<std::string>& args) {
        std::string out;
        EXPECT_EQ(RunHost(root(), args, &out), 0) << out;
        return json::parse(out, nullptr, false);
    }
    json Options() { return Run({"options", "P", "--json"}); }
    // The printer's stored default record, field by field.
    json StoredDefaults() {
        const std::string file = (root() / "defaults.dm").string();
        Run({"printer", "defaults", "P", "--out", file});
        return Run({"devmode", "dump", file, "--json"});
    }
    static const json& Feature(const json& options, const std::string& keyword) {
        for (const json& group : options["groups"])
            for (const json& f : group["features"])
                if (f["keyword"] == keyword) return f;
        static const json none;
        return none;
    }
    // The feature's entry of featureOptions, as the description numbers it.
    std::size_t Position(const std::string& keyword) {
        const json d =
            Run({"ppd", "dump", std::string(PPDUI_SOURCE_DIR) + "/host/demo/CV7350.PPD", "--json"});
        for (const json& f : d["features"])
            if (f["name"] == keyword && f["installable"] == 0) return f["groupPosition"];
        ADD_FAILURE() << "no document feature " << keyword;
        return 0;
    }
    static const json& Choice(const json& feature, const std::string& keyword) {
        for (const json& c : feature["choices"])
            if (c["keyword"] == keyword) return c;
        static const json none;
        return none;
    }
};

TEST_F(OptionsCommandTest, ListsTheFeaturesInTheirGroupsWithTheDefaultsMarked) {
    const json options = Options();
    ASSERT_EQ(options["groups"].size(), 2u) << options.dump();
    EXPECT_EQ(options["groups"][0]["group"], "document");
    EXPECT_EQ(options["groups"][1]["group"], "installable");
    struct Case {
        const char* feature;
        const char* text;
        const char* current;
    } cases[] = {
        {"PageSize", "Paper Size", "Letter"},   {"InputSlot", "Paper Source", "AutoSelect"},
        {"Resolution", "Resolution", "600dpi"}, {"Duplex", "Duplex", "None"},
        {"MediaType", "Media Type", "Regular"}, {"JCLDensity", "Print Density", "3"},
        {"Option2", "Duplex Unit", "True"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.feature);
        const json& f = Feature(options, k.feature);
        ASSERT_TRUE(f.is_object());
        EXPECT_EQ(f["text"], k.text);
        EXPECT_EQ(f["default"], k.current);
        int marked = 0;
        for (const json& c : f["choices"])
            marked += c["isDefault"].get<bool>();
        EXPECT_EQ(marked, 1);
        EXPECT_TRUE(Choice(f, k.current)["isDefault"].get<bool>());
    }
    // The name a person reads, else the keyword.
    EXPECT_EQ(Choice(Feature(options, "PageSize"), "Env10")["text"], "Com-10");
    // Without the paper feeder there is no lower tray; the upper one stays allowed.
    EXPECT_EQ(Choice(Feature(options, "InputSlot"), "Lower")["conflict"],
              json({{"feature", "Option1"}, {"choice", "False"}}));
    EXPECT_TRUE(Choice(Feature(options, "InputSlot"), "Upper")["conflict"].is_null());
    EXPECT_EQ(Feature(options, "Option2")["choices"].size(), 2u);
    // A keyword that gave a feature no option is not offered.
    EXPECT_TRUE(Feature(options, "PageSizeL").is_null());

    std::string text;
    ASSERT_EQ(RunHost(root(), {"options", "P"}, &text), 0) << text;
    // The machine is in a Letter country: Letter is the default.
    EXPECT_NE(text.find("Document features\n  PageSize (Paper Size)\n      A4         A4\n"
                        "    * Letter     Letter\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("      Lower       Tray2  (not with Option1=False)\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("Installed options\n"), std::string::npos) << text;
}

TEST_F(OptionsCommandTest, TheListingIsTheSameFromThePpdFileAndFromThePackedFile) {
    const auto folder = root() / "drive_c/WINDOWS/System32/spool/drivers/x64/3";
    auto removePacked = [&] {
        for (const auto& e : std::filesystem::directory_iterator(folder))
            if (e.path().extension() == ".BPD" || e.path().extension() == ".bpd")
                std::filesystem::remove(e.path());
    };
    removePacked();
    const json fresh = Options();
    bool packed = false;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        packed = packed || e.path().extension() == ".BPD" || e.path().extension() == ".bpd";
    ASSERT_TRUE(packed) << "reading the PPD file writes its packed file";
    EXPECT_EQ(Options(), fresh);
}

TEST_F(OptionsCommandTest, SettingByKeywordChangesTheStoredRecordsFieldsAndFeatureOptions) {
    Run({"options", "P", "-o", "PageSize=A5", "-o", "Duplex=DuplexTumble", "--option",
         "Resolution=300dpi", "-oMediaType=Thick", "-o", "InputSlot=MPTray", "-o", "JCLDensity=5"});
    const json stored = StoredDefaults();
    const json& pub = stored["public"];
    EXPECT_EQ(pub["dmPaperSize"], 11);
    EXPECT_EQ(pub["dmFormName"], "A5");
    EXPECT_EQ(pub["dmDuplex"], 3);
    EXPECT_EQ(pub["dmPrintQuality"], 300);
    EXPECT_EQ(pub["dmDefaultSource"], 258);
    EXPECT_EQ(stored["private"]["mediaType"], 3);
    EXPECT_EQ(stored["private"]["duplexFlags"].get<int>() & 0x100, 0x100);
    EXPECT_EQ(stored["private"]["firstPageSource"], 258);
    const json& chosen = stored["private"]["featureOptions"];
    EXPECT_EQ(chosen[Position("PageSize")], 4);
    EXPECT_EQ(chosen[Position("Duplex")], 2);
    EXPECT_EQ(chosen[Position("MediaType")], 1);
    EXPECT_EQ(chosen[Position("JCLDensity")], 2);
    // The listing reads the new defaults back.
    const json after = Options();
    EXPECT_EQ(Feature(after, "PageSize")["default"], "A5");
    EXPECT_EQ(Feature(after, "Duplex")["default"], "DuplexTumble");
    EXPECT_EQ(Feature(after, "Resolution")["default"], "300dpi");
    EXPECT_EQ(Feature(after, "InputSlot")["default"], "MPTray");
    EXPECT_EQ(Feature(after, "JCLDensity")["default"], "5");
    // Back to simplex and A4: the duplex flag goes, the paper comes back.
    Run({"options", "P", "-o", "PageSize=A4", "-o", "Duplex=None"});
    const json again = StoredDefaults();
    EXPECT_EQ(again["public"]["dmPaperSize"], 9);
    EXPECT_EQ(again["public"]["dmDuplex"], 1);
    EXPECT_EQ(again["private"]["duplexFlags"].get<int>() & 0x100, 0);
}

TEST_F(OptionsCommandTest, ForbiddenAndUnknownChoicesAreRefusedAndChangeNothing) {
    const json before = StoredDefaults();
    struct Case {
        std::vector<std::string> choices;
        int exit;
        std::vector<const char*> named;  // in the one line
    } cases[] = {
        // Either order: the line names both sides of the constraint.
        {{"PageSize=Env10", "Duplex=DuplexNoTumble"},
         1,
         {"PageSize=Env10", "Duplex=DuplexNoTumble"}},
        {{"Duplex=DuplexNoTumble", "PageSize=Env10"},
         1,
         {"PageSize=Env10", "Duplex=DuplexNoTumble"}},
        // Against an installed option of the printer.
        {{"InputSlot=Lower"}, 1, {"InputSlot=Lower", "Option1=False"}},
        {{"Nope=1"}, 2, {"unknown feature 'Nope'", "PageSize", "Duplex"}},
        {{"PageSize=B9"}, 2, {"unknown choice 'B9' of PageSize", "A4, Letter, Legal"}},
        {{"PageSize"}, 2, {"'PageSize' is not FEATURE=CHOICE"}},
        {{"PageSize=A5", "pagesize=A4"}, 2, {"PageSize is given twice"}},
        {{"Option2=False"}, 2, {"Option2 is an installed option"}},
    };
    for (const Case& k : cases) {
        std::vector<std::string> args = {"options", "P"};
        for (const auto& c : k.choices) {
            args.push_back("-o");
            args.push_back(c);
        }
        SCOPED_TRACE(k.choices[0]);
        std::string out;
        EXPECT_EQ(RunHost(root(), args, &out), k.exit) << out;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
        for (const char* n : k.named)
            EXPECT_NE(out.find(n), std::string::npos) << out;
    }
    // An ordinary user may look but not set.
    Run({"machine", "set", "admin", "no"});
    std::string out;
    EXPECT_EQ(RunHost(root(), {"options", "P", "-o", "PageSize=A5"}, &out), 1) << out;
    EXPECT_NE(out.find("access denied"), std::string::npos) << out;
    Run({"options", "P"});
    EXPECT_EQ(StoredDefaults(), before);
}

// Two slots feeding from one bin: the choice stays the one made, not the first of
// the bin.
TEST_F(OptionsCommandTest, SlotsSharingABinKeepTheirOwnChoice) {
    std::ifstream demo(std::string(PPDUI_SOURCE_DIR) + "/host/demo/CV7350.PPD");
    std::stringstream text;
    text << demo.rdbuf();
    std::string ppd = text.str();
    const std::string upper = "*InputSlot Upper/Tray1:";
    ASSERT_NE(ppd.find(upper), std::string::npos);
    ppd.insert(ppd.find(upper),
               "*InputSlot Cassette/Cassette: \"<</ManualFeed false /MediaPosition 0>> "
               "setpagedevice\"\n");
    const std::string file = (root() / "ALIAS.PPD").string();
    std::ofstream(file) << ppd;
    Run({"printer", "add", "Alias", "--ppd", file, "--driver", "Alias Driver"});
    Run({"options", "Alias", "-o", "InputSlot=Upper"});
    EXPECT_EQ(Feature(Run({"options", "Alias", "--json"}), "InputSlot")["default"], "Upper");
    Run({"options", "Alias", "-o", "InputSlot=Cassette"});
    EXPECT_EQ(Feature(Run({"options", "Alias", "--json"}), "InputSlot")["default"], "Cassette");
}

TEST_F(OptionsCommandTest, PrintChoicesHoldForOneJobOnly) {
    const json job =
        Run({"print", "P", "-o", "PageSize=A4", "-o", "Duplex=DuplexNoTumble", "--json"});
    EXPECT_EQ(job["devmode"]["dmPaperSize"], 9);
    EXPECT_EQ(job["devmode"]["dmFormName"], "A4");
    EXPECT_EQ(job["devmode"]["dmDuplex"], 2);
    const json plain = Run({"print", "P", "--json"});
    EXPECT_EQ(plain["devmode"]["dmPaperSize"], 1);
    EXPECT_EQ(plain["devmode"]["dmFormName"], "Letter");
    EXPECT_EQ(plain["devmode"]["dmDuplex"], 1);
    std::string out;
    EXPECT_EQ(RunHost(root(), {"print", "P", "-o", "PageSize=Env10", "-o", "Duplex=DuplexNoTumble"},
                      &out),
              1)
        << out;
    EXPECT_EQ(StoredDefaults()["public"]["dmPaperSize"], 1);
}

}  // namespace
