// The Device Options sub-page in the document sheet through ppdui sheet: the list
// configured in the driver folder, the password and modes in the record written on
// OK, Quick Print Setup's items and its companion program, and the snapshots.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "settings/driver_devmode.h"
#include "temp_root.h"

namespace {

using settings::DriverDevmode;

class DeviceOptionsSheet : public testing_support::TempRootTest {
  protected:
    void SetUp() override {
        TempRootTest::SetUp();
        Host({"machine", "set", "admin", "yes"});
        Host({"printer", "add", kPrinter, "--ppd",
              std::string(PPDUI_SOURCE_DIR) + "/host/demo/CV7350.PPD"});
    }
    void Host(const std::vector<std::string>& args, std::string* out = nullptr) {
        std::string text;
        ASSERT_EQ(testing_support::RunHost(root(), args, &text), 0) << text;
        if (out) *out = text;
    }
    std::filesystem::path DriverFolder() const {
        return root() / "drive_c" / "WINDOWS" / "System32" / "spool" / "drivers" / "x64" / "3";
    }
    std::string Record(const std::function<void(DriverDevmode&)>& edit) {
        const auto path = root() / "in.dm";
        Host({"devmode", "defaults", kPrinter, "--out", path.string()});
        DriverDevmode record{};
        {
            std::ifstream in(path, std::ios::binary);
            in.read(reinterpret_cast<char*>(&record), sizeof record);
        }
        edit(record);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(&record), sizeof record);
        return path.string();
    }
    nlohmann::json Run(const std::string& lines, std::vector<std::string> extra = {}) {
        const auto script = root() / "device.ui";
        std::ofstream(script) << lines;
        std::vector<std::string> args{"sheet",
                                      kPrinter,
                                      "--script",
                                      script.string(),
                                      "--json",
                                      "--out",
                                      (root() / "out.dm").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        std::string out;
        Host(args, &out);
        auto j = nlohmann::json::parse(out, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << out;
        return j;
    }
    nlohmann::json Out() {
        std::string dump;
        Host({"devmode", "dump", (root() / "out.dm").string(), "--json"}, &dump);
        return nlohmann::json::parse(dump);
    }
    std::string CompanionLog() const {
        std::ifstream in(root() / "drive_c" / "WINDOWS" / "ROZIZADO.log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool WaitForLog(const std::string& line) const {
        for (int i = 0; i < 100; ++i) {
            if (CompanionLog().find(line) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    static constexpr const char* kPrinter = "Demo PL-7350";
};

nlohmann::json Control(const nlohmann::json& dump, int id) {
    for (const auto& c : dump["controls"])
        if (c["id"] == id) return c;
    return {};
}

constexpr const char* kDeviceOptions = "page 1\nclick kIcon5Button\n";

TEST_F(DeviceOptionsSheet, ListFollowsTheDriverFolderConfiguration) {
    std::filesystem::create_directories(DriverFolder());
    std::ofstream(DriverFolder() / "KP735def.dat")
        << "[DEVICEDLG]\r\nNUM=3\r\n0=2\r\n1=0\r\n2=9\r\n";
    auto j =
        Run(std::string(kDeviceOptions) +
            "expect kPrinterFunctionList selection Sleep Time\n"
            "expect kSleepTimeGroup visible 1\nexpect kJobSpoolingGroup visible 0\ndump\ncancel\n");
    ASSERT_EQ(j["result"], "Cancel");
    EXPECT_EQ(Control(j["dumps"][0], 310)["items"],
              nlohmann::json({"Sleep Time", "Job Spooling", "Density adjustment"}));
}

TEST_F(DeviceOptionsSheet, PasswordAndModesLandInTheRecord) {
    auto j = Run(std::string(kDeviceOptions) +
                 "click kUseReprintCheck\nclick kSecurePrintRadio\ntype kSecurePasswordEdit 0042\nok\n"
                 "expect kSecurePrintRadio checked 1\nexpect kPasswordEdit text 0042\n"
                 "select kPrinterFunctionList Sleep Time\nclick kSleepManualRadio\n"
                 "answer ok\ntype kSleepTimerEdit 300\nexpect message Specify a value within the "
                 "stated range.\n"
                 "expect kSleepTimerEdit text 240\n"
                 "select kPrinterFunctionList Density adjustment\nclick kDensityDefaultCheck\n"
                 "ok\n");
    ASSERT_EQ(j["result"], "OK");
    auto out = Out()["private"];
    EXPECT_EQ(out["jobPassword"], 42);
    EXPECT_EQ(out["jobSpooling"], 0x101);
    EXPECT_EQ(out["sleepMode"], 3);
    EXPECT_EQ(out["sleepTime"], 240);
    EXPECT_EQ(out["densityDefault"], 0);
}

TEST_F(DeviceOptionsSheet, QuickPrintItemsAndTheCompanionClosedWhenSwitchedOff) {
    const std::string in = Record([](DriverDevmode& d) { d.priv.quickPrintSetup = 1; });
    auto j =
        Run(std::string(kDeviceOptions) +
                "select kPrinterFunctionList Quick Print Setup\n"
                "click kQuickPrintSettingButton\nexpect window Setting\n"
                "click kTonerSaveItemCheck\nclick kMediaTypeItemCheck\nclick kDuplexItemCheck\n"
                "click kMultiplePageItemCheck\nclick kPaperSourceItemCheck\n"
                "ok\nclick kQuickPrintOffRadio\nok\n",
            {"--in", in});
    ASSERT_EQ(j["result"], "OK");
    EXPECT_EQ(Out()["private"]["quickPrintSetup"], 0);
    // Started with the sheet, told of the new items, closed by the " 0" of the export.
    EXPECT_TRUE(WaitForLog("close")) << CompanionLog();
    const std::string log = CompanionLog();
    EXPECT_LT(log.find("start"), log.find("notify")) << log;
    EXPECT_LT(log.find("notify"), log.find("close")) << log;
}

}  // namespace
