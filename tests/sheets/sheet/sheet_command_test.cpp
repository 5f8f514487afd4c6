// ppdui sheet: the sheets of a freshly installed printer driven by scripts through
// the installed module's exports.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/image.h"
#include "resource_ids.h"
#include "sheet_script_fixture.h"

namespace {

using sheet_test::ById;

// Runs scripts against the sheets of a printer that is installed anew for each test, and checks
// the JSON summary, the files written and the stored printer settings. A script goes through Run
// for the document sheet, or through Host and RunHost when a test needs other options or the exit
// code itself. Control dumps arrive in the order of the script's dump lines, and ById turns one
// into a lookup by control id. Outcomes are confirmed from outside the sheet, by the output file
// or by a second host command.
class SheetCommand : public sheet_test::SheetScriptTest {
  protected:
    void SetUp() override {
        SheetScriptTest::SetUp();
        AddPrinter();
    }
    // Runs a script on the document sheet with --json and gives the summary.
    nlohmann::json Run(const std::string& lines, const std::vector<std::string>& extra = {}) {
        // Passes straight to the fixture; the extra arguments are how a test adds --out or
        // --defaults.
        return RunScript(lines, extra);
    }
};

// The four pages open, tabs switch them, each page has given up its frame buttons,
// and OK writes the settings.
TEST_F(SheetCommand, FourPagesSwitchAndOkWritesTheSettings) {
    const auto out = root() / "out.dm";
    // Pages can be named or numbered from zero: "page 2" brings up Accessories, the third page.
    // The script returns to Basic before OK, so it also shows that the Default button is visible
    // again there.
    auto j =
        Run("expect window Demo PL-7350 Properties\n"
            "dump\npage Advanced\ndump\npage 2\ndump\npage Support\ndump\npage Basic\n"
            "expect kDefaultButton visible 1\nok\n",
            {"--out", out.string()});
    ASSERT_FALSE(j.is_discarded());
    EXPECT_EQ(j["result"], "OK");
    EXPECT_TRUE(j["messageBoxes"].empty());
    ASSERT_EQ(j["dumps"].size(), 4u);
    // A control of each page's own shows which page is in front.
    const int groups[] = {ids::kPaperSizeLabel, ids::kIcon1Button, ids::kAccessoriesPictureFrame,
                          ids::kIdentityGroup};
    // The dumps follow the script's page order, so index i pairs each dump with the control that
    // belongs to that page.
    for (int i = 0; i < 4; ++i) {
        auto controls = ById(j["dumps"][i]);
        EXPECT_TRUE(controls.count(groups[i])) << "page " << i;
        // 1, 2 and 9 are the standard ids IDOK, IDCANCEL and IDHELP.
        for (int id : {1, 2, 9})
            EXPECT_EQ(controls[id]["visible"], false) << i << " " << id;
    }
    auto basic = ById(j["dumps"][0]);
    EXPECT_EQ(basic[12]["visible"], true);           // About stays on Basic
    EXPECT_EQ(basic[16]["rect"], basic[9]["rect"]);  // Default in Help's place
    auto advanced = ById(j["dumps"][1]);
    EXPECT_EQ(advanced[12]["visible"], false);
    EXPECT_EQ(advanced[12]["text"], "A&&&~bout");  // its access key suppressed
    EXPECT_EQ(advanced[16]["rect"], advanced[12]["rect"]);
    EXPECT_EQ(ById(j["dumps"][3])[16]["visible"], false);  // Support has no Default
    // The file is the whole settings record: 220 bytes of public part and 2252 bytes of driver
    // data make 2472.
    EXPECT_EQ(std::filesystem::file_size(out), 2472u);
    std::string dump;
    Host({"devmode", "dump", out.string(), "--json"}, &dump);
    EXPECT_EQ(nlohmann::json::parse(dump)["public"]["dmDriverVersion"], 321);
}

TEST_F(SheetCommand, CancelAndAScriptEndingOpenWriteNothing) {
    // Three ways to end without OK: an explicit cancel, a script that stops on another page, and
    // an empty script. All rounds share one output path, so a file written by one round would also
    // fail the later ones.
    for (const char* lines : {"page Advanced\ncancel\n", "page Support\n", ""}) {
        const auto out = root() / "out.dm";
        auto j = Run(lines, {"--out", out.string()});
        EXPECT_EQ(j["result"], "Cancel") << lines;
        EXPECT_FALSE(std::filesystem::exists(out)) << lines;
    }
}

// A script ending in a dialog whose Cancel asks Yes or No (a changed watermark) ends:
// the question is closed, named as unanswered, and nothing is written.
TEST_F(SheetCommand, AScriptEndingAtAnUnansweredQuestionFails) {
    const auto out = root() / "out.dm";
    std::string text;
    // RunHost is called directly because the test needs the exit code, which must be 1, along with
    // the message text.
    EXPECT_EQ(testing_support::RunHost(
                  root(),
                  {"sheet", kPrinter, "--out", out.string(), "--script",
                   Script("page Advanced\nclick kIcon3Button\nclick kUseWatermarkCheck\n"
                          "click kNewWatermarkButton\ntype kWatermarkTextEdit Hello\n")},
                  &text),
              1);
    EXPECT_NE(text.find("after the last line: message box \"Save Watermark\" with no answer"),
              std::string::npos)
        << text;
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(SheetCommand, AboutBoxFromTheBasicPage) {
    const auto picture = root() / "about.png";
    // The first ok closes only the About box; the expect after it proves the sheet is in front
    // again, and the final cancel gives the run its result.
    auto j =
        Run("click kAboutButton\nexpect window Corvale PL-7350\nexpect kVersionText text "
            "Version 1.65 for Windows 2000/XP\nexpect kDateText text 10 Jun 2003\nsnapshot " +
            picture.string() + "\ndump\nok\nexpect window Demo PL-7350 Properties\ncancel\n");
    ASSERT_FALSE(j.is_discarded());
    EXPECT_EQ(j["result"], "Cancel");
    auto about = ById(j["dumps"][0]);
    EXPECT_EQ(about[20]["text"], "Corvale PL-7350");
    // The logo at its fixed size, centred.
    const auto& logo = about[527]["rect"];
    // Rectangles are left, top, right, bottom, so the width is element 2 minus element 0 and the
    // height element 3 minus element 1.
    EXPECT_EQ(logo[2].get<int>() - logo[0].get<int>(), 280);
    EXPECT_EQ(logo[3].get<int>() - logo[1].get<int>(), 60);
    std::ifstream file(picture, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    ppdui::Image image;
    std::string error;
    // Decoding the file proves that the snapshot is a real picture; it shows the box around the
    // logo and so must be wider than the logo's 280.
    ASSERT_TRUE(ppdui::DecodeImageFile(bytes, image, &error)) << error;
    EXPECT_GT(image.width, 280);
}

TEST_F(SheetCommand, PrinterSheetShowsTheInformationPage) {
    std::string out;
    Host({"sheet", kPrinter, "--printer", "--json", "--check-layout", "--script",
          Script("expect window Demo PL-7350 Properties\ndump\n")},
         &out);
    auto j = nlohmann::json::parse(out);
    // The script neither accepts nor cancels, and this sheet then reports "closed" where the
    // document sheet would report "Cancel".
    EXPECT_EQ(j["result"], "closed");
    auto page = ById(j["dumps"][0]);
    // Driver version 321 is 0x0141: the high byte gives 1 and the low byte 0x41 gives 65, hence
    // 1.65.
    EXPECT_EQ(page[362]["text"], "Version 1.65 for Windows 2000/XP");
    EXPECT_EQ(page[526]["text"], "10 Jun 2003");
    EXPECT_EQ(page[1]["visible"], false);
}

TEST_F(SheetCommand, DefaultsAreStoredOnOk) {
    // No output file is named here; the settings are read back from the printer itself.
    auto j = Run("ok\n", {"--defaults"});
    EXPECT_EQ(j["result"], "OK");
    std::string show;
    Host({"printer", "show", kPrinter, "--json"}, &show);
    auto printer = nlohmann::json::parse(show);
    EXPECT_EQ(printer["devmode"]["dmDriverVersion"], 321) << show;
    EXPECT_EQ(printer["devmode"]["dmDriverExtra"], 2252) << show;
}

TEST_F(SheetCommand, BadInputIsRefused) {
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* message;
    };
    const Case cases[] = {
        {{"sheet", "nobody"}, 1, "nobody"},
        {{"sheet", kPrinter, "--printer", "--out", "x"}, 2, "takes no settings"},
        {{"sheet", kPrinter, "--script", Script("page Nowhere\n", "nowhere.ui")},
         1,
         "line 1: no page 'Nowhere'"},
        {{"sheet", kPrinter, "--script", Script("click 12\nkey enter\nclick 9999\n", "missing.ui")},
         1,
         "line 3: no control 9999"},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(testing_support::RunHost(root(), c.args, &out), c.code) << out;
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
    }
}

}  // namespace
