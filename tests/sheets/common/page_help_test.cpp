// The pages' help: the pop-up help of a control counts as help opened from the
// page, so leaving the page tells the help engine to quit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheet_script_fixture.h"

namespace {

class PageHelp : public sheet_test::SheetScriptTest {
  protected:
    void SetUp() override {
        SheetScriptTest::SetUp();
        AddPrinter();
    }
    std::vector<std::string> HelpLog() {
        std::string out;
        Host({"machine", "log", "--json"}, &out);
        std::vector<std::string> help;
        for (const auto& e : nlohmann::json::parse(out))
            if (e["kind"] == "help") help.push_back(e["text"]);
        return help;
    }
};

TEST_F(PageHelp, LeavingAPageAfterItsPopUpHelpQuitsTheHelp) {
    struct Case {
        const char* page;
        const char* control;
        const char* next;
    } cases[] = {
        {"Basic", "kCopiesEdit", "Advanced"},
        {"Advanced", "kIcon1Button", "Basic"},
        {"Accessories", "kAvailableList", "Basic"},
        {"Support", "kPrintFontButton", "Basic"},
    };
    for (const Case& c : cases) {
        const std::size_t before = HelpLog().size();
        RunScript(std::string("page ") + c.page + "\nclick " + c.control + "\nkey f1\npage " +
                  c.next + "\n");
        const auto help = HelpLog();
        ASSERT_GE(help.size(), before + 2) << c.page << ": " << (help.empty() ? "" : help.back());
        EXPECT_EQ(help[before].rfind("wm_help control ", 0), 0u) << c.page << ": " << help[before];
        EXPECT_EQ(help.back().rfind("quit", 0), 0u) << c.page << ": " << help.back();
    }
}

// The explanation of stored jobs, shown when Secure Print is first chosen, is help
// opened from the Advanced page too.
TEST_F(PageHelp, LeavingAfterTheStoredJobsExplanationQuitsTheHelp) {
    RunScript(
        "page Advanced\nclick kIcon5Button\nclick kUseReprintCheck\nclick kSecurePrintRadio\n"
        "expect window Secure Print Password\ncancel\npage Basic\n");
    const auto help = HelpLog();
    ASSERT_EQ(help.size(), 2u);
    EXPECT_EQ(help[0].rfind("popup 0x00002510 ", 0), 0u) << help[0];
    EXPECT_EQ(help[1].rfind("quit", 0), 0u) << help[1];
}

// Leaving a page whose help was never opened sends nothing.
TEST_F(PageHelp, LeavingWithoutHelpSendsNoQuit) {
    RunScript("page Basic\nclick kCopiesEdit\npage Advanced\npage Support\npage Basic\n");
    EXPECT_TRUE(HelpLog().empty());
}

}  // namespace
