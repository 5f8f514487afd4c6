// The Support page driven through ppdui sheet: what it shows, the support-centre
// switch, the Japanese layout, the maintenance jobs in the spooler, the web site in
// the machine's log, the pop-up help and the Check Setting dialog.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "resource_ids.h"
#include "sheet_script_fixture.h"

namespace {

using sheet_test::ById;
using sheet_test::DriverDevmode;

constexpr const char* kAddress =
    "https://support.example.com/cgi-bin/vantages.cgi?MDL=prn417&LNG=en&SRC=DRIVER";

class SupportPage : public sheet_test::SheetScriptTest {
  protected:
    void SetUp() override {
        SheetScriptTest::SetUp();
        // The shell hands web addresses to the desktop when there is a display.
        if (const char* display = std::getenv("DISPLAY")) display_ = display;
        unsetenv("DISPLAY");
        AddPrinter();
    }
    void TearDown() override {
        if (display_) setenv("DISPLAY", display_->c_str(), 1);
        SheetScriptTest::TearDown();
    }
    nlohmann::json HostJson(const std::vector<std::string>& args) {
        std::string out;
        Host(args, &out);
        return nlohmann::json::parse(out, nullptr, false);
    }
    // Runs a script on the document sheet; the summary with its dumps.
    nlohmann::json Run(const std::string& lines, const std::vector<std::string>& extra = {}) {
        return RunScript(lines, extra);
    }
    // What the shell was asked to open, in order.
    std::vector<std::string> Opened() {
        std::vector<std::string> opened;
        for (const auto& e : HostJson({"machine", "log", "--json"}))
            if (e["kind"] == "shell") opened.push_back(e["text"]);
        return opened;
    }
    std::vector<std::string> HelpLog() {
        std::vector<std::string> help;
        for (const auto& e : HostJson({"machine", "log", "--json"}))
            if (e["kind"] == "help") help.push_back(e["text"]);
        return help;
    }
    void ConfigureSite(const std::string& site) {
        Host({"data", "set", kPrinter, "SupportSite", "text", site});
    }
    std::optional<std::string> display_;
};

int Width(const nlohmann::json& c) {
    return c["rect"][2].get<int>() - c["rect"][0].get<int>();
}
int Height(const nlohmann::json& c) {
    return c["rect"][3].get<int>() - c["rect"][1].get<int>();
}

// Identity, icon captions without their markers, the version and date lines, the
// placed picture and model name, square icons, and none of the frame's buttons.
TEST_F(SupportPage, ShowsTheDriverAndItsIcons) {
    auto j = Run("page Support\ndump\n");
    auto page = ById(j["dumps"][0]);
    EXPECT_EQ(page[ids::kWebSupportButton]["text"], "Online Support");
    EXPECT_EQ(page[ids::kPrintConfigButton]["text"], "Print Config");
    EXPECT_EQ(page[ids::kPrintFontButton]["text"], "Print Font");
    EXPECT_EQ(page[ids::kCheckSettingButton]["text"], "Check Setting");
    EXPECT_EQ(page[ids::kSupportVersionText]["text"], "Version 1.65 for Windows 2000/XP");
    EXPECT_EQ(page[ids::kSupportDateText]["text"], "10 Jun 2003");
    EXPECT_EQ(page[ids::kWebDescriptionText]["text"],
              "Visit the support web site for the latest driver updates, user guides and other "
              "documents about your printer.");
    for (int id : {IDOK, IDCANCEL, IDHELP, ids::kAboutButton, ids::kDefaultButton}) {
        EXPECT_EQ(page[id]["visible"], false) << id;
        EXPECT_EQ(page[id]["enabled"], false) << id;
    }
    const auto& picture = page[ids::kSupportPicture];
    const auto& group = page[ids::kIdentityGroup];
    EXPECT_EQ(Width(picture), 193);
    EXPECT_EQ(Height(picture), 94);
    EXPECT_LE(std::abs((picture["rect"][0].get<int>() + picture["rect"][2].get<int>()) -
                       (group["rect"][0].get<int>() + group["rect"][2].get<int>())),
              1);
    // The model name centred in the picture's lower half.
    const auto& name = page[ids::kModelNameText];
    EXPECT_EQ(name["text"], "KP-7350");
    const int lowerTop = picture["rect"][1].get<int>() + 47;
    EXPECT_LE(std::abs((name["rect"][1].get<int>() - lowerTop) -
                       (picture["rect"][3].get<int>() - name["rect"][3].get<int>())),
              1);
    EXPECT_LE(std::abs((name["rect"][0].get<int>() - picture["rect"][0].get<int>()) -
                       (picture["rect"][2].get<int>() - name["rect"][2].get<int>())),
              1);
    for (int id = ids::kWebSupportButton; id <= ids::kCheckSettingButton; ++id) {
        EXPECT_EQ(Width(page[id]), Height(page[id])) << id;
        EXPECT_EQ(page[id]["enabled"], true) << id;
        EXPECT_EQ(page[id]["visible"], true) << id;
    }
}

// "CSC" 1 (or absent) offers the web site, 0 shows it disabled with a dead access
// key, 2 leaves the web group out.
TEST_F(SupportPage, SupportSwitchDecidesTheWebGroup) {
    ConfigureSite("https://support.example.com");
    struct Case {
        int value;
        bool enabled, shown;
    };
    const int group[] = {ids::kWebSupportButton, ids::kWebSupportLabel, ids::kWebDescriptionFrame,
                         ids::kWebDescriptionText, ids::kSupportSeparator};
    for (const Case& c : {Case{1, true, true}, Case{0, false, true}, Case{2, false, false}}) {
        Host({"data", "set", kPrinter, "CSC", "number", std::to_string(c.value)});
        const std::size_t before = Opened().size();
        auto j = Run("page Support\ndump\naccess s\nwait 10\ndump\n");
        auto page = ById(j["dumps"][0]);
        EXPECT_EQ(page[ids::kWebSupportButton]["enabled"], c.enabled) << c.value;
        EXPECT_EQ(page[ids::kWebSupportLabel]["enabled"], c.enabled) << c.value;
        EXPECT_EQ(page[ids::kWebSupportKey]["enabled"], c.enabled) << c.value;
        for (int id : group)
            EXPECT_EQ(page[id]["visible"], c.shown) << c.value << " " << id;
        // The other icons are there whatever the switch says.
        EXPECT_EQ(page[ids::kCheckSettingButton]["enabled"], true) << c.value;
        const auto opened = Opened();
        ASSERT_EQ(opened.size(), before + (c.enabled ? 1 : 0)) << c.value;
        if (c.enabled) {
            EXPECT_EQ(opened.back(),
                      std::string("open ") + kAddress + " folder C:\\ show 1 (no display)");
        }
    }
}

// The site comes from the printer's data, else from the defaults file; with neither,
// or with something that is not a web site, the button does nothing.
TEST_F(SupportPage, WebButtonOpensTheConfiguredSite) {
    Run("page Support\nclick kWebSupportButton\n");
    EXPECT_TRUE(Opened().empty());

    Host({"profile", "set", "C:\\WINDOWS\\System32\\KP735def.dat", "Default Setting", "SupportSite",
          "https://defaults.example.com/"});
    Run("page Support\nclick kWebSupportButton\n");
    ConfigureSite("https://support.example.com");
    Run("page Support\nclick kWebSupportButton\n");
    ConfigureSite("C:\\WINDOWS\\notepad.exe");
    Run("page Support\nclick kWebSupportButton\n");

    const auto opened = Opened();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0],
              "open https://defaults.example.com/cgi-bin/vantages.cgi?MDL=prn417&LNG=en&SRC=DRIVER"
              " folder C:\\ show 1 (no display)");
    EXPECT_EQ(opened[1], std::string("open ") + kAddress + " folder C:\\ show 1 (no display)");
}

// Print Config and Print Font (by click and by access key) each leave a raw job with
// exactly their bytes; the page's settings are untouched.
TEST_F(SupportPage, MaintenanceJobsReachTheSpooler) {
    auto j = Run("page Support\nclick kPrintConfigButton\naccess f\nwait 10\nok\n",
                 {"--out", (root() / "out.dm").string()});
    EXPECT_EQ(j["result"], "OK");
    const auto jobs = HostJson({"jobs", "list", "--json"});
    ASSERT_EQ(jobs.size(), 2u) << jobs.dump();
    const char* commands[] = {"PRTCONFIG", "RESIFONT"};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(jobs[i]["document"], "Maintenance_ink_pr");
        EXPECT_EQ(jobs[i]["datatype"], "RAW");
        EXPECT_EQ(jobs[i]["printer"], kPrinter);
        std::string bytes;
        Host({"jobs", "show", std::to_string(jobs[i]["id"].get<int>()), "--raw"}, &bytes);
        EXPECT_EQ(bytes, std::string("\x1B"
                                     "E"
                                     "\x1B"
                                     "%-12345X@PJL EXECUTE ") +
                             commands[i] + "\r\n");
    }
}

// A Japanese installation has no Print Config and Print Font; Check Setting takes
// the web button's column.
TEST_F(SupportPage, JapaneseLayout) {
    const auto in = Record([](DriverDevmode& r) { r.priv.languageCode = 11; });
    auto j = Run("page Support\ndump\naccess p\nwait 10\n", {"--in", in});
    auto page = ById(j["dumps"][0]);
    for (int id : {ids::kPrintConfigButton, ids::kPrintFontButton, ids::kPrintConfigLabel,
                   ids::kPrintFontLabel, ids::kPrintConfigKey, ids::kPrintFontKey}) {
        EXPECT_EQ(page[id]["visible"], false) << id;
        EXPECT_EQ(page[id]["enabled"], false) << id;
    }
    EXPECT_EQ(page[ids::kCheckSettingButton]["rect"][0], page[ids::kWebSupportButton]["rect"][0]);
    EXPECT_EQ(page[ids::kCheckSettingLabel]["rect"][0], page[ids::kWebSupportLabel]["rect"][0]);
    EXPECT_EQ(page[ids::kCheckSettingButton]["rect"][1], page[ids::kPrintFontButton]["rect"][1]);
    EXPECT_TRUE(HostJson({"jobs", "list", "--json"}).empty());
}

// F1 and the context menu give the page's pop-up help for the icons and captions.
TEST_F(SupportPage, PopUpHelp) {
    Run("page Support\nclick kPrintFontButton\nkey f1\n");
    const auto help = HelpLog();
    ASSERT_FALSE(help.empty());
    EXPECT_EQ(help.back().rfind("wm_help control 470 popup 0x0000C000 ", 0), 0u) << help.back();
}

// The Check Setting dialog lists what was chosen on the Basic page in the same
// sheet, and the Print Config job of the same script is in the spooler. The other
// lines are the demo printer's defaults: TrueType as bit images with the printer's
// fonts, Quick Print Setup and the status monitor on.
TEST_F(SupportPage, CheckSettingListsTheChoicesOfTheBasicPage) {
    const std::string listing =
        "Paper Size\\tLegal 8 \u00BD x 14 in\\r\\n"
        "Multiple Page\\t4 in 1\\r\\n"
        "Orientation\\tLandscape\\r\\n"
        "Copies\\t2\\r\\n"
        "Collate\\tOn\\r\\n"
        "Media Type\\tThick Paper\\r\\n"
        "Paper Source\\r\\n"
        "     First Page\\tTray1\\r\\n"
        "     Other Pages\\tSame as First page\\r\\n"
        "Destination\\tStandard Output Tray\\r\\n"
        "Resolution\\t600 dpi\\r\\n"
        "Toner Save Mode\\tOff\\r\\n"
        "HRC\\tPrinter Default\\r\\n"
        "TrueType Mode\\tDownload as Bit Image\\r\\n"
        "Use Printer TrueType Fonts\\tOn\\r\\n"
        "Quick Print Setup\\tOn\\r\\n"
        "Status Monitor\\tOn\\r\\n";
    auto j = Run(
        "select kPaperSizeList Legal\nclick kLandscapeRadio\ntype kCopiesEdit 2\n"
        "click kCollateCheck\nselect kMediaTypeList Thick Paper\nselect kMultiplePageList 4 in 1\n"
        "select kFirstPageList Tray1\n"
        "page Support\nclick kPrintConfigButton\nclick kCheckSettingButton\n"
        "expect window Check Setting\n"
        "expect kCheckSettingText text \"" +
            listing +
            "\"\n"
            "dump\nok\nexpect window Demo PL-7350 Properties\nok\n",
        {"--out", (root() / "out.dm").string()});
    EXPECT_EQ(j["result"], "OK");
    auto dialog = ById(j["dumps"][0]);
    EXPECT_EQ(dialog[ids::kCheckSettingText]["enabled"], true);
    const auto jobs = HostJson({"jobs", "list", "--json"});
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0]["document"], "Maintenance_ink_pr");
}

}  // namespace
