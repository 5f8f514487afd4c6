// The Device Options sub-page in the document sheet through ppdui sheet: the list
// configured in the driver folder, Japanese settings, the password and modes in the
// record written on OK, and Quick Print Setup's items with its companion program.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "advanced_test_fixture.h"
#include "wait_until.h"

namespace {

using namespace advanced_test;

// Each test starts with one printer already added. A test hands Run a command script, and often a
// starting record, then checks the returned JSON (result, dumps, message boxes), the record
// written on OK, and the INI and log files left under root().
class DeviceOptionsSheet : public AdvancedPageTest {
  protected:
    void SetUp() override {
        AdvancedPageTest::SetUp();
        AddPrinter();
    }
    // A log that does not exist yet reads as an empty string, so this can be called before the
    // companion program has written anything.
    std::string CompanionLog() const {
        std::ifstream in(root() / "drive_c" / "WINDOWS" / "ROZIZADO.log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The companion is a separate process that writes in its own time, so the log is read afresh
    // on each try. The match is a substring, so part of a line is enough.
    bool WaitForLog(const std::string& line) const {
        return testing_support::WaitUntil(
            [&] { return CompanionLog().find(line) != std::string::npos; });
    }
};

// Opens the sub-page and ends with a line break, so a test can append its own commands directly.
constexpr const char* kDeviceOptions = "page 1\nclick kIcon5Button\n";

TEST_F(DeviceOptionsSheet, ListFollowsTheDriverFolderConfiguration) {
    // NUM gives the count of numbered keys and each key holds a function number. Here 2, 0 and 9
    // become Sleep Time, Job Spooling and Density adjustment: the order of the keys counts, not
    // the size of the numbers. The first of them is selected when the page opens, so its group is
    // the visible one.
    Configure("DEVICEDLG", "NUM", "3");
    Configure("DEVICEDLG", "0", "2");
    Configure("DEVICEDLG", "1", "0");
    Configure("DEVICEDLG", "2", "9");
    auto j = Run(std::string(kDeviceOptions) +
                 "expect kPrinterFunctionList selection Sleep Time\n"
                 "expect kSleepTimeGroup visible 1\nexpect kJobSpoolingGroup visible 0\n"
                 "dump\ncancel\n");
    ASSERT_EQ(j["result"], "Cancel");
    EXPECT_EQ(ById(j["dumps"][0])[ids::kPrinterFunctionList]["items"],
              nlohmann::json({"Sleep Time", "Job Spooling", "Density adjustment"}));
}

TEST_F(DeviceOptionsSheet, JapaneseSettingsListNoTrueTypeMode) {
    // No list is configured here, so the built-in ten functions apply. Language 11 drops number 11
    // at the end, which leaves nine, with HRC (number 10) last.
    const std::string in = Record([](DriverDevmode& d) { d.priv.languageCode = 11; });
    auto j = Run(std::string(kDeviceOptions) + "dump\ncancel\n", in);
    const auto items = ById(j["dumps"][0])[ids::kPrinterFunctionList]["items"];
    ASSERT_EQ(items.size(), 9u);
    EXPECT_EQ(items.back(), "HRC");
}

// A description whose SleepMode holds 1, 240, 5 and 1: range 1-240, default 5.
TEST_F(DeviceOptionsSheet, SleepRangeAndDefaultFromTheDescription) {
    std::ifstream demo(DemoPpd(), std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(demo), {});
    const std::string from = "*SleepMode Range: \"1,240,15\"";
    // Without this check a changed demo description would make replace() throw on npos instead of
    // failing with a clear message.
    ASSERT_NE(text.find(from), std::string::npos);
    text.replace(text.find(from), from.size(), "*SleepMode Range: \"1,240,5,1\"");
    const auto ppd = root() / "sleep.ppd";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // printer is added from it.
    std::ofstream(ppd, std::ios::binary) << text;
    // SetUp already added the printer, so it has to go before it can be added again with the
    // edited description.
    Host({"printer", "remove", kPrinter});
    AddPrinter({}, ppd.string());
    // The answer is queued before the typing that raises the message box. 300 is above the maximum
    // and becomes 240; Default then brings back 5 and the default radio, stored as mode 1. The
    // single message box shows that only the range check spoke up.
    auto j = Run(std::string(kDeviceOptions) +
                 "select kPrinterFunctionList Sleep Time\nclick kSleepManualRadio\n"
                 "answer ok\ntype kSleepTimerEdit 300\nexpect kSleepTimerEdit text 240\n"
                 "click kDefaultButton\nexpect kSleepTimerEdit text 5\n"
                 "expect kSleepDefaultRadio checked 1\nok\n");
    ASSERT_EQ(j["result"], "OK");
    ASSERT_EQ(j["messageBoxes"].size(), 1u);
    EXPECT_EQ(Out()["private"]["sleepTime"], 5);
    EXPECT_EQ(Out()["private"]["sleepMode"], 1);
}

TEST_F(DeviceOptionsSheet, PasswordAndModesLandInTheRecord) {
    // The first "ok" closes the password dialog, so the lines after it look at the page again; the
    // last "ok" closes the sheet and writes the record.
    auto j = Run(std::string(kDeviceOptions) +
                 "click kUseReprintCheck\nclick kSecurePrintRadio\n"
                 "type kSecurePasswordEdit 0042\nok\n"
                 "expect kSecurePrintRadio checked 1\nexpect kPasswordEdit text ****\n"
                 "dump\n"
                 "select kPrinterFunctionList Sleep Time\nclick kSleepManualRadio\n"
                 "answer ok\ntype kSleepTimerEdit 300\n"
                 "expect message Specify a value within the stated range.\n"
                 "expect kSleepTimerEdit text 240\n"
                 "select kPrinterFunctionList Density adjustment\nclick kDensityDefaultCheck\n"
                 "ok\n");
    ASSERT_EQ(j["result"], "OK");
    // The password lands in the record; what a person or a dump sees is masked.
    EXPECT_EQ(OutRecord().priv.jobPassword, 42);
    EXPECT_EQ(ById(j["dumps"][0])[ids::kPasswordEdit]["text"], "****");
    auto out = Out()["private"];
    EXPECT_EQ(out["jobPassword"], "(set)");
    // 0x100 is reprint in use and the low 1 is secure print.
    EXPECT_EQ(out["jobSpooling"], 0x101);
    EXPECT_EQ(out["sleepMode"], 3);
    EXPECT_EQ(out["sleepTime"], 240);
    EXPECT_EQ(out["densityDefault"], 0);
}

// Settings applied with "Save as Macro" add the macro to the known ones; others
// leave the lists alone.
TEST_F(DeviceOptionsSheet, ApplyRecordsAMacroToSave) {
    auto profile = [&](const char* section, const char* key) {
        std::string value;
        Host({"profile", "get", "opt_7350.ini", section, key, "--default", "<none>"}, &value);
        while (!value.empty() && (value.back() == '\n' || value.back() == '\r'))
            value.pop_back();
        return value;
    };
    Host({"profile", "set", "opt_7350.ini", "MACROS", "IDLIST0", "3,20"});
    // The pass without saving must come first: it has to leave "3,20" untouched, and the second
    // pass then puts 12 in its numeric place, giving "3,12,20".
    for (const bool save : {false, true}) {
        const std::string in = Record([&](DriverDevmode& d) {
            d.priv.macroFlags = save ? 0x02 : 0x20;
            d.priv.macroId = 12;
            // The size is in bytes and includes the terminator: five units of two bytes, 10 in
            // all.
            std::memcpy(d.priv.macroName, u"Logo", sizeof u"Logo");
        });
        auto j = Run("page 1\nok\n", in);
        ASSERT_EQ(j["result"], "OK");
        EXPECT_EQ(profile("MACROS", "IDLIST0"), save ? "3,12,20" : "3,20") << save;
        EXPECT_EQ(profile("MACROCONFIG", "12"), save ? "Logo" : "<none>") << save;
    }
}

// The import's mask: "Bits" of the printer's section, else of the model INI's language
// section, else -1 (every item, each with its default 0 when the section lacks it).
TEST_F(DeviceOptionsSheet, QuickPrintImportWithoutBitsTakesEveryItem) {
    const auto modelIni = root() / "drive_c/WINDOWS/System32/spool/drivers/x64/3/CV7350.INI";
    // The record comes in with media type 3 and 4 pages per sheet, so a 0 afterwards means the
    // import took that item and used its default. Mask 0x2 takes only the media type, 0x100 only
    // the pages per sheet, and no INI takes both.
    struct Case {
        const char* modelBits;  // null: no model INI
        int mediaType;
        int pagesPerSheet;
    } cases[] = {{nullptr, 0, 0}, {"0x2", 0, 4}, {"0x100", 3, 0}};
    for (const Case& c : cases) {
        // Each sheet's export writes the items back: every case starts without them.
        std::filesystem::remove(root() / "drive_c/WINDOWS/rozizado.ini");
        std::filesystem::remove(modelIni);
        if (c.modelBits) std::ofstream(modelIni) << "[ENG]\r\nBits=" << c.modelBits << "\r\n";
        const std::string in = Record([](DriverDevmode& d) {
            d.priv.quickPrintSetup = 1;
            d.priv.mediaType = 3;
            d.priv.pagesPerSheet = 4;
        });
        // The script touches no control, so a changed value can only come from opening and closing
        // the sheet.
        auto j = Run("ok\n", in);
        ASSERT_EQ(j["result"], "OK");
        const auto out = Out()["private"];
        EXPECT_EQ(out["mediaType"], c.mediaType) << (c.modelBits ? c.modelBits : "no INI");
        EXPECT_EQ(out["pagesPerSheet"], c.pagesPerSheet) << (c.modelBits ? c.modelBits : "no INI");
    }
}

TEST_F(DeviceOptionsSheet, QuickPrintItemsAndTheCompanionClosedWhenSwitchedOff) {
    // Without stored items every box starts checked. The script then clicks all five, and the
    // fifth, Paper Source, stays checked because it is the last one left.
    std::filesystem::remove(root() / "drive_c/WINDOWS/rozizado.ini");
    const std::string in = Record([](DriverDevmode& d) { d.priv.quickPrintSetup = 1; });
    auto j =
        Run(std::string(kDeviceOptions) +
                "select kPrinterFunctionList Quick Print Setup\n"
                "click kQuickPrintSettingButton\nexpect window Setting\n"
                "click kTonerSaveItemCheck\nclick kMediaTypeItemCheck\nclick kDuplexItemCheck\n"
                "click kMultiplePageItemCheck\nclick kPaperSourceItemCheck\n"
                "expect kPaperSourceItemCheck checked 1\n"
                "ok\nclick kQuickPrintOffRadio\nok\n",
            in);
    ASSERT_EQ(j["result"], "OK");
    EXPECT_EQ(Out()["private"]["quickPrintSetup"], 0);
    // Started with the sheet, told of the new items, closed by the " 0" of the export.
    EXPECT_TRUE(WaitForLog("close")) << CompanionLog();
    const std::string log = CompanionLog();
    // The wait above ensures "close" is there. A missing "start" or "notify" gives npos, the
    // largest value, so one of these two comparisons fails for it as well.
    EXPECT_LT(log.find("start"), log.find("notify")) << log;
    EXPECT_LT(log.find("notify"), log.find("close")) << log;
    std::string set;
    Host({"profile", "get", "rozizado.ini", kPrinter, "Set"}, &set);
    // Cuts the trailing line end. For an empty answer find_last_not_of gives npos, and adding 1
    // wraps to 0, so the result is an empty string rather than an error.
    EXPECT_EQ(set.substr(0, set.find_last_not_of("\r\n") + 1), "1");
}

}  // namespace
