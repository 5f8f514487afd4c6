// The Accessories page driven through ppdui sheet: the option lists and their rules,
// memory, the paper sources, Default, the permission probe and Auto Detect against
// the detection tool stand-in; what OK writes to the printer data.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "resource_ids.h"
#include "sheet_script_fixture.h"

namespace {

using Items = std::vector<std::string>;

// Each test prepares the printer data through Host, plays one script from start to end, then
// checks the JSON it returns: "result", the "dumps" in the order of the script's dump lines, and
// "messageBoxes". The printer data is read back only after the run, because what counts is what OK
// or Cancel left behind.
class AccessoriesPage : public sheet_test::SheetScriptTest {
  protected:
    // The port decides whether Auto Detect is enabled: it is disabled on the default USB001, so
    // tests that need the button pass LPT1:.
    void AddPrinter(const std::string& port = "USB001") {
        SheetScriptTest::AddPrinter({"--port", port});
    }
    void SetData(const std::string& name, long value) {
        Host({"data", "set", kPrinter, name, "number", std::to_string(value)});
    }
    // A printer data value as a signed number; none when it is missing.
    std::optional<long> Data(const std::string& name) {
        std::string out;
        // A nonzero result of the host tool reads as a missing value, which lets a test tell
        // "never written" (nullopt) from a stored 0.
        if (testing_support::RunHost(root(), {"data", "get", kPrinter, name, "--json"}, &out))
            return std::nullopt;
        // The tool reports the number unsigned, so the markers -1 and -2 arrive as 4294967295 and
        // 4294967294; the cast to 32 bits brings the sign back.
        return static_cast<std::int32_t>(nlohmann::json::parse(out)["value"].get<std::uint32_t>());
    }
    // Runs a script on the Accessories page; the result and each dump's controls by id.
    nlohmann::json Run(const std::string& lines, const std::string& in = {}) {
        // The page command goes in front, so the lines passed in must not select the page
        // themselves. A devmode made by Record can be given as the input;
        // TrayIdsShowOnFamilyOneOnly uses that to change the model family.
        return SheetScriptTest::Run("page Accessories\n" + lines, in);
    }
    // Runs a script on the sheet as it opens.
    nlohmann::json RunSheet(const std::string& lines) { return SheetScriptTest::Run(lines); }
    // Counts from 0 in the order of the dump lines, and must stay below their number, because the
    // index into the array is not checked.
    static std::map<int, nlohmann::json> Dump(const nlohmann::json& run, std::size_t which) {
        return sheet_test::ById(run["dumps"][which]);
    }
    // Lines of the tray list keep their columns apart with tabs: source, paper, tray ID.
    static Items ItemsOf(const nlohmann::json& control) { return control["items"].get<Items>(); }
};

// The names stand in the order of the option bits 0, 1, 2, 8, 9, 10, 12, 13 and 14. The three
// lower trays share one name here, as the tray number is added only in the installed list.
const Items kAllOptions = {"GS-6000", "GS-6000", "GS-6000",         "SK-6G",           "CF",
                           "SK-XT",   "PD-6000", "QV-6000 (5 bin)", "QV-6000 (10 bin)"};

TEST_F(AccessoriesPage, ListsFollowTheOptionRulesAndOkWritesThem) {
    AddPrinter();
    SetData("ACC", 5);  // bits 0 and 2: two lower trays, counted from the top
    // Each of the four low bits of TfSupport admits one tower feeder, so 15 admits them all and
    // the list with nothing installed grows from 9 to 13 entries.
    Host({"profile", "set", "KP735ini.dat", "DADEV00I config", "TfSupport", "15"});
    // The Tray3 entry is removed first, so entry #0 is then the one left and the second dump finds
    // the installed list empty. The feeder can be added only after that, since an installed lower
    // tray takes the feeders off the available list.
    auto run =
        Run("dump\n"
            "select kInstalledList GS-6000 (Tray3)\nclick kRemoveOptionButton\n"
            "select kInstalledList #0\nclick kRemoveOptionButton\n"
            "dump\n"
            "select kAvailableList RW515/33\nclick kAddOptionButton\n"
            "dump\nok\n");
    ASSERT_EQ(run["result"], "OK");
    auto before = Dump(run, 0);
    EXPECT_EQ(ItemsOf(before[ids::kInstalledList]), (Items{"GS-6000 (Tray2)", "GS-6000 (Tray3)"}));
    // Two of the three lower trays are installed, so one GS-6000 is left, and no tower feeder is
    // offered beside them.
    EXPECT_EQ(ItemsOf(before[ids::kAvailableList]),
              (Items{"GS-6000", "SK-6G", "CF", "SK-XT", "PD-6000", "QV-6000 (5 bin)",
                     "QV-6000 (10 bin)"}));
    EXPECT_EQ(before[ids::kTrayIdHeading]["visible"], true);

    auto none = Dump(run, 1);
    EXPECT_EQ(ItemsOf(none[ids::kInstalledList]), Items{});
    EXPECT_EQ(none[ids::kInstalledList]["enabled"], false);
    EXPECT_EQ(none[ids::kRemoveOptionButton]["enabled"], false);
    EXPECT_EQ(ItemsOf(none[ids::kAvailableList]).size(), 13u);  // four tower feeders too
    EXPECT_EQ(ItemsOf(none[ids::kTrayList]),
              (Items{"Tray 1\tundefined\tunknown", "MP Tray\tundefined\t    "}));

    // A tower feeder takes the lower trays and the other feeders off the list.
    auto tower = Dump(run, 2);
    EXPECT_EQ(ItemsOf(tower[ids::kInstalledList]), Items{"RW515/33"});
    EXPECT_EQ(ItemsOf(tower[ids::kAvailableList]),
              (Items{"SK-6G", "CF", "SK-XT", "PD-6000", "QV-6000 (5 bin)", "QV-6000 (10 bin)"}));
    EXPECT_EQ(ItemsOf(tower[ids::kTrayList]),
              (Items{"Tray 1\tundefined\tunknown", "TowerFeed 1\tundefined\tunknown",
                     "TowerFeed 2\tundefined\tunknown", "TowerFeed 3\tundefined\tunknown",
                     "MP Tray\tundefined\t    "}));
    // RW515/33 is bit 4. Its three trays are stored as -1, installed with unknown paper, while TF4
    // and the removed Tray2 get -2, not installed.
    EXPECT_EQ(Data("ACC"), 0x10);
    EXPECT_EQ(Data("TF3"), -1);
    EXPECT_EQ(Data("TF4"), -2);
    EXPECT_EQ(Data("Tray2"), -2);
}

TEST_F(AccessoriesPage, MemorySpinStepsAndTypedSizes) {
    AddPrinter();
    // A plain click on the spin control steps up; the press at 4,17 steps down, and at 16 it
    // changes nothing. Typed sizes need not be steps: 300 stays until the next click, which brings
    // it to 272. The answer to the message box is given before the typing that raises it.
    auto run =
        Run("dump\n"
            "expect kMemoryEdit text 16\n"
            "click kMemorySpin\nexpect kMemoryEdit text 24\n"
            "mouse down kMemorySpin 4 17\nmouse up kMemorySpin 4 17\nexpect kMemoryEdit text 16\n"
            "mouse down kMemorySpin 4 17\nmouse up kMemorySpin 4 17\nexpect kMemoryEdit text 16\n"
            "type kMemoryEdit 300\nexpect kMemoryEdit text 300\n"
            "click kMemorySpin\nexpect kMemoryEdit text 272\n"
            "answer ok\ntype kMemoryEdit 70000\n"
            "expect message Specify a value within the stated range.\n"
            "expect kMemoryEdit text 7000\n"
            "click kMemorySpin\nexpect kMemoryEdit text 272\nok\n");
    ASSERT_EQ(run["result"], "OK");
    auto page = Dump(run, 0);
    // Without support for tower feeders none is offered; on a USB port nothing is
    // detected.
    EXPECT_EQ(ItemsOf(page[ids::kAvailableList]), kAllOptions);
    EXPECT_EQ(page[ids::kAutoDetectButton]["enabled"], false);
    // Typing 70000 raises one box and leaves 7000, so the first four digits pass and the last one
    // is dropped.
    ASSERT_EQ(run["messageBoxes"].size(), 1u);
    EXPECT_EQ(run["messageBoxes"][0]["caption"], "Warning");
    EXPECT_EQ(Data("RAM"), 272);
}

TEST_F(AccessoriesPage, RefusedSaveLeavesOnlyAutoDetect) {
    AddPrinter("LPT1:");
    // Without administrator rights the page cannot save, so its editing controls are disabled
    // although the lists are still filled.
    Host({"machine", "set", "admin", "no"});
    auto run = Run("dump\ncancel\n");
    auto page = Dump(run, 0);
    for (int id : {ids::kAvailableList, ids::kInstalledList, ids::kAddOptionButton,
                   ids::kRemoveOptionButton, ids::kMemoryEdit, ids::kMemorySpin, ids::kTrayList,
                   ids::kAvailableLabel, ids::kTraysLabel})
        EXPECT_EQ(page[id]["enabled"], false) << id;
    // Enabled here because the printer is on LPT1:; on a USB port it would be disabled in this
    // state too.
    EXPECT_EQ(page[ids::kAutoDetectButton]["enabled"], true);
    EXPECT_EQ(page[ids::kDefaultButton]["enabled"], true);
    EXPECT_EQ(ItemsOf(page[ids::kAvailableList]), kAllOptions);
}

TEST_F(AccessoriesPage, DefaultTakesTheStoredDefaultsOrNone) {
    AddPrinter();
    // Lower trays in bits 0 and 1 and PD-6000 in bit 12, so that Default has something to take
    // away.
    SetData("ACC", 0x1003);
    SetData("RAM", 48);
    // With neither DEFACC nor DEFRAM stored, Default falls back to no options and 16 for the
    // memory.
    auto run = Run("click kDefaultButton\ndump\nok\n");
    auto page = Dump(run, 0);
    EXPECT_EQ(ItemsOf(page[ids::kInstalledList]), Items{});
    EXPECT_EQ(ItemsOf(page[ids::kTrayList]),
              (Items{"Tray 1\tundefined\tunknown", "MP Tray\tundefined\t    "}));
    EXPECT_EQ(page[ids::kMemoryEdit]["text"], "16");
    EXPECT_EQ(Data("ACC"), 0);
    EXPECT_EQ(Data("Tray2"), -2);

    // Bits 0 and 12, which must come back as Tray2 and PD-6000. The page now opens with the ACC of
    // 0 stored by the first run, so both can only come from the defaults.
    SetData("DEFACC", 0x1001);
    SetData("DEFRAM", 64);
    run = Run("click kDefaultButton\ndump\ncancel\n");
    page = Dump(run, 0);
    EXPECT_EQ(ItemsOf(page[ids::kInstalledList]), (Items{"GS-6000 (Tray2)", "PD-6000"}));
    EXPECT_EQ(ItemsOf(page[ids::kTrayList]),
              (Items{"Tray 1\tundefined\tunknown", "Tray 2\tundefined\tunknown",
                     "MP Tray\tundefined\t    "}));
    EXPECT_EQ(page[ids::kMemoryEdit]["text"], "64");
    EXPECT_EQ(Data("ACC"), 0);  // Cancel wrote nothing
}

TEST_F(AccessoriesPage, TrayIdsShowOnFamilyOneOnly) {
    AddPrinter();
    SetData("ACC", 1);
    // Paper 9 is listed as A4, and the ID 3 fills the third column on family 1.
    SetData("Tray2", 9);
    SetData("Tray2ID", 3);
    auto family1 = Dump(Run("dump\ncancel\n"), 0);
    EXPECT_EQ(ItemsOf(family1[ids::kTrayList])[1], "Tray 2\tA4\t3");
    EXPECT_EQ(family1[ids::kTrayIdHeading]["visible"], true);

    // The family sits in the low bits of modelFlags; 0x1C leaves them 0, where 0x1D would be
    // family 1. The tray still has its stored ID 3, but the column is filled with four blanks.
    const std::string family0 =
        Record([](settings::DriverDevmode& r) { r.priv.modelFlags = 0x1C; });
    auto page = Dump(Run("dump\ncancel\n", family0), 0);
    EXPECT_EQ(ItemsOf(page[ids::kTrayList])[1], "Tray 2\tA4\t    ");
    EXPECT_EQ(page[ids::kTrayIdHeading]["visible"], false);
    EXPECT_EQ(page[ids::kTrayIdHeading]["enabled"], false);
}

// The macro dialog as the Device Options sub-page opens it: OK keeps what it
// checked, Cancel puts the macro fields back.
TEST_F(AccessoriesPage, MacroDialogFromTheDeviceOptions) {
    AddPrinter();
    // The first ok after the answer closes the macro dialog, the last one the sheet. The second
    // visit changes the ID to 9 and cancels, so the text must still read 5.
    auto run = RunSheet(
        "page Advanced\nclick kIcon5Button\nselect kPrinterFunctionList Macro\n"
        "click kMacroSettingButton\nexpect window Macro Setting\n"
        "expect kMacroIdBox text 0\nclick kInsertMacroCheck\ntype kMacroIdBox 5\n"
        "answer ok\nok\nexpect kMacroIdText text 5\n"
        "click kMacroSettingButton\nclick kSaveMacroCheck\ntype kMacroIdBox 9\ncancel\n"
        "expect kMacroIdText text 5\nok\n");
    ASSERT_EQ(run["result"], "OK");
    // One box for two visits: the cancelled one raises none.
    ASSERT_EQ(run["messageBoxes"].size(), 1u);
    EXPECT_EQ(run["messageBoxes"][0]["text"],
              "Printer does not have any Macro IDs!.\nThis function cannot work!.");
    std::string dump;
    // out.dm holds the settings the sheet gave back on OK, so this checks the macro fields past
    // the dialog's own texts.
    Host({"devmode", "dump", (root() / "out.dm").string(), "--json"}, &dump);
    const auto out = nlohmann::json::parse(dump);
    EXPECT_EQ(out["private"]["macroId"], 5);
    EXPECT_EQ(out["private"]["macroFlags"], 0x20);
}

class AutoDetect : public AccessoriesPage {
  protected:
    void SetUp() override {
        AccessoriesPage::SetUp();
        AddPrinter("LPT1:");
        // The memory is given in units 1024 times smaller than the page's: 65536 becomes 64. The
        // tray numbers 1,2 of GS-6000 count the lower trays, so they appear as Tray2 and Tray3.
        Host({"device", "set", kPrinter, "--option", "INTRAY:GS-6000=1,2", "--option",
              "OUTTRAY:QV-6100=1", "--memory", "65536", "--tray", "Tray1=A4,1", "--tray",
              "Tray2=LETTER,2", "--tray", "Tray3=LA4,UNKNOWN"});
    }
};

TEST_F(AutoDetect, PrinterAnswersChangeThePageAndOkStoresThem) {
    // The detection runs on after the click, so the script checks the disabled controls and the
    // wait cursor first, even after a mouse move over the page. Only after the wait may it dump
    // the results.
    auto run =
        Run("dump\nclick kAutoDetectButton\nexpect kMemoryEdit enabled 0\nexpect cursor wait\n"
            "mouse move kMemoryEdit 2 2\nexpect cursor wait\n"
            "wait 3000\nexpect kAutoDetectButton enabled 1\nexpect cursor arrow\ndump\nok\n");
    ASSERT_EQ(run["result"], "OK");
    auto before = Dump(run, 0);
    EXPECT_EQ(ItemsOf(before[ids::kInstalledList]), Items{});
    EXPECT_EQ(before[ids::kMemoryEdit]["text"], "16");
    auto after = Dump(run, 1);
    EXPECT_EQ(ItemsOf(after[ids::kInstalledList]),
              (Items{"GS-6000 (Tray2)", "GS-6000 (Tray3)", "QV-6000 (5 bin)"}));
    EXPECT_EQ(after[ids::kMemoryEdit]["text"], "64");
    EXPECT_EQ(ItemsOf(after[ids::kTrayList]),
              (Items{"Tray 1\tA4\t1", "Tray 2\tLetter\t2", "Tray 3\tA4\tunknown",
                     "MP Tray\tundefined\t    "}));
    // The 5-bin unit in bit 13 (0x2000) and the lower trays in bits 0 and 1 make 0x2003.
    EXPECT_EQ(Data("ACC"), 0x2003);
    EXPECT_EQ(Data("RAM"), 64);
    EXPECT_EQ(Data("Tray1"), 9);
    EXPECT_EQ(Data("Tray2ID"), 2);
    // The UNKNOWN ID is stored as -1, which the list shows as "unknown"; the paper LA4 of the same
    // tray is listed as A4.
    EXPECT_EQ(Data("Tray3ID"), -1);
}

TEST_F(AutoDetect, CancelWritesNothing) {
    // The script waits for the detected 64 before cancelling; otherwise the test would pass even
    // if nothing had been detected.
    auto run = Run("click kAutoDetectButton\nwait 3000\nexpect kMemoryEdit text 64\ncancel\n");
    ASSERT_EQ(run["result"], "Cancel");
    EXPECT_EQ(Data("ACC"), std::nullopt);
    EXPECT_EQ(Data("RAM"), std::nullopt);
}

TEST_F(AutoDetect, AToolThatNeverAnswersEndsTheWait) {
    Host({"device", "set", kPrinter, "--answer", "no"});
    // The two waits fall on either side of the end of detection: after 1500 the page is still
    // locked, after 3000 it is released with its old values.
    auto run =
        Run("click kAutoDetectButton\nwait 1500\n"
            // While the tool is asked the page cannot be left.
            "page Basic\nexpect kMemoryEdit enabled 0\n"
            "wait 1500\nexpect kAutoDetectButton enabled 1\nexpect kMemoryEdit enabled 1\n"
            "expect kMemoryEdit text 16\ndump\nok\n");
    ASSERT_EQ(run["result"], "OK");
    EXPECT_EQ(ItemsOf(Dump(run, 0)[ids::kInstalledList]), Items{});
    std::string atoms;
    Host({"atoms", "--json"}, &atoms);
    // The atom must be gone once the wait has ended; on failure the whole atom list is printed.
    EXPECT_EQ(atoms.find("KVRBATOM_7350"), std::string::npos) << atoms;
    // OK stores the options even when they are unchanged, so this is 0 and not the nullopt that
    // Cancel leaves.
    EXPECT_EQ(Data("ACC"), 0);
}

}  // namespace
