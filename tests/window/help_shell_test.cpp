// WinHelpW and ShellExecuteW: every request is recorded in the machine's log; "open"
// of a web address goes to the desktop's opener only on a machine with a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/dialog.h"
#include "platform/machine.h"
#include "platform/shell.h"
#include "temp_root.h"
#include "ui_fixture.h"
#include "wait_until.h"

namespace {

class HelpAndShell : public uitest::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        if (const char* d = std::getenv("DISPLAY")) display_ = d;
        if (const char* p = std::getenv("PATH")) path_ = p;
    }
    void TearDown() override {
        display_.empty() ? unsetenv("DISPLAY") : setenv("DISPLAY", display_.c_str(), 1);
        setenv("PATH", path_.c_str(), 1);
        UiTest::TearDown();
    }
    std::vector<std::string> Logged(const std::string& kind) {
        std::vector<std::string> out;
        for (const auto& e : ppdui::MachineLog())
            if (e.kind == kind) out.push_back(e.text);
        return out;
    }
    std::string display_, path_;
};

TEST_F(HelpAndShell, HelpRequestsAreRecorded) {
    HWND page = TopWindow();
    HWND control = Control(page, u"Button", u"Duplex", BS_PUSHBUTTON, 171);
    const DWORD table[] = {169, 0x9100, 171, 0x1200, 0, 0};
    EXPECT_TRUE(WinHelpW(page, u"C:\\DRIVERS\\PS.HLP", HELP_CONTEXT, 0x1000));
    EXPECT_TRUE(WinHelpW(page, u"C:\\DRIVERS\\PS.HLP", HELP_CONTEXTPOPUP, 0x9100));
    EXPECT_TRUE(WinHelpW(control, u"C:\\DRIVERS\\PS.HLP", HELP_WM_HELP,
                         reinterpret_cast<ULONG_PTR>(table)));
    EXPECT_TRUE(WinHelpW(control, u"C:\\DRIVERS\\PS.HLP", HELP_CONTEXTMENU,
                         reinterpret_cast<ULONG_PTR>(table)));
    EXPECT_TRUE(WinHelpW(page, u"C:\\DRIVERS\\PS.HLP", HELP_QUIT, 0));
    // A control missing from the table, and a request without a file, are refused.
    const DWORD other[] = {500, 0x4000, 0, 0};
    EXPECT_FALSE(WinHelpW(control, u"C:\\DRIVERS\\PS.HLP", HELP_WM_HELP,
                          reinterpret_cast<ULONG_PTR>(other)));
    EXPECT_FALSE(WinHelpW(page, nullptr, HELP_CONTEXT, 1));
    std::vector<std::string> expected{
        "context 0x00001000 C:\\DRIVERS\\PS.HLP",
        "popup 0x00009100 C:\\DRIVERS\\PS.HLP",
        "wm_help control 171 popup 0x00001200 C:\\DRIVERS\\PS.HLP",
        "context_menu control 171 popup 0x00001200 C:\\DRIVERS\\PS.HLP",
        "quit C:\\DRIVERS\\PS.HLP",
    };
    EXPECT_EQ(Logged("help"), expected);
}

TEST_F(HelpAndShell, OpenOfAWebAddress) {
    // A stand-in opener on PATH that writes down the address it is given.
    auto bin = root() / "bin";
    std::filesystem::create_directories(bin);
    std::filesystem::copy_file(std::string(PPDUI_BINARY_DIR) + "/bin/window_helper",
                               bin / "xdg-open");
    setenv("PATH", (bin.string() + ":" + path_).c_str(), 1);
    const char16_t* address = u"https://support.example/cgi-bin/vantages.cgi?MDL=prn417&LNG=en";

    // Headless: recorded, not opened.
    unsetenv("DISPLAY");
    auto r = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, u"open", address, nullptr, u"C:\\", SW_SHOWNORMAL));
    EXPECT_GT(r, 32);
    EXPECT_FALSE(std::filesystem::exists(root() / "opened.txt"));

    // With a display: handed to the opener, as one argument.
    setenv("DISPLAY", ":99", 1);
    r = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, u"open", address, nullptr, u"C:\\", SW_SHOWNORMAL));
    EXPECT_GT(r, 32);
    // The opener adds its line and ends; the line is whole once it ends with its line
    // break. It is the only one: an opener started for the headless request, which
    // came first, would have added its line before.
    std::string opened;
    testing_support::WaitUntil([&] {
        std::ifstream in(root() / "opened.txt");
        opened.assign(std::istreambuf_iterator<char>(in), {});
        return opened.ends_with("\n");
    });
    EXPECT_EQ(opened, "https://support.example/cgi-bin/vantages.cgi?MDL=prn417&LNG=en\n");

    // What is not a web address is not handed to anything.
    r = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, u"open", u"https://x; rm -rf /", nullptr, nullptr, SW_SHOWNORMAL));
    EXPECT_EQ(r, SE_ERR_NOASSOC);
    r = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, u"open", u"C:\\notes.txt", nullptr, nullptr, SW_SHOWNORMAL));
    EXPECT_EQ(r, SE_ERR_NOASSOC);

    std::vector<std::string> expected{
        "open https://support.example/cgi-bin/vantages.cgi?MDL=prn417&LNG=en folder C:\\ show 1 "
        "(no display)",
        "open https://support.example/cgi-bin/vantages.cgi?MDL=prn417&LNG=en folder C:\\ show 1 "
        "(opened)",
        "open https://x; rm -rf / show 1 (no association)",
        "open C:\\notes.txt show 1 (no association)",
    };
    EXPECT_EQ(Logged("shell"), expected);
}

TEST_F(HelpAndShell, TheHostListsTheLog) {
    WinHelpW(nullptr, u"C:\\A.HLP", HELP_QUIT, 0);
    std::string out;
    ASSERT_EQ(testing_support::RunHost(root(), {"machine", "log", "--json"}, &out), 0) << out;
    EXPECT_NE(out.find("\"kind\": \"help\""), std::string::npos) << out;
    EXPECT_NE(out.find("\"text\": \"quit C:\\\\A.HLP\""), std::string::npos) << out;
}

}  // namespace
