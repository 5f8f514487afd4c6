// The Print Quality, Duplex and Page Setting sub-pages through ppdui sheet: their
// rules, what lands in the record, and how they and the Basic page keep each other
// in step within one sheet.
#include <algorithm>

#include "advanced_test_fixture.h"

namespace advanced_test {
namespace {

using SubPages = AdvancedPageTest;

constexpr const char* kRangeMessage = "Specify a value within the stated range.";

bool HasItem(const nlohmann::json& control, const std::string& text) {
    const auto& items = control["items"];
    return std::find(items.begin(), items.end(), text) != items.end();
}

// The demo description with the sizes printed only by fitting added to its papers.
std::string DescriptionWithFitOnlySizes(const std::filesystem::path& folder) {
    std::ifstream in(DemoPpd(), std::ios::binary);
    std::string text;
    for (std::string line; std::getline(in, line);) {
        text += line + "\n";
        if (line.rfind("*Paper A4/A4:", 0) == 0)
            text +=
                "*Paper A3/A3: \"8\"\n*Paper Ledger/Ledger: \"3\"\n*Paper JISB4/JIS B4: \"12\"\n";
    }
    const auto path = folder / "fit-only.ppd";
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

// The flip captions follow the sheet's shape as the Basic page changes it, and the
// duplex mode follows for flip type 4.
TEST_F(SubPages, FlipCaptionsFollowTheBasicPage) {
    AddPrinter();
    struct Case {
        const char* basic;  // changes on the Basic page after the Advanced page started
        const char* firstFlip;
        int duplex;
    };
    const Case cases[] = {
        {"", "Flip on &Left Edge", 2},
        {"click kLandscapeRadio\n", "Flip on &Top Edge", 3},
        {"select kMultiplePageList 2 in 1\n", "Flip on &Top Edge", 3},
        {"click kLandscapeRadio\nselect kMultiplePageList 2 in 1\n", "Flip on &Left Edge", 2},
    };
    for (const Case& c : cases) {
        auto j = Run(std::string("page 1\nclick kIcon2Button\nclick kDuplexCheck\n"
                                 "click kFlipType4Radio\npage 0\n") +
                     c.basic + "page 1\nexpect kFlipType0Radio text " + c.firstFlip +
                     "\nexpect kFlipType4Radio checked 1\nok\n");
        ASSERT_EQ(j["result"], "OK") << c.basic;
        auto out = Out();
        EXPECT_EQ(out["public"]["dmDuplex"], c.duplex) << c.basic;
        EXPECT_EQ(out["private"]["duplexFlags"].get<int>() & 0x1FF, 0x104) << c.basic;
    }
    // Renewed while another sub-page shows, the captions keep no access key.
    auto j =
        Run("page 1\npage 0\nclick kLandscapeRadio\npage 1\n"
            "expect kFlipType0Radio text Flip on &&&~Top Edge\nclick kIcon2Button\n"
            "expect kFlipType0Radio text Flip on &Top Edge\nok\n");
    EXPECT_EQ(j["result"], "OK");
    EXPECT_EQ(Out()["public"]["dmDuplex"], 1);  // duplex is off
}

// The binding offset in millimetres and inches: conversions round, typed letters
// bring the range message and keep the value, and 7.355 in stores 7.35 in.
TEST_F(SubPages, BindingOffsetKeepsItsUnitsAndRange) {
    AddPrinter();
    const std::string in = Record([](DriverDevmode& r) { r.priv.bindingFlags = 0; });
    auto j = Run(
        "page 1\nclick kIcon2Button\nclick kDuplexCheck\nexpect kOffsetEdit enabled 0\n"
        "click kBindingOffsetCheck\nexpect kOffsetEdit enabled 1\n"
        "expect kOffsetMaximumText text 203.2\ntype kOffsetEdit 10.0\n"
        "click kOffsetInchRadio\nexpect kOffsetEdit text 0.39\nexpect kOffsetMaximumText text 8.0\n"
        "click kOffsetMmRadio\nexpect kOffsetEdit text 9.9\nclick kOffsetInchRadio\n"
        "type kOffsetEdit 7.355\nanswer ok\ntype kOffsetEdit x\n"
        "expect message Specify a value within the stated range.\nexpect kOffsetEdit text 7.35\n"
        "ok\n",
        in);
    ASSERT_EQ(j["result"], "OK");
    ASSERT_EQ(j["messageBoxes"].size(), 1u);
    EXPECT_EQ(j["messageBoxes"][0]["caption"], "Binding Offset");
    EXPECT_EQ(j["messageBoxes"][0]["text"], kRangeMessage);
    auto out = Out();
    EXPECT_EQ(out["private"]["bindingOffset"], 1867);
    EXPECT_EQ(out["private"]["bindingFlags"], 3);
}

// Every change of the offset text is taken when it is in range: typing 300 passes
// 3 and 30 mm, and 300 mm brings the range message with the last value back.
TEST_F(SubPages, OffsetBeyondTheRangeIsRefused) {
    AddPrinter();
    const std::string in = Record([](DriverDevmode& r) {
        r.priv.bindingFlags = 0x02;
        r.priv.bindingOffset = 100;
        r.priv.duplexFlags = 0x100;
        r.dm.dmDuplex = 2;
    });
    auto j =
        Run("page 1\nclick kIcon2Button\nexpect kOffsetEdit text 10.0\nanswer ok\n"
            "type kOffsetEdit 300\nexpect kOffsetEdit text 30.0\nok\n",
            in);
    ASSERT_EQ(j["result"], "OK");
    EXPECT_EQ(j["messageBoxes"].size(), 1u);
    EXPECT_EQ(Out()["private"]["bindingOffset"], 300);
}

// Family 2 has no 1200 mode: the radio is gone, the others move up, and toner save
// stays available; family 1 at 1200 dpi offers no toner save.
TEST_F(SubPages, Family2NeverOffersZr1200) {
    AddPrinter();
    std::map<int, int> radioTop;
    for (int family : {1, 2}) {
        const std::string in = Record([&](DriverDevmode& r) {
            SetFamily(r, family);
            r.dm.dmPrintQuality = family == 1 ? 1200 : 600;
        });
        auto j =
            Run("page 1\ndump\nclick kResolution300Radio\nexpect kTonerSaveOnRadio enabled 1\n"
                "expect kResolutionText text 300 dpi\nok\n",
                in);
        ASSERT_EQ(j["result"], "OK") << family;
        auto page = ById(j["dumps"][0]);
        EXPECT_EQ(page[ids::kResolution1200Radio]["visible"], family == 1);
        EXPECT_EQ(page[ids::kResolution1200Note]["visible"], family == 1);
        EXPECT_EQ(page[ids::kTonerSaveOnRadio]["enabled"], family == 2);
        EXPECT_EQ(page[ids::kResolutionText]["text"], family == 1 ? "ZR 1200" : "600 dpi");
        radioTop[family] = page[ids::kResolution600Radio]["rect"][1].get<int>();
        EXPECT_EQ(Out()["public"]["dmPrintQuality"], 300) << family;
    }
    EXPECT_LT(radioTop[2], radioTop[1]);
}

// The user-defined size forbids the duplex unit; manual duplex stays with the
// driver's print processor. A standard size may use the unit.
TEST_F(SubPages, UserDefinedSizeForbidsTheDuplexUnit) {
    AddPrinter();
    Host({"data", "set", kPrinter, "ACC", "number", "0x1000"});
    for (SHORT paper : {SHORT{256}, SHORT{9}}) {
        const std::string in = Record([&](DriverDevmode& r) {
            r.dm.dmPaperSize = paper;
            r.priv.duplexFlags = 0x300;
            r.dm.dmDuplex = 2;
        });
        auto j = Run("page 1\nclick kIcon2Button\ndump\nok\n", in);
        ASSERT_EQ(j["result"], "OK") << paper;
        auto page = ById(j["dumps"][0]);
        const bool user = paper == 256;
        EXPECT_EQ(page[ids::kDuplexCheck]["checked"], 1) << paper;
        EXPECT_EQ(page[ids::kDuplexUnitRadio]["enabled"], !user) << paper;
        EXPECT_EQ(page[ids::kDuplexUnitRadio]["checked"], user ? 0 : 1) << paper;
        EXPECT_EQ(page[ids::kManualDuplexRadio]["enabled"], true) << paper;
        EXPECT_EQ(Out()["private"]["duplexFlags"].get<int>() & settings::kDuplexUnit,
                  user ? 0 : settings::kDuplexUnit)
            << paper;
    }
    // Chosen on the Basic page while the Advanced page exists, the size turns the
    // Duplex group to manual duplex at once.
    const std::string in = Record([](DriverDevmode& r) {
        r.priv.duplexFlags = 0x300;
        r.dm.dmDuplex = 2;
    });
    auto j =
        Run("page 1\nclick kIcon2Button\nexpect kDuplexUnitRadio checked 1\npage 0\n"
            "select kPaperSizeList User Defined\nok\npage 1\nexpect kManualDuplexRadio checked 1\n"
            "expect kDuplexUnitRadio enabled 0\nexpect kDuplexCheck checked 1\nok\n",
            in);
    ASSERT_EQ(j["result"], "OK");
    auto out = Out();
    EXPECT_EQ(out["public"]["dmPaperSize"], 256);
    EXPECT_EQ(out["private"]["duplexFlags"].get<int>() & 0x300, settings::kDuplexOn);
}

// A manual-feed source on a family-2 printer forbids the duplex unit: at the next
// activation the Duplex group turns to manual duplex.
TEST_F(SubPages, ManualFeedOnFamily2TakesManualDuplex) {
    AddPrinter();
    Host({"data", "set", kPrinter, "ACC", "number", "0x1001"});
    const std::string in = Record([](DriverDevmode& r) {
        SetFamily(r, 2);
        r.priv.duplexFlags = 0x300;
        r.dm.dmDuplex = 2;
    });
    auto j =
        Run("page 1\nclick kIcon2Button\nexpect kDuplexUnitRadio checked 1\npage 0\n"
            "select kFirstPageList MP Tray\npage 1\nexpect kManualDuplexRadio checked 1\n"
            "expect kDuplexUnitRadio enabled 0\nok\n",
            in);
    ASSERT_EQ(j["result"], "OK");
    auto out = Out();
    EXPECT_EQ(out["private"]["duplexFlags"].get<int>() & 0x300, settings::kDuplexOn);
    EXPECT_EQ(out["private"]["outputDestination"], 0);
}

// Fit to Paper Size with two pages per sheet asks first: Cancel leaves scaling off
// and two pages per sheet; OK fits and the Basic page shows one page per sheet.
TEST_F(SubPages, ScalingWithSeveralPagesPerSheetAsksFirst) {
    AddPrinter();
    const std::string in = Record([](DriverDevmode& r) {
        r.priv.pagesPerSheet = 2;
        r.priv.ticket.layoutMode = 2;
    });
    struct Case {
        const char* answer;
        const char* offChecked;
        const char* layout;
        int scaling, pages;
    };
    for (const Case& c : {Case{"cancel", "1", "2 in 1", 0, 2}, Case{"ok", "0", "Normal", 1, 1}}) {
        auto j =
            Run(std::string("page 1\nclick kIcon4Button\nanswer ") + c.answer +
                    "\nclick kFitToPaperRadio\nexpect kScalingOffRadio checked " + c.offChecked +
                    "\npage 0\nexpect kMultiplePageList selection " + c.layout + "\nok\n",
                in);
        ASSERT_EQ(j["result"], "OK") << c.answer;
        ASSERT_EQ(j["messageBoxes"].size(), 1u) << c.answer;
        EXPECT_EQ(j["messageBoxes"][0]["caption"], "Scaling Setting");
        auto out = Out();
        EXPECT_EQ(out["private"]["scalingMode"], c.scaling) << c.answer;
        EXPECT_EQ(out["private"]["pagesPerSheet"], c.pages) << c.answer;
    }
}

// The output-paper list leaves out the sizes printed only by fitting, except on
// family 2.
TEST_F(SubPages, OutputPapersLackFitOnlySizesExceptOnFamily2) {
    AddPrinter({}, DescriptionWithFitOnlySizes(root()));
    for (int family : {1, 2}) {
        const std::string in = Record([&](DriverDevmode& r) { SetFamily(r, family); });
        auto j = Run("page 1\nclick kIcon4Button\ndump\npage 0\ndump\ncancel\n", in);
        auto output = ById(j["dumps"][0])[ids::kOutputPaperList];
        auto basic = ById(j["dumps"][1])[ids::kPaperSizeList];
        for (const char* size : {"A3", "Ledger", "JIS B4"}) {
            EXPECT_EQ(HasItem(output, size), family == 2) << size << " " << family;
            EXPECT_TRUE(HasItem(basic, size)) << size;
        }
        EXPECT_TRUE(HasItem(output, "Letter"));
    }
}

// Free scaling: a number in range is taken, the spin steps it, other numbers wait
// and are put back when the field is left; the Basic page shows the percent.
TEST_F(SubPages, FreeScalingKeepsItsRangeAndReachesTheBasicPage) {
    AddPrinter();
    auto j = Run(
        "page 1\nclick kIcon4Button\nexpect kFreeScalingEdit enabled 0\nclick kFreeScalingRadio\n"
        "expect kFreeScalingEdit enabled 1\ntype kFreeScalingEdit 60\npage 0\n"
        "expect kScalingText text Scaling 60 %\npage 1\ntype kFreeScalingEdit 2\n"
        "expect kFreeScalingEdit text 2\nclick kMirrorPrintCheck\nexpect kFreeScalingEdit text 60\n"
        "click kFreeScalingSpin\nexpect kFreeScalingEdit text 61\nok\n");
    ASSERT_EQ(j["result"], "OK");
    auto out = Out();
    EXPECT_EQ(out["private"]["scalingMode"], 2);
    EXPECT_EQ(out["private"]["scalePercent"], 61);
    EXPECT_EQ(out["public"]["dmScale"], 61);
    EXPECT_EQ(out["private"]["printEffects"], 1);
}

// Paper and scaling stay consistent both ways: A3 fitted on the Basic page shows as
// Fit to Paper Size here; scaling off here gives the Basic page the output paper;
// several pages per sheet on the Basic page turn scaling off here.
TEST_F(SubPages, PaperAndScalingStayInStepWithTheBasicPage) {
    AddPrinter({}, DescriptionWithFitOnlySizes(root()));
    auto j =
        Run("page 1\npage 0\nselect kPaperSizeList A3\nselect kFitOutputList Letter\nok\n"
            "page 1\nclick kIcon4Button\nexpect kFitToPaperRadio checked 1\n"
            "expect kOutputPaperList selection Letter\nexpect kOutputPaperList enabled 1\ndump\n"
            "click kScalingOffRadio\npage 0\nexpect kPaperSizeList selection Letter\n"
            "expect kScalingText text \nok\n");
    ASSERT_EQ(j["result"], "OK");
    EXPECT_EQ(ById(j["dumps"][0])[ids::kDocumentSizeText]["text"].get<std::string>().rfind("A3", 0),
              0u);
    auto out = Out();
    EXPECT_EQ(out["public"]["dmPaperSize"], 1);
    EXPECT_EQ(out["private"]["scalingMode"], 0);

    j =
        Run("page 1\nclick kIcon4Button\nclick kFreeScalingRadio\npage 0\nanswer ok\n"
            "select kMultiplePageList 2 in 1\npage 1\nexpect kScalingOffRadio checked 1\n"
            "expect kFreeScalingEdit enabled 0\nok\n");
    ASSERT_EQ(j["result"], "OK");
    out = Out();
    EXPECT_EQ(out["private"]["scalingMode"], 0);
    EXPECT_EQ(out["private"]["pagesPerSheet"], 2);
}

}  // namespace
}  // namespace advanced_test
