// The Advanced page's frame through ppdui sheet: the icon bar and its configuration,
// switching sub-pages with their access keys, Default, the activation work, apply
// and the hover label.
#include "advanced_test_fixture.h"

namespace advanced_test {
namespace {

using Frame = AdvancedPageTest;

// The icon bar follows section ICONDLG of the page configuration when it is whole;
// otherwise six icons in the standard order. The first icon's sub-page shows first.
TEST_F(Frame, IconBarFollowsItsConfiguration) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> keys;
        int icons;
        const char* firstCaption;
        int shownControl;  // a control of the first icon's sub-page
    };
    const Case cases[] = {
        {{{"NUM", "3"}, {"0", "3"}, {"1", "0"}, {"2", "1"}},
         3,
         " Page Setting&1",
         ids::kScalingOffRadio},
        {{{"NUM", "7"}, {"0", "3"}, {"1", "0"}, {"2", "1"}},
         6,
         " Print Quality&1",
         ids::kResolution600Radio},
        {{{"NUM", "3"}, {"0", "3"}, {"2", "1"}}, 6, " Print Quality&1", ids::kResolution600Radio},
    };
    AddPrinter();
    for (const Case& c : cases) {
        Host({"profile", "set", kPageConfiguration, "ICONDLG", "--delete-section"});
        for (const auto& [key, value] : c.keys)
            Configure("ICONDLG", key, value);
        auto j = Run("page 1\ndump\ncancel\n");
        auto page = ById(j["dumps"][0]);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(page[ids::kIcon1Button + i]["visible"], i < c.icons) << c.icons << " " << i;
        EXPECT_EQ(page[ids::kIcon1Button]["text"], c.firstCaption);
        EXPECT_EQ(page[c.shownControl]["visible"], true) << c.firstCaption;
        EXPECT_EQ(page[ids::kDuplexCheck]["visible"], false);
    }
}

// With the icons Page Setting, Print Quality, Duplex: a click and the access keys
// choose by position, and every switch shows only the chosen group.
// The frames around the sub-pages' pictures and the Accessories page's picture are
// sunken: outer top and left shadow, bottom and right highlight; inner top and left
// dark shadow, bottom and right 3-D light. Inside, nothing of the frame is painted.
TEST_F(Frame, PictureFramesAreSunken) {
    AddPrinter();
    struct Case {
        const char* show;
        const char* name;
        int id;
    } cases[] = {
        {"page 1\n", "kQualityFrame", ids::kQualityFrame},
        {"page 1\nclick kIcon2Button\n", "kDuplexFrame", ids::kDuplexFrame},
        {"page 1\nclick kIcon3Button\n", "kWatermarkFrame", ids::kWatermarkFrame},
        {"page 1\nclick kIcon4Button\n", "kPageSettingFrame", ids::kPageSettingFrame},
        {"page 1\nclick kIcon6Button\n", "kDestinationFrame", ids::kDestinationFrame},
        {"page Accessories\n", "kAccessoriesPictureFrame", ids::kAccessoriesPictureFrame},
    };
    for (const Case& c : cases) {
        auto shown = Run(std::string(c.show) + "dump\ncancel\n");
        const auto rect = ById(shown["dumps"][0])[c.id]["rect"];
        const int w = rect[2].get<int>() - rect[0].get<int>();
        const int h = rect[3].get<int>() - rect[1].get<int>();
        auto pixel = [&](int x, int y, const char* colour) {
            return std::string("expect ") + c.name + " pixel " + std::to_string(x) + " " +
                   std::to_string(y) + " " + colour + "\n";
        };
        auto j = Run(std::string(c.show) + pixel(0, 0, "#808080") + pixel(0, h - 2, "#808080") +
                     pixel(w - 1, h - 1, "#FFFFFF") + pixel(w - 1, 1, "#FFFFFF") +
                     pixel(1, 1, "#000000") + pixel(w - 2, h - 2, "#DFDFDF") +
                     pixel(2, 2, "#C0C0C0") + "cancel\n");
        EXPECT_EQ(j["result"], "Cancel") << c.name;
    }
}

TEST_F(Frame, IconsChooseTheirSubPagesByClickAndAccessKey) {
    AddPrinter();
    ConfigureIcons({3, 0, 1});
    auto j =
        Run("page 1\ndump\nclick kIcon2Button\n"
            "expect kResolution600Radio visible 1\nexpect kScalingOffRadio visible 0\n"
            "access 3\nexpect kDuplexCheck visible 1\nexpect kResolution600Radio visible 0\n"
            "access 1\nexpect kScalingOffRadio visible 1\nexpect kDuplexCheck visible 0\n"
            "dump\nok\n");
    ASSERT_EQ(j["result"], "OK");
    EXPECT_EQ(ById(j["dumps"][0])[ids::kIcon2Button]["text"], " Print Quality&2");
    auto page = ById(j["dumps"][1]);
    EXPECT_EQ(page[ids::kFreeScalingRadio]["enabled"], true);
    EXPECT_EQ(page[ids::kMirrorPrintCheck]["visible"], true);
    EXPECT_EQ(page[ids::kWatermarkTitleList]["visible"], false);
    EXPECT_EQ(page[ids::kDestinationList]["visible"], false);
}

// A hidden control's access key is suppressed: Alt+F reaches the toner save's
// "O&ff" while Print Quality shows, not the hidden scaling "O&ff", and Alt+X does
// not reach the hidden Duplex box. Switching back shows the captions unchanged.
TEST_F(Frame, HiddenControlsDoNotAnswerTheirAccessKeys) {
    AddPrinter();
    const std::string in = Record([](DriverDevmode& r) {
        r.priv.tonerSave = 1;
        r.priv.scalingMode = 2;
        r.priv.scalePercent = 50;
    });
    auto j =
        Run("page 1\nexpect kScalingOffRadio text O&&&~ff\nexpect kDuplexCheck text Duple&&&~x\n"
            "access f\nexpect kTonerSaveOffRadio checked 1\naccess x\n"
            "click kIcon4Button\nexpect kScalingOffRadio text O&ff\n"
            "expect kFreeScalingRadio checked 1\nexpect kTonerSaveOffRadio text O&&&~ff\n"
            "click kIcon2Button\nexpect kDuplexCheck text Duple&x\nexpect kDuplexCheck checked 0\n"
            "ok\n",
            in);
    ASSERT_EQ(j["result"], "OK");
    auto out = Out();
    EXPECT_EQ(out["private"]["tonerSave"], 0);
    EXPECT_EQ(out["private"]["scalingMode"], 2);
    EXPECT_EQ(out["private"]["duplexFlags"].get<int>() & settings::kDuplexOn, 0);
}

// When the job-spooling names are demanded and one is empty, neither an icon nor
// another page can be chosen: the user is told and stays where he is.
TEST_F(Frame, MissingSpoolNamesKeepTheUserWhereHeIs) {
    AddPrinter();
    const std::string in = Record([](DriverDevmode& r) {
        r.priv.jobSpooling = 0x303;  // reprint, own names, proof
        r.priv.languageCode = 11;
    });
    auto j =
        Run("page 1\nanswer ok\nclick kIcon2Button\nexpect kDuplexCheck visible 0\n"
            "expect kResolution600Radio visible 1\nanswer ok\npage 0\n"
            "expect kIcon1Button visible 1\ncancel\n",
            in);
    ASSERT_EQ(j["result"], "Cancel");
    ASSERT_EQ(j["messageBoxes"].size(), 2u);
    EXPECT_EQ(j["messageBoxes"][1]["text"], "Enter a User Name.");
}

// The Device Options sub-page, where the names are typed, is always reached; leaving
// it and OK keep the check until both names are given.
TEST_F(Frame, MissingSpoolNamesAreTypedOnTheDeviceOptionsSubPage) {
    AddPrinter();
    const std::string in = Record([](DriverDevmode& r) {
        r.priv.jobSpooling = 0x301;  // reprint, own names, secure print
        r.priv.languageCode = 11;
        r.priv.jobUserName[0] = 0;
        r.priv.jobName[0] = 0;
    });
    auto j =
        Run("page 1\nclick kIcon5Button\nexpect kPrinterFunctionList visible 1\n"
            "select kPrinterFunctionList Job Spooling\nexpect kUserNameEdit visible 1\n"
            "answer ok\nclick kIcon2Button\nexpect kDuplexCheck visible 0\n"
            "type kUserNameEdit Taro\nanswer ok\nok\nexpect kUserNameEdit visible 1\n"
            "type kJobNameEdit Report\nclick kIcon2Button\nexpect kDuplexCheck visible 1\nok\n",
            in);
    ASSERT_EQ(j["result"], "OK") << j.dump();
    ASSERT_EQ(j["messageBoxes"].size(), 2u);
    EXPECT_EQ(j["messageBoxes"][0]["text"], "Enter a User Name.");
    EXPECT_EQ(j["messageBoxes"][1]["text"], "Enter a Job Name.");
    EXPECT_EQ(Out()["private"]["jobUserName"], "Taro");
    EXPECT_EQ(Out()["private"]["jobName"], "Report");
}

// Default resets only the sub-page that shows: each of the three below finds its
// own fields back at their defaults and the others' fields as they were.
TEST_F(Frame, DefaultResetsOnlyTheShowingSubPage) {
    AddPrinter();
    const std::string in = Record([](DriverDevmode& r) {
        r.dm.dmPrintQuality = 300;
        r.priv.tonerSave = 1;
        r.priv.grayImprove = 0;
        r.priv.duplexFlags = 0x102;
        r.dm.dmDuplex = 3;
        r.priv.bindingFlags = 0x03;
        r.priv.bindingOffset = 500;
        r.priv.scalingMode = 2;
        r.priv.scalePercent = 50;
        r.dm.dmScale = 50;
        r.priv.printEffects = 3;
    });
    struct Case {
        const char* icon;
        bool quality, duplex, page;  // which sub-page's fields are back at their defaults
    };
    for (const Case& c :
         {Case{"kIcon1Button", true, false, false}, Case{"kIcon2Button", false, true, false},
          Case{"kIcon4Button", false, false, true}}) {
        auto j = Run(std::string("page 1\nclick ") + c.icon + "\nclick kDefaultButton\nok\n", in);
        ASSERT_EQ(j["result"], "OK") << c.icon;
        auto out = Out();
        const auto& p = out["private"];
        // The demo description: 600 dpi, toner save off, gray text on.
        EXPECT_EQ(out["public"]["dmPrintQuality"], c.quality ? 600 : 300) << c.icon;
        EXPECT_EQ(p["tonerSave"], c.quality ? 0 : 1) << c.icon;
        EXPECT_EQ(p["grayImprove"], c.quality ? 1 : 0) << c.icon;
        EXPECT_EQ(p["duplexFlags"].get<int>() & 0x1FF, c.duplex ? 0 : 0x102) << c.icon;
        EXPECT_EQ(p["bindingOffset"], c.duplex ? 0 : 500) << c.icon;
        EXPECT_EQ(p["bindingFlags"], c.duplex ? 0x01 : 0x03) << c.icon;
        EXPECT_EQ(p["scalingMode"], c.page ? 0 : 2) << c.icon;
        EXPECT_EQ(p["scalePercent"], c.page ? 100 : 50) << c.icon;
        EXPECT_EQ(p["printEffects"], c.page ? 0 : 3) << c.icon;
    }
}

// The pop-up help of an icon follows its sub-page in the context menu and its place
// under F1; other controls have theirs by the table.
TEST_F(Frame, PopUpHelpOfAnIconFollowsItsSubPage) {
    AddPrinter();
    ConfigureIcons({3, 0, 1});
    auto j =
        Run("page 1\nclick kIcon1Button\nkey apps\nkey f1\nclick kIcon2Button\n"
            "click kResolution300Radio\nkey f1\ncancel\n");
    ASSERT_EQ(j["result"], "Cancel");
    std::string log;
    Host({"machine", "log", "--json"}, &log);
    std::vector<std::string> asked;
    for (const auto& entry : nlohmann::json::parse(log)) {
        const std::string text = entry["text"];
        asked.push_back(text.substr(0, text.find(" C:")));
    }
    const std::vector<std::string> want = {"context_menu control 191 popup 0x0000A100",
                                           "wm_help control 191 popup 0x0000A200",
                                           "wm_help control 239 popup 0x00002210",
                                           // the pop-up help was opened from the page
                                           "quit"};
    EXPECT_EQ(asked, want);
}

// A sheet that may only be looked at leaves nothing of the three sub-pages usable;
// the icons still switch between them.
TEST_F(Frame, ReadOnlySheetLeavesOnlyTheIconsUsable) {
    AddPrinter();
    auto j = Run("page 1\ndump\nclick kIcon2Button\ndump\nclick kIcon4Button\ndump\ncancel\n", {},
                 {"--read-only"});
    ASSERT_EQ(j["dumps"].size(), 3u);
    for (const auto& dump : j["dumps"]) {
        for (const auto& control : dump["controls"]) {
            const int id = control["id"];
            const bool icon = id >= ids::kIcon1Button && id <= ids::kIcon6Button;
            const std::string kind = control["class"];
            if (control["visible"] == true && !icon &&
                (kind == "Button" || kind == "ComboBox" || kind == "Edit")) {
                EXPECT_EQ(control["enabled"], false) << control;
            }
        }
    }
    EXPECT_EQ(ById(j["dumps"][2])[ids::kScalingOffRadio]["visible"], true);
}

// Memory changed on the Accessories page shows on the Advanced page at its next
// activation, and the refresh requests are done and cleared.
TEST_F(Frame, MemoryChangedOnTheAccessoriesPageShowsOnActivation) {
    AddPrinter();
    auto j = Run("page 1\ndump\npage 2\ntype kMemoryEdit 64\npage 1\ndump\nok\n");
    ASSERT_EQ(j["result"], "OK");
    EXPECT_NE(ById(j["dumps"][0])[ids::kPrinterMemoryEdit]["text"], "64");
    EXPECT_EQ(ById(j["dumps"][1])[ids::kPrinterMemoryEdit]["text"], "64");
    auto out = Out();
    EXPECT_EQ(out["private"]["memorySize"], 64);
    EXPECT_EQ(out["private"]["pendingRefresh"].get<int>() & 0x2E, 0);
}

// Apply drops the binding offset of a binding that is off.
TEST_F(Frame, ApplyDropsAnOffsetThatIsOff) {
    AddPrinter();
    const std::string in = Record([](DriverDevmode& r) {
        r.priv.bindingOffset = 500;
        r.priv.bindingFlags = 0;
    });
    struct Case {
        const char* lines;
        int offset;
    };
    for (const Case& c : {Case{"page 1\nok\n", 0}, Case{"ok\n", 500}}) {
        auto j = Run(c.lines, in);
        ASSERT_EQ(j["result"], "OK");
        EXPECT_EQ(Out()["private"]["bindingOffset"], c.offset) << c.lines;
    }
}

// The hover label appears below the icon the mouse rests on and goes when the
// mouse moves over the page itself.
TEST_F(Frame, HoverLabelNamesTheIconUnderTheMouse) {
    AddPrinter();
    auto j =
        Run("page 1\nmouse move kIcon2Button 5 5\nwait 350\nexpect kIconHelpLabel visible 1\n"
            "dump\n"
            "mouse move kQualityFrame 3 100\nexpect kIconHelpLabel visible 0\ncancel\n");
    ASSERT_EQ(j["result"], "Cancel");
    auto page = ById(j["dumps"][0]);
    EXPECT_EQ(page[ids::kIconHelpLabel]["text"], " Duplex (&2) ");
    const auto& label = page[ids::kIconHelpLabel]["rect"];
    const auto& icon = page[ids::kIcon2Button]["rect"];
    EXPECT_EQ(label[0], icon[0]);
    EXPECT_EQ(label[1].get<int>(), icon[3].get<int>() + 5);
}

}  // namespace
}  // namespace advanced_test
