// The Watermark sub-page of the Advanced page and its editor (dialog 107), driven
// through ppdui sheet: watermarks made, saved, chosen and deleted, what the editor
// asks on Cancel, the custom pages, and what lands in the record written on OK.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "advanced_test_fixture.h"
#include "platform/gdi.h"

namespace {

using advanced_test::ById;

// The Advanced page with its Watermark sub-page showing.
constexpr const char* kShowWatermarks = "page 1\nclick kIcon3Button\n";

class WatermarkSubPage : public advanced_test::AdvancedPageTest {
  protected:
    void SetUp() override {
        AdvancedPageTest::SetUp();
        AddPrinter();
    }
    nlohmann::json Watermark() { return Out()["jobTicket"]["watermark"]; }
    std::string Profile(const std::string& section, const std::string& key) {
        std::string value;
        Host({"profile", "get", "KVWMARK.INI", section, key, "--default", "<none>"}, &value);
        while (!value.empty() && (value.back() == '\n' || value.back() == '\r'))
            value.pop_back();
        return value;
    }
    // A bitmap file of 8 x 4 pixels, 24 bits, on drive C:.
    std::string Bitmap(const std::string& name) {
        BITMAPFILEHEADER fh{};
        BITMAPINFOHEADER ih{};
        const std::size_t pixels = 24 * 4;
        fh.bfType = 0x4D42;
        fh.bfOffBits = 54;
        fh.bfSize = static_cast<DWORD>(54 + pixels);
        ih.biSize = 40;
        ih.biWidth = 8;
        ih.biHeight = 4;
        ih.biPlanes = 1;
        ih.biBitCount = 24;
        std::string bytes(54 + pixels, '\x40');
        std::memcpy(bytes.data(), &fh, 14);
        std::memcpy(bytes.data() + 14, &ih, 40);
        std::ofstream(root() / "drive_c" / name, std::ios::binary) << bytes;
        return "C:\\" + name;
    }
    // The record the last sheet wrote on OK, as the input of the next one (the
    // document keeps the watermark switched on).
    std::string Again() {
        const auto in = root() / "in.dm";
        std::filesystem::copy_file(root() / "out.dm", in,
                                   std::filesystem::copy_options::overwrite_existing);
        return in.string();
    }
    // Makes a text watermark "Draft" and a bitmap watermark "Logo" and confirms.
    void MakeBoth() {
        const std::string logo = Bitmap("logo.bmp");
        auto j = Run(std::string(kShowWatermarks) +
                     "click kUseWatermarkCheck\nclick kNewWatermarkButton\n"
                     "type kWatermarkTitleBox Draft\ntype kWatermarkTextEdit DRAFT\nok\n"
                     "click kNewWatermarkButton\ntype kWatermarkTitleBox Logo\n"
                     "click kBitmapStyleRadio\ntype kBitmapFileEdit " +
                     logo + "\nok\nok\n");
        ASSERT_EQ(j["result"], "OK");
    }
};

// A text and a bitmap watermark are made, saved and chosen; the record carries the
// chosen one's parameters and a second sheet lists both.
TEST_F(WatermarkSubPage, WatermarksAreSavedChosenAndListedAgain) {
    const std::string logo = Bitmap("logo.bmp");
    auto j = Run(std::string(kShowWatermarks) +
                 "expect kNewWatermarkButton enabled 0\nclick kUseWatermarkCheck\n"
                 "expect kNewWatermarkButton enabled 1\nexpect kEditWatermarkButton enabled 0\n"
                 "click kNewWatermarkButton\nexpect window Watermark Setting\n"
                 "type kWatermarkTitleBox Draft\ntype kWatermarkTextEdit DRAFT\n"
                 "type kSizeEdit 400\ntype kAngleEdit -30\ntype kDarknessEdit 60\n"
                 "type kOffsetXEdit 30\ndump\nok\n"
                 "expect kWatermarkTitleList selection Draft\nexpect kOutlineCheck enabled 1\n"
                 "click kNewWatermarkButton\ntype kWatermarkTitleBox Logo\n"
                 "click kBitmapStyleRadio\nexpect kWatermarkTextEdit enabled 0\n"
                 "type kBitmapFileEdit " +
                 logo +
                 "\ntype kBitmapScalingEdit 150\nok\n"
                 "expect kWatermarkTitleList selection Logo\nexpect kOutlineCheck enabled 0\n"
                 "select kWatermarkPagesList Custom\ntype kCustomPageBox 3\n"
                 "select kCustomTitleList Logo\nclick kCustomAddButton\n"
                 "select kWatermarkTitleList Draft\nok\n");
    ASSERT_EQ(j["result"], "OK");
    auto editor = ById(j["dumps"][0]);
    EXPECT_EQ(editor[ids::kSizeEdit]["text"], "400");  // the box keeps what was typed
    auto w = Watermark();
    EXPECT_EQ(w["flags"], 1);
    EXPECT_EQ(w["text"], "DRAFT");
    EXPECT_EQ(w["font"]["lfHeight"], 255);
    EXPECT_EQ(w["font"]["lfEscapement"], 3300);
    EXPECT_EQ(w["darkness"], 60);
    EXPECT_EQ(w["offsetX"], 30);
    EXPECT_EQ(Profile("Logo", "Scale"), "150");
    EXPECT_EQ(Profile("Logo", "File"), logo);
    EXPECT_NE(Profile("Logo", "TmpFile"), "<none>");

    j = Run(std::string(kShowWatermarks) + "dump\nselect kWatermarkTitleList Logo\nok\n", Again());
    auto page = ById(j["dumps"][0]);
    EXPECT_EQ(page[ids::kWatermarkTitleList]["items"], nlohmann::json({"Draft", "Logo"}));
    EXPECT_EQ(page[ids::kUseWatermarkCheck]["checked"], 1);
    // The custom page made while the lists were new keeps its watermark.
    EXPECT_EQ(page[ids::kCustomTitleList]["items"], nlohmann::json({"Draft", "Logo", "None"}));
    EXPECT_EQ(page[ids::kCustomPageList]["items"], nlohmann::json({"3\tLogo"}));
    w = Watermark();
    EXPECT_EQ(w["text"], "");
    EXPECT_EQ(w["scale"], 150);
    EXPECT_EQ(Profile("Demo PL-7350", "Current"), "1");
}

// Cancel asks to save only for changes of the watermark's look or place: not for
// the style alone. No puts everything back; Yes saves.
TEST_F(WatermarkSubPage, CancelAsksOnlyForRealChanges) {
    MakeBoth();
    auto j =
        Run(std::string(kShowWatermarks) +
                "select kWatermarkTitleList Draft\nclick kEditWatermarkButton\n"
                "click kBitmapStyleRadio\ncancel\n"
                "click kEditWatermarkButton\ntype kOffsetYEdit -40\nanswer no\ncancel\n"
                "expect message The current settings are not saved yet. Do you want to save "
                "them now?\n"
                "click kEditWatermarkButton\ntype kWatermarkTextEdit SECRET\nanswer yes\ncancel\n"
                "ok\n",
            Again());
    ASSERT_EQ(j["result"], "OK");
    ASSERT_EQ(j["messageBoxes"].size(), 2u);
    EXPECT_EQ(j["messageBoxes"][0]["caption"], "Save Watermark");
    auto w = Watermark();
    EXPECT_EQ(w["offsetY"], 0);
    EXPECT_EQ(w["text"], "SECRET");
    EXPECT_EQ(Profile("Draft", "Strings"), "SECRET");
}

// OK needs a title and a readable bitmap; a title typed in other letters saves over
// the stored one.
TEST_F(WatermarkSubPage, OkChecksTheTitleAndTheBitmap) {
    MakeBoth();
    const std::string broken = "C:\\broken.bmp";
    std::ofstream(root() / "drive_c" / "broken.bmp", std::ios::binary) << "BM not really";
    auto j = Run(std::string(kShowWatermarks) +
                     "click kNewWatermarkButton\ntype kWatermarkTextEdit Hello\nanswer ok\nok\n"
                     "expect message Please enter the correct Watermark title.\n"
                     "expect window Watermark Setting\n"
                     "type kWatermarkTitleBox dRAFT\nclick kBitmapStyleRadio\n"
                     "type kBitmapFileEdit " +
                     broken +
                     "\nanswer ok\nok\nexpect window Watermark Setting\n"
                     "click kTextStyleRadio\nok\ndump\nok\n",
                 Again());
    ASSERT_EQ(j["result"], "OK");
    ASSERT_EQ(j["messageBoxes"].size(), 2u);
    EXPECT_EQ(j["messageBoxes"][1]["caption"], "Cannot load Bitmap file");
    auto page = ById(j["dumps"][0]);
    EXPECT_EQ(page[ids::kWatermarkTitleList]["items"], nlohmann::json({"Draft", "Logo"}));
    EXPECT_EQ(page[ids::kWatermarkTitleList]["selection"], 0);
    EXPECT_EQ(Profile("Draft", "Strings"), "Hello");
    EXPECT_EQ(Profile(":kvwatermark:", "2"), "<none>");
}

// Deleting one watermark renumbers the list; deleting the last leaves an empty list
// and "Current" 0.
TEST_F(WatermarkSubPage, DeleteRemovesTheChosenWatermark) {
    MakeBoth();
    auto j = Run(std::string(kShowWatermarks) +
                     "select kWatermarkTitleList Draft\nanswer no\nclick kDeleteWatermarkButton\n"
                     "expect message Delete Draft ?\nanswer yes\nclick kDeleteWatermarkButton\n"
                     "expect kWatermarkTitleList selection Logo\nanswer yes\n"
                     "click kDeleteWatermarkButton\nexpect kEditWatermarkButton enabled 0\n"
                     "expect kDeleteWatermarkButton enabled 0\ndump\nok\n",
                 Again());
    ASSERT_EQ(j["result"], "OK");
    EXPECT_EQ(ById(j["dumps"][0])[ids::kWatermarkTitleList]["items"].size(), 0u);
    EXPECT_EQ(Profile(":kvwatermark:", "0"), "<none>");
    EXPECT_EQ(Profile("Demo PL-7350", "Current"), "0");
    EXPECT_EQ(Watermark()["text"], "");
}

// A Delete the script gave no answer fails the script while its question is up: the
// question is cancelled, not answered with its default Yes, and both watermarks stay.
TEST_F(WatermarkSubPage, AnUnansweredDeleteFailsTheScriptAndDeletesNothing) {
    MakeBoth();
    const std::string in = Again();
    std::string text;
    EXPECT_EQ(testing_support::RunHost(
                  root(),
                  {"sheet", kPrinter, "--in", in, "--script",
                   Script(std::string(kShowWatermarks) +
                          "select kWatermarkTitleList Draft\nclick kDeleteWatermarkButton\n"
                          "expect kWatermarkTitleList selection Draft\nok\n")},
                  &text),
              1);
    EXPECT_NE(text.find("message box \"Delete Watermark\" with no answer: Delete Draft ?"),
              std::string::npos)
        << text;
    EXPECT_EQ(Profile(":kvwatermark:", "0"), "Draft");
    EXPECT_EQ(Profile(":kvwatermark:", "1"), "Logo");
}

// Custom pages: typed page numbers are kept to 1-99, entries are listed by page with
// "Other pages" last, and the list choice sets the page flags.
TEST_F(WatermarkSubPage, CustomPagesKeepTheirOrder) {
    MakeBoth();
    auto j =
        Run(std::string(kShowWatermarks) +
                "expect kCustomAddButton enabled 0\nselect kWatermarkPagesList Custom\n"
                "expect kCustomAddButton enabled 1\n"
                "type kCustomPageBox 150\nexpect kCustomPageBox text 99\n"
                "select kCustomTitleList Logo\nclick kCustomAddButton\n"
                "type kCustomPageBox 7\nselect kCustomTitleList Draft\nclick kCustomAddButton\n"
                "select kCustomPageBox Other pages\nselect kCustomTitleList None\n"
                "click kCustomAddButton\ntype kCustomPageBox 0\nexpect kCustomPageBox text \n"
                "dump\nselect kCustomPageList #1\nexpect kCustomPageBox text 99\n"
                "expect kCustomTitleList selection Logo\nclick kCustomDeleteButton\ndump\nok\n",
            Again());
    ASSERT_EQ(j["result"], "OK");
    EXPECT_EQ(ById(j["dumps"][0])[ids::kCustomPageList]["items"],
              nlohmann::json({"7\tDraft", "99\tLogo", "Other pages\tNone"}));
    EXPECT_EQ(ById(j["dumps"][1])[ids::kCustomPageList]["items"],
              nlohmann::json({"7\tDraft", "Other pages\tNone"}));
    EXPECT_EQ(Watermark()["pageFlags"], 16);
    EXPECT_EQ(Profile("Demo PL-7350", "Other"), "-1");
}

// Dragging the watermark in the preview moves it one unit per pixel and clears
// "Automatically centered".
TEST_F(WatermarkSubPage, DraggingMovesTheWatermark) {
    MakeBoth();
    auto j = Run(std::string(kShowWatermarks) +
                     "select kWatermarkTitleList Draft\nclick kEditWatermarkButton\n"
                     "click kAutoCenterCheck\ndump\ncancel\nok\n",
                 Again());
    auto paper = ById(j["dumps"][0])[ids::kWatermarkPreview]["rect"];
    const int x = (paper[2].get<int>() - paper[0].get<int>()) / 2;
    const int y = (paper[3].get<int>() - paper[1].get<int>()) / 2;
    auto at = [&](int dx, int dy) {
        return " kWatermarkPreview " + std::to_string(x + dx) + " " + std::to_string(y + dy) + "\n";
    };
    j = Run(std::string(kShowWatermarks) +
                "select kWatermarkTitleList Draft\nclick kEditWatermarkButton\n"
                "click kAutoCenterCheck\nexpect kOffsetXEdit enabled 0\n"
                "mouse down" +
                at(0, 0) +
                "expect kAutoCenterCheck checked 0\n"
                "expect kOffsetXEdit enabled 1\nmouse move" +
                at(12, -7) + "mouse up" + at(12, -7) +
                "expect kOffsetXEdit text 12\nexpect kOffsetYEdit text 7\nok\nok\n",
            Again());
    ASSERT_EQ(j["result"], "OK");
    auto w = Watermark();
    EXPECT_EQ(w["offsetX"], 12);
    EXPECT_EQ(w["offsetY"], 7);
    EXPECT_EQ(Profile("Draft", "AutoCenter"), "0");
}

// Shift with Delete removes every watermark of the user, for every printer: the
// whole user file goes.
TEST_F(WatermarkSubPage, ShiftDeleteRemovesEveryWatermark) {
    MakeBoth();
    Host({"profile", "set", "KVWMARK.INI", "Other Printer", "Current", "1"});
    auto j = Run(std::string(kShowWatermarks) +
                     "answer no\nkey l shift alt\nexpect message Delete All ?\n"
                     "expect kWatermarkTitleList enabled 1\nanswer yes\nkey l shift alt\n"
                     "expect kWatermarkTitleList enabled 0\nexpect kNewWatermarkButton enabled 1\n"
                     "dump\nok\n",
                 Again());
    ASSERT_EQ(j["result"], "OK");
    EXPECT_EQ(j["messageBoxes"][0]["caption"], "Delete Watermark");
    EXPECT_TRUE(ById(j["dumps"][0])[ids::kWatermarkTitleList]["items"].empty());
    EXPECT_FALSE(std::filesystem::exists(root() / "drive_c/WINDOWS/KVWMARK.INI"));
    EXPECT_EQ(Watermark()["text"], "");
}

// "Apply from second copy" can be chosen only with collate; Default switches the
// watermark off and clears the page choices.
TEST_F(WatermarkSubPage, SecondCopyFollowsCollateAndDefaultSwitchesOff) {
    MakeBoth();
    auto j = Run("type kCopiesEdit 2\nclick kCollateCheck\n" + std::string(kShowWatermarks) +
                     "expect kSecondCopyCheck enabled 1\nclick kSecondCopyCheck\nok\n",
                 Again());
    ASSERT_EQ(j["result"], "OK");
    EXPECT_EQ(Watermark()["pageFlags"], 2);
    j = Run(std::string(kShowWatermarks) +
                "page 0\nclick kCollateCheck\npage 1\nexpect kSecondCopyCheck enabled 0\n"
                "click kDefaultButton\nexpect kUseWatermarkCheck checked 0\n"
                "expect kNewWatermarkButton enabled 0\nexpect kSecondCopyCheck checked 0\nok\n",
            Again());
    ASSERT_EQ(j["result"], "OK");
    auto w = Watermark();
    EXPECT_EQ(w["flags"], 0);
    EXPECT_EQ(w["pageFlags"], 0);
    EXPECT_EQ(w["rasterOp"], 0x8800C6);
}

// While the printer's default settings are edited, a saved watermark joins the
// shared file, and the next such sheet brings it into the user's file again.
TEST_F(WatermarkSubPage, PrinterDefaultsShareTheirWatermarks) {
    auto j = Run(std::string(kShowWatermarks) +
                     "click kUseWatermarkCheck\nclick kNewWatermarkButton\n"
                     "type kWatermarkTitleBox Shared\ntype kWatermarkTextEdit FOR ALL\nok\nok\n",
                 {}, {"--defaults"});
    ASSERT_EQ(j["result"], "OK");
    const std::string shared = "C:\\WINDOWS\\System32\\spool\\drivers\\x64\\3\\KVWMARK.INI";
    std::string value;
    Host({"profile", "get", shared, ":kvwatermark:", "0"}, &value);
    EXPECT_EQ(value.substr(0, value.find_first_of("\r\n")), "Shared");
    std::filesystem::remove(root() / "drive_c/WINDOWS/KVWMARK.INI");
    j = Run(std::string(kShowWatermarks) + "dump\nok\n", {}, {"--defaults"});
    EXPECT_EQ(ById(j["dumps"][0])[ids::kWatermarkTitleList]["items"], nlohmann::json({"Shared"}));
    EXPECT_EQ(Profile("Shared", "Strings"), "FOR ALL");
}

// Choosing another title in the editor loads that watermark; Cancel puts the one
// being edited back, and "Current" names it again.
TEST_F(WatermarkSubPage, ATitleChosenInTheEditorLoadsItsWatermark) {
    MakeBoth();
    auto j = Run(std::string(kShowWatermarks) +
                     "select kWatermarkTitleList Draft\nclick kEditWatermarkButton\n"
                     "expect kWatermarkTextEdit text DRAFT\nselect kWatermarkTitleBox Logo\n"
                     "expect kBitmapStyleRadio checked 1\nexpect kTextStyleRadio checked 0\n"
                     "expect kBitmapFileEdit text C:\\logo.bmp\nexpect kWatermarkTextEdit text \n"
                     "answer no\ncancel\nexpect kWatermarkTitleList selection Draft\nok\n",
                 Again());
    ASSERT_EQ(j["result"], "OK");
    EXPECT_EQ(j["messageBoxes"].size(), 1u);
    EXPECT_EQ(Watermark()["text"], "DRAFT");
    EXPECT_EQ(Profile("Demo PL-7350", "Current"), "0");
}

// New then Cancel: the stored current watermark comes back, and the title list
// selects no title (the editor opened on none).
TEST_F(WatermarkSubPage, NewThenCancelSelectsNoTitle) {
    MakeBoth();
    auto j = Run(std::string(kShowWatermarks) +
                     "select kWatermarkTitleList Logo\nclick kNewWatermarkButton\n"
                     "expect window Watermark Setting\ncancel\ndump\nok\n",
                 Again());
    ASSERT_EQ(j["result"], "OK") << j.dump();
    EXPECT_EQ(j["messageBoxes"].size(), 0u);
    auto page = ById(j["dumps"][0]);
    EXPECT_EQ(page[ids::kWatermarkTitleList]["selection"], -1);
    EXPECT_EQ(page[ids::kEditWatermarkButton]["enabled"], true);
    EXPECT_EQ(Profile("Demo PL-7350", "Current"), "1");
}

}  // namespace
