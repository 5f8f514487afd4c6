// The Basic page driven through ppdui sheet: what it shows for a settings record,
// the rules between its controls, and what lands in the record written on OK.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

#include <nlohmann/json.hpp>

#include "resource_ids.h"
#include "sheet_script_fixture.h"

namespace {

using sheet_test::ById;
using sheet_test::DriverDevmode;
using sheet_test::Selected;

class BasicPage : public sheet_test::SheetScriptTest {
  protected:
    // The demo description with A3 added to its sizes (a size printed only by fitting).
    std::string DescriptionWithA3() {
        std::ifstream in(sheet_test::DemoPpd(), std::ios::binary);
        const std::pair<std::string, std::string> a3[] = {
            {"[595 842]", "[842 1191]"},
            {"[842 595]", "[1191 842]"},
            {"12.0 12.0 583.0 830.0", "12 12 830 1179"},
            {"12 12 830 583", "12 12 1179 830"},
            {"\"595 842\"", "\"842 1191\""},
            {"\"9\"", "\"8\""}};
        std::string text;
        for (std::string line; std::getline(in, line);) {
            text += line + "\n";
            if (line.find(" A4/A4: ") == std::string::npos || line.rfind("*PageProtect", 0) == 0)
                continue;
            std::string copy = line;
            copy.replace(copy.find(" A4/A4: "), 8, " A3/A3: ");
            for (const auto& [from, to] : a3)
                if (const auto at = copy.find(from); at != std::string::npos)
                    copy.replace(at, from.size(), to);
            text += copy + "\n";
        }
        const auto path = root() / "a3.ppd";
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    // The saved user-defined sizes: the printer data value "CstPaper" as its text.
    std::string SavedSizes() {
        std::string hex;
        Host({"data", "get", kPrinter, "CstPaper"}, &hex);
        std::string text;
        for (std::size_t i = 0; i + 4 <= hex.size(); i += 4) {
            const int low = std::stoi(hex.substr(i, 2), nullptr, 16);
            if (low == 0) break;
            text += static_cast<char>(low);
        }
        return text;
    }
};

// Family 1 lists a tower feeder by the low byte of the installed options as a value:
// positions 11-13 from 16, 14 from 32, 15 from 64, 16 and 17 with bit 0x80.
TEST_F(BasicPage, TowerFeedersFollowTheInstalledOptionsValue) {
    std::ifstream demo(sheet_test::DemoPpd(), std::ios::binary);
    std::string text;
    const char* slots[] = {"AutoSelect", "Upper",   "Lower",   "Tray3",   "Tray4",  "MPTray",
                           "ManualFeed", "TrayID1", "TrayID2", "TrayID3", "TrayID4"};
    for (std::string line; std::getline(demo, line);) {
        if (line.rfind("*InputSlot ", 0) == 0) continue;
        text += line + "\n";
        if (line.rfind("*DefaultInputSlot:", 0) != 0) continue;
        for (const char* slot : slots)
            text += std::string("*InputSlot ") + slot + ": \"\"\n";
        for (int t = 1; t <= 7; ++t)
            text += "*InputSlot Tower" + std::to_string(t) + ": \"\"\n";
    }
    const auto ppd = root() / "towers.ppd";
    std::ofstream(ppd, std::ios::binary) << text;
    AddPrinter({}, ppd.string());
    const std::pair<int, int> cases[] = {{0x0F, 0}, {0x10, 3}, {0x20, 4}, {0x30, 4},
                                         {0x40, 5}, {0x7F, 5}, {0x80, 7}};
    for (const auto& [acc, towers] : cases) {
        Host({"data", "set", kPrinter, "ACC", "number", std::to_string(acc)});
        auto j = Run("dump\ncancel\n");
        const nlohmann::json items = ById(j["dumps"][0])[ids::kFirstPageList]["items"];
        int shown = 0;
        for (const auto& item : items)
            if (item.get<std::string>().find("Tower") != std::string::npos) ++shown;
        EXPECT_EQ(shown, towers) << "ACC " << acc << ": " << items.dump();
    }
}

// The border-line list draws its lines: "Solid" one line through the middle, "Dashed"
// five dashes, neither showing its text.
TEST_F(BasicPage, BorderLineListDrawsItsLines) {
    AddPrinter();
    const std::string open = "select kMultiplePageList 2 in 1\nselect kBorderLineList ";
    // Focus elsewhere, so the selection field shows black ink on the window colour.
    const std::string leave = "\nclick kPortraitRadio\n";
    auto pixel = [](int x, int y, const char* colour) {
        return "expect kBorderLineList pixel " + std::to_string(x) + " " + std::to_string(y) + " " +
               colour + "\n";
    };
    const std::string cases[] = {
        open + "Solid" + leave + pixel(20, 10, "#000000") + pixel(38, 10, "#000000") +
            pixel(78, 10, "#000000") + pixel(14, 7, "#FFFFFF") + pixel(20, 13, "#FFFFFF"),
        open + "Dashed" + leave + pixel(12, 10, "#000000") + pixel(20, 10, "#FFFFFF") +
            pixel(28, 10, "#000000") + pixel(38, 10, "#FFFFFF") + pixel(14, 7, "#FFFFFF"),
    };
    for (const std::string& lines : cases) {
        auto j = Run(lines + "cancel\n");
        EXPECT_EQ(j["result"], "Cancel") << lines;
    }
}

// Every control's choice lands in the record written on OK.
TEST_F(BasicPage, ChoicesLandInTheRecordWrittenOnOk) {
    AddPrinter();
    auto j = Run(
        "select kPaperSizeList Legal\nclick kLandscapeRadio\ntype kCopiesEdit 5\n"
        "click kCollateCheck\nselect kMediaTypeList Thick Paper\nselect kMultiplePageList 4 in 1\n"
        "select kBorderLineList Dashed\nselect kFirstPageList Tray1\n"
        "dump\nok\n");
    ASSERT_EQ(j["result"], "OK");
    auto page = ById(j["dumps"][0]);
    EXPECT_EQ(page[ids::kCollateCheck]["enabled"], true);
    EXPECT_EQ(page[ids::kBorderLineList]["enabled"], true);
    EXPECT_EQ(page[ids::kPaperText]["text"], "Legal\n8 ½ x 14 in");
    auto out = Out();
    EXPECT_EQ(out["public"]["dmPaperSize"], 5);
    EXPECT_EQ(out["public"]["dmOrientation"], 2);
    EXPECT_EQ(out["public"]["dmCopies"], 5);
    EXPECT_EQ(out["public"]["dmCollate"], 1);
    EXPECT_EQ(out["public"]["dmDefaultSource"], 1);
    EXPECT_EQ(out["private"]["documentPaper"], 5);
    EXPECT_EQ(out["private"]["mediaType"], 3);
    EXPECT_EQ(out["private"]["pagesPerSheet"], 4);
    EXPECT_EQ(out["private"]["firstPageSource"], 1);
    EXPECT_EQ(out["private"]["otherPagesSource"], 7);
    EXPECT_EQ(out["private"]["otherSourceDiffers"], 0);
    EXPECT_EQ(out["private"]["processorMode"], 5);
    EXPECT_EQ(out["jobTicket"]["borderLine"], 2);
    EXPECT_EQ(out["jobTicket"]["collate"], 1);
}

// One copy disables Collate; 0 puts the copies back with the range message; an
// empty field changes nothing; the spin steps the copies.
TEST_F(BasicPage, CopiesKeepTheirRange) {
    AddPrinter();
    auto j = Run(
        "expect kCollateCheck enabled 0\ntype kCopiesEdit 3\nexpect kCollateCheck enabled 1\n"
        "answer ok\ntype kCopiesEdit 0\nexpect message Specify a value within the stated range.\n"
        "expect kCopiesEdit text 3\ntype kCopiesEdit \nkey back\nexpect kCopiesEdit text \n"
        "dump\nclick kCopiesSpin\nexpect kCopiesEdit text 4\nok\n");
    ASSERT_EQ(j["result"], "OK");
    ASSERT_EQ(j["messageBoxes"].size(), 1u);
    EXPECT_EQ(j["messageBoxes"][0]["caption"], "Copies");
    EXPECT_EQ(ById(j["dumps"][0])[ids::kCollateCheck]["enabled"], true);
    EXPECT_EQ(Out()["public"]["dmCopies"], 4);
}

// What the page shows for stored values it cannot show as they are.
TEST_F(BasicPage, StoredValuesOutsideTheListsShowTheirFallbacks) {
    AddPrinter();
    const std::string in = Record([](DriverDevmode& r) {
        r.dm.dmPaperSize = 13;  // B5: not a size of this printer
        r.priv.ticket.borderLine = 3;
        r.priv.pagesPerSheet = 0;
    });
    auto j = Run("dump\nok\n", in);
    ASSERT_EQ(j["result"], "OK");
    auto page = ById(j["dumps"][0]);
    EXPECT_EQ(Selected(page[ids::kPaperSizeList]), "A4");
    EXPECT_EQ(Selected(page[ids::kBorderLineList]), "Solid");
    EXPECT_EQ(Selected(page[ids::kMultiplePageList]), "Normal");
    auto out = Out();
    EXPECT_EQ(out["public"]["dmPaperSize"], 9);
    EXPECT_EQ(out["jobTicket"]["borderLine"], 1);
}

// Without the driver's print processor: no multiple page, no posters, and a poster
// setting falls back to one page per sheet.
TEST_F(BasicPage, WithoutTheOwnProcessorMultiplePageIsOff) {
    AddPrinter({"--processor", "winprint"});
    const std::string in = Record([](DriverDevmode& r) {
        r.priv.pagesPerSheet = -4;
        r.priv.ticket.layoutMode = -4;
    });
    auto j = Run("dump\nok\n", in);
    auto page = ById(j["dumps"][0]);
    EXPECT_EQ(page[ids::kMultiplePageList]["enabled"], false);
    EXPECT_EQ(page[ids::kMultiplePageLabel]["enabled"], false);
    EXPECT_EQ(Selected(page[ids::kMultiplePageList]), "Normal");
    for (const auto& item : page[ids::kMultiplePageList]["items"])
        EXPECT_EQ(item.get<std::string>().find("1 in "), std::string::npos) << item;
    EXPECT_EQ(Out()["private"]["pagesPerSheet"], 1);
}

// The User Defined size: automatic sources, both lists locked, no duplex unit.
TEST_F(BasicPage, UserDefinedSizeLocksTheSources) {
    AddPrinter();
    const std::string in = Record([](DriverDevmode& r) {
        r.dm.dmDefaultSource = 1;
        r.priv.firstPageSource = 1;
        r.priv.duplexFlags |= settings::kDuplexUnit;
    });
    auto j = Run("select kPaperSizeList User Defined\nok\ndump\nok\n", in);
    auto page = ById(j["dumps"][0]);
    for (int id : {ids::kFirstPageList, ids::kOtherPagesList, ids::kFirstPageLabel})
        EXPECT_EQ(page[id]["enabled"], false) << id;
    EXPECT_EQ(Selected(page[ids::kFirstPageList]), "Auto Select");
    auto out = Out();
    EXPECT_EQ(out["public"]["dmPaperSize"], 256);
    EXPECT_EQ(out["public"]["dmDefaultSource"], 7);
    EXPECT_EQ(out["private"]["firstPageSource"], 7);
    EXPECT_EQ(out["private"]["otherPagesSource"], 7);
    EXPECT_EQ(out["private"]["duplexFlags"].get<int>() & settings::kDuplexUnit, 0);
}

// Default brings back the everyday settings.
TEST_F(BasicPage, DefaultRestoresTheEverydaySettings) {
    AddPrinter();
    auto j =
        Run("select kPaperSizeList Legal\nclick kLandscapeRadio\ntype kCopiesEdit 7\n"
            "select kMultiplePageList 2 in 1\nclick kDefaultButton\ndump\nok\n");
    auto page = ById(j["dumps"][0]);
    EXPECT_EQ(Selected(page[ids::kMultiplePageList]), "Normal");
    EXPECT_EQ(page[ids::kCopiesEdit]["text"], "1");
    EXPECT_EQ(page[ids::kBorderLineList]["enabled"], false);
    auto out = Out();
    EXPECT_EQ(out["public"]["dmOrientation"], 1);
    EXPECT_EQ(out["public"]["dmCopies"], 1);
    EXPECT_EQ(out["private"]["pagesPerSheet"], 1);
    EXPECT_EQ(out["private"]["mediaType"], 1);
    // The locale of the test machine decides between A4 and Letter.
    const int paper = out["public"]["dmPaperSize"].get<int>();
    EXPECT_TRUE(paper == 9 || paper == 1) << paper;
}

// A3 goes through the Fit to Paper Size dialog: Cancel keeps the old size, OK
// turns fitting on with the chosen output paper.
TEST_F(BasicPage, FitOnlySizeAsksForTheOutputPaper) {
    AddPrinter({}, DescriptionWithA3());
    auto j =
        Run("select kPaperSizeList Legal\nselect kPaperSizeList A3\n"
            "expect window Fit to Paper Size Setting\ndump\ncancel\n"
            "expect kPaperSizeList selection Legal\n"
            "select kPaperSizeList A3\nselect kFitOutputList Letter\nok\n"
            "expect kScalingText text Fit to\ndump\n"
            "expect kPaperSizeList selection A3\nok\n");
    ASSERT_EQ(j["result"], "OK");
    auto fit = ById(j["dumps"][0]);
    auto outputs = fit[ids::kFitOutputList]["items"];
    EXPECT_EQ(std::find(outputs.begin(), outputs.end(), "A3"), outputs.end());
    EXPECT_NE(std::find(outputs.begin(), outputs.end(), "Letter"), outputs.end());
    EXPECT_EQ(ById(j["dumps"][1])[ids::kOutputPaperText]["text"], "Letter\n8 ½ x 11 in");
    auto out = Out();
    EXPECT_EQ(out["public"]["dmPaperSize"], 8);
    EXPECT_EQ(out["private"]["scalingMode"], 1);
    EXPECT_EQ(out["private"]["outputPaper"], 1);
}

// Chosen with the keyboard (Alt+Down, arrows, Enter), A3 asks once, when Enter makes
// the choice: arrowing through the open list asks nothing.
TEST_F(BasicPage, FitOnlySizeChosenByKeyboardAsksOnce) {
    AddPrinter({}, DescriptionWithA3());
    auto items = ById(Run("dump\n")["dumps"][0])[ids::kPaperSizeList]["items"];
    const auto legal = std::find(items.begin(), items.end(), "Legal") - items.begin();
    const auto a3 = std::find(items.begin(), items.end(), "A3") - items.begin();
    ASSERT_LT(a3, static_cast<long>(items.size()));
    std::string arrows;
    for (auto i = legal; i != a3; i += a3 > legal ? 1 : -1)
        arrows += a3 > legal ? "key down\n" : "key up\n";
    auto j = Run("select kPaperSizeList Legal\nkey down alt\n" + arrows +
                 "expect kPaperSizeList selection A3\nexpect window Demo PL-7350 Properties\n"
                 "key enter\nexpect window Fit to Paper Size Setting\nok\n"
                 "expect window Demo PL-7350 Properties\nexpect kScalingText text Fit to\nok\n");
    ASSERT_EQ(j["result"], "OK");
    EXPECT_EQ(Out()["public"]["dmPaperSize"], 8);
}

// Several pages per sheet and scaling exclude each other: OK turns scaling off (the
// fitted A3 becomes its output paper), Cancel keeps one page per sheet.
TEST_F(BasicPage, MultiplePageAsksBeforeScalingGoesOff) {
    AddPrinter({}, DescriptionWithA3());
    struct Case {
        const char* answer;
        int paper, scaling, pages;
    };
    for (const Case& c : {Case{"ok", 1, 0, 2}, Case{"cancel", 8, 1, 1}}) {
        auto j = Run(std::string("select kPaperSizeList A3\nselect kFitOutputList Letter\nok\n"
                                 "answer ") +
                     c.answer + "\nselect kMultiplePageList 2 in 1\nok\n");
        ASSERT_EQ(j["messageBoxes"].size(), 1u) << c.answer;
        EXPECT_EQ(j["messageBoxes"][0]["caption"], "Multipage Setting");
        EXPECT_EQ(j["messageBoxes"][0]["text"].get<std::string>().rfind(
                      "Multipage and Scaling settings cannot be select at the same time.", 0),
                  0u);
        auto out = Out();
        EXPECT_EQ(out["public"]["dmPaperSize"], c.paper) << c.answer;
        EXPECT_EQ(out["private"]["scalingMode"], c.scaling) << c.answer;
        EXPECT_EQ(out["private"]["pagesPerSheet"], c.pages) << c.answer;
    }
}

// The page picture's click area: the upright sheet for portrait one-up and for
// landscape two-up, the sheet on its side otherwise. A click switches between one
// and two pages per sheet.
TEST_F(BasicPage, PagePictureClickFollowsTheDrawnSheet) {
    AddPrinter();
    struct Case {
        const char* setup;
        const char* point;
        const char* layout;
    };
    const Case cases[] = {
        {"", "14 4", "2 in 1"},                         // upright: inside
        {"", "4 14", "Normal"},                         // upright: outside
        {"click kLandscapeRadio\n", "4 14", "2 in 1"},  // on its side
        {"click kLandscapeRadio\nselect kMultiplePageList 2 in 1\n", "14 4", "Normal"},
        {"click kLandscapeRadio\nselect kMultiplePageList 2 in 1\n", "4 14", "2 in 1"},
    };
    for (const Case& c : cases) {
        auto j = Run(std::string(c.setup) + "mouse move kPagePicture " + c.point +
                     "\nmouse down kPagePicture " + c.point + "\nmouse up kPagePicture " + c.point +
                     "\nexpect kMultiplePageList selection " + c.layout + "\ncancel\n");
        EXPECT_EQ(j["result"], "Cancel") << c.setup << c.point;
    }
}

// A size entered in inches and saved under a name lands in the record and in the
// printer's saved sizes; the paper list names it; a second sheet lists and loads it.
// What the page shows after a new first-page source, read from the screen as last
// painted: the printer picture's tray turns blue and the copies picture is still there.
TEST_F(BasicPage, FirstPageSourceRedrawsThePrinterPictureUnderTheCopiesPicture) {
    AddPrinter();
    const std::string tray = "expect kPrinterPicture pixel 60 155 ";
    const std::string copies = "expect kCopiesPicture pixel 40 20 ";
    auto j = Run(tray + "#C0C0C0\n" + copies + "#C0C0C0\n" + "type kCopiesEdit 3\n" + copies +
                 "#FFFFFF\n" + "select kFirstPageList Tray1\n" + tray + "#0000FF\n" + copies +
                 "#FFFFFF\n" + "select kFirstPageList Auto Select\n" + tray + "#C0C0C0\n" + copies +
                 "#FFFFFF\nok\n");
    EXPECT_EQ(j["result"], "OK");
    // A wrong colour fails the script and names the colour found.
    const auto script = root() / "wrong.ui";
    std::ofstream(script) << "select kFirstPageList Tray1\n" << tray << "#C0C0C0\n";
    std::string out;
    EXPECT_EQ(
        testing_support::RunHost(root(), {"sheet", kPrinter, "--script", script.string()}, &out),
        1);
    EXPECT_NE(out.find("found '#0000FF'"), std::string::npos) << out;
}

TEST_F(BasicPage, UserDefinedSizeSavedUnderAName) {
    AddPrinter();
    auto j =
        Run("select kPaperSizeList User Defined\nexpect window User Defined Size\n"
            "click kPaperInchRadio\nexpect kPaperWidthRange text 2.89 - 8.5 in\n"
            "type kPaperWidthEdit 8.5\ntype kPaperLengthEdit 11.0\n"
            "type kPaperNameBox A\nexpect kSavePaperSizeButton enabled 1\n"
            "expect kDeletePaperSizeButton enabled 0\nclick kSavePaperSizeButton\nok\n"
            "expect kPaperSizeList selection A (User Defined)\nexpect kPaperText text A\nok\n");
    ASSERT_EQ(j["result"], "OK");
    auto out = Out()["private"];
    EXPECT_EQ(out["customWidth"], 2159);
    EXPECT_EQ(out["customLength"], 2794);
    EXPECT_EQ(out["customUnit"], 1);
    EXPECT_EQ(out["customPaperName"], "A");
    EXPECT_EQ(SavedSizes(), "A,1,2159,2794;");

    auto again =
        Run("select kPaperSizeList User Defined\ndump\nselect kPaperNameBox A\n"
            "expect kPaperWidthEdit text 8.5\nexpect kPaperInchRadio checked 1\ncancel\ncancel\n");
    auto dialog = ById(again["dumps"][0]);
    EXPECT_EQ(dialog[ids::kPaperNameBox]["items"], nlohmann::json::array({"A"}));
}

// The dialog's rules, each from a fresh sheet: the limit snapping of a unit switch,
// the range messages, a name never saved, deleting the last saved name, Cancel.
TEST_F(BasicPage, UserDefinedSizeDialogRules) {
    AddPrinter();
    // The dialog starts in the unit of the settings, which follows the machine's locale.
    const std::string open = "select kPaperSizeList User Defined\nclick kPaperMmRadio\n";
    struct Case {
        std::string lines;
        const char* message;  // the message box shown, if any
        const char* name;     // customPaperName written on OK
        int width;            // customWidth written on OK, 0 when the sheet is cancelled
    };
    const Case cases[] = {
        {open + "click kPaperInchRadio\ntype kPaperWidthEdit 2.89\nclick kPaperMmRadio\n"
                "expect kPaperWidthEdit text 73.5\nok\nok\n",
         nullptr, "", 735},
        {open + "type kPaperWidthEdit 300\nanswer ok\nok\n"
                "expect window User Defined Size\ncancel\nok\n",
         "Specify a Width value within the stated range.", "", -1},
        {open + "type kPaperLengthEdit 99\nanswer ok\nclick kPaperInchRadio\n"
                "expect kPaperMmRadio checked 1\ncancel\nok\n",
         "Specify a Height value within the stated range.", "", -1},
        {open + "type kPaperWidthEdit 100.0\ntype kPaperNameBox Never saved\nok\n"
                "expect kPaperSizeList selection User Defined\nok\n",
         nullptr, "", 1000},
        {open + "type kPaperNameBox Gone\nclick kSavePaperSizeButton\n"
                "select kPaperNameBox Gone\nclick kDeletePaperSizeButton\n"
                "expect kSavePaperSizeButton enabled 0\n"
                "expect kDeletePaperSizeButton enabled 0\nok\nok\n",
         nullptr, "", -1},
    };
    Run("ok\n");
    const int original = Out()["private"]["customWidth"].get<int>();
    for (const Case& c : cases) {
        auto j = Run(c.lines);
        ASSERT_EQ(j["result"], "OK") << c.lines;
        ASSERT_EQ(j["messageBoxes"].size(), c.message ? 1u : 0u) << c.lines;
        if (c.message) {
            EXPECT_EQ(j["messageBoxes"][0]["caption"], "User Defined Size");
            EXPECT_EQ(j["messageBoxes"][0]["text"], c.message);
        }
        auto out = Out()["private"];
        EXPECT_EQ(out["customPaperName"], c.name) << c.lines;
        EXPECT_EQ(out["customWidth"], c.width < 0 ? original : c.width) << c.lines;
    }
    EXPECT_EQ(SavedSizes(), "");
}

// A record naming a size never saved, outside the limits: the dialog brings it to the
// lower limits, with and without saved sizes, and OK takes them.
TEST_F(BasicPage, UserDefinedSizeOfAnUnsavedNameStartsInsideTheLimits) {
    AddPrinter();
    const std::string in = Record([](DriverDevmode& r) {
        std::memcpy(r.priv.customPaperName, u"Z", sizeof u"Z");
        r.priv.customUnit = 0;
        r.priv.customWidth = 100;
        r.priv.customLength = 5000;
    });
    const std::string check =
        "select kPaperSizeList Z (User Defined)\nexpect kPaperWidthEdit text 73.5\n"
        "expect kPaperLengthEdit text 116.0\nok\nok\n";
    for (const bool saved : {false, true}) {
        if (saved)
            Run("select kPaperSizeList User Defined\ntype kPaperNameBox A\n"
                "click kSavePaperSizeButton\nok\nok\n");
        auto j = Run(check, in);
        ASSERT_EQ(j["result"], "OK") << saved << j.dump();
        EXPECT_EQ(j["messageBoxes"].size(), 0u) << saved;
        auto out = Out()["private"];
        EXPECT_EQ(out["customWidth"], 735) << saved;
        EXPECT_EQ(out["customLength"], 1160) << saved;
    }
    EXPECT_EQ(SavedSizes().substr(0, 2), "A,");
}

// Without the right to change printer data Save and Delete stay off, while OK still
// takes the size; a sheet opened without permission to change shows nothing enabled.
TEST_F(BasicPage, WithoutPermissionNothingChanges) {
    AddPrinter();
    Host({"machine", "set", "admin", "no"});
    auto j =
        Run("select kPaperSizeList User Defined\nclick kPaperMmRadio\ntype kPaperNameBox Mine\n"
            "expect kSavePaperSizeButton enabled 0\ntype kPaperWidthEdit 150.0\nok\nok\n");
    EXPECT_EQ(Out()["private"]["customWidth"], 1500);
    auto locked = Run("dump\ncancel\n", {}, {"--read-only"});
    for (const auto& control : locked["dumps"][0]["controls"]) {
        const std::string kind = control["class"].get<std::string>();
        if (control["visible"] == true && (kind == "ComboBox" || kind == "Edit")) {
            EXPECT_EQ(control["enabled"], false) << control;
        }
    }
}

// A saved-sizes value longer than the 1120 bytes the dialog reads still gives its
// first sixteen records (the value is read whole and cut, not refused).
TEST_F(BasicPage, LongSavedSizesValueLoadsSixteenNames) {
    AddPrinter();
    std::string hex;
    static const char digits[] = "0123456789abcdef";
    for (int i = 0; i < 40; ++i) {
        const std::string record = "Saved size nr " + std::to_string(10 + i) + ",0,1000,2000;";
        for (char ch : record)
            hex += std::string{digits[(ch >> 4) & 15], digits[ch & 15], '0', '0'};
    }
    Host({"data", "set", kPrinter, "CstPaper", "hex", hex + "0000"});
    auto j = Run("select kPaperSizeList User Defined\ndump\ncancel\ncancel\n");
    auto names = ById(j["dumps"][0])[ids::kPaperNameBox]["items"];
    ASSERT_EQ(names.size(), 16u);
    EXPECT_EQ(names[0], "Saved size nr 25");
    EXPECT_EQ(names[15], "Saved size nr 10");
}

// What the page wrote is what the driver's print-time check reads back: the chosen
// paper's name, the user-defined size, or a printable job on the loaded paper.
TEST_F(BasicPage, PrintTimeCheckReadsWhatThePageWrote) {
    AddPrinter();
    struct Case {
        const char* lines;
        int exitCode;
        const char* says;
    };
    const Case cases[] = {
        {"select kPaperSizeList Legal\nclick kLandscapeRadio\nok\n", 1, "\"Legal\""},
        {"select kPaperSizeList User Defined\nok\nok\n", 1, "user-defined paper size"},
        {"ok\n", 0, "printable"},
    };
    for (const Case& c : cases) {
        Run(c.lines);
        std::string said;
        EXPECT_EQ(testing_support::RunHost(
                      root(), {"query-print", kPrinter, (root() / "out.dm").string()}, &said),
                  c.exitCode)
            << c.lines << said;
        EXPECT_NE(said.find(c.says), std::string::npos) << c.lines << said;
    }
}

}  // namespace
