// ppdui help, -h, --version and the bash completion made from the command table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host_printer_test.h"

namespace {

using testing_support::RunHost;
using testing_support::RunProgram;

class HelpTest : public host_test::HostPrinterTest {};

TEST_F(HelpTest, HelpForEveryCommandTheSameWayRound) {
    std::string list;
    ASSERT_EQ(RunHost(root(), {"help"}, &list), 0) << list;
    // Every command listed gives its usage through help, --help and -h alike.
    std::istringstream lines(list);
    int commands = 0;
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("  ")) continue;
        const std::string name = line.substr(2, line.find(' ', 2) - 2);
        std::string viaHelp, viaFlag, viaShort;
        ASSERT_EQ(RunHost(root(), {"help", name}, &viaHelp), 0) << name;
        ASSERT_EQ(RunHost(root(), {name, "--help"}, &viaFlag), 0) << name;
        ASSERT_EQ(RunHost(root(), {name, "-h"}, &viaShort), 0) << name;
        EXPECT_TRUE(viaHelp.starts_with("usage: ppdui " + name)) << viaHelp;
        EXPECT_EQ(viaFlag, viaHelp);
        EXPECT_EQ(viaShort, viaHelp);
        ++commands;
    }
    EXPECT_GT(commands, 0) << list;
    EXPECT_NE(list.find("  options "), std::string::npos) << list;
    std::string out;
    EXPECT_EQ(RunHost(root(), {"help", "nonsense"}, &out), 2);
    EXPECT_EQ(out, "ppdui: unknown command 'nonsense' (see ppdui help)\n");
    ASSERT_EQ(RunHost(root(), {"--version"}, &out), 0);
    EXPECT_EQ(out, "ppdui 0.1.0 (driver version 321)\n");
}

// The script is loaded into bash and asked to complete a few command lines.
TEST_F(HelpTest, BashCompletesCommandsVerbsOptionsAndPrinters) {
    std::string script;
    ASSERT_EQ(RunHost(root(), {"completion", "bash"}, &script), 0) << script;
    const auto file = root() / "ppdui.bash";
    std::ofstream(file) << script;
    // ppdui itself must be found by the script for printer names.
    const std::string host = PPDUI_HOST;
    const std::string bin = host.substr(0, host.find_last_of('/'));
    Host({"printer", "add", "Front $(touch pwned)", "--ppd",
          std::string(PPDUI_SOURCE_DIR) + "/host/demo/CV7350.PPD"});
    struct Case {
        std::vector<std::string> words;  // the last one is being completed
        const char* expected;            // COMPREPLY, one a line
    } cases[] = {
        {{"ppdui", "opt"}, "options\n"},
        {{"ppdui", "printer", "def"}, "default\ndefaults\n"},
        {{"ppdui", "options", "P", "-"}, "--help\n--json\n--option\n-o\n"},
        // Printer names are completed quoted and never run.
        {{"ppdui", "--root", root().string(), "print", ""}, "Front\\ \\$\\(touch\\ pwned\\)\nP\n"},
        {{"ppdui", "--root", root().string(), "print", "Fr"}, "Front\\ \\$\\(touch\\ pwned\\)\n"},
        {{"ppdui", "help", "compl"}, "completion\n"},
    };
    for (const Case& k : cases) {
        std::string words;
        for (const auto& w : k.words)
            words += " '" + w + "'";
        const std::string program = "cd '" + root().string() + "'; source '" + file.string() +
                                    "'; PATH='" + bin + "':$PATH; COMP_WORDS=(" + words +
                                    "); COMP_CWORD=" + std::to_string(k.words.size() - 1) +
                                    "; _ppdui; printf '%s\\n' \"${COMPREPLY[@]}\" | LC_ALL=C sort";
        std::string out;
        ASSERT_EQ(RunProgram("/bin/bash", {"-c", program}, &out), 0) << out;
        EXPECT_EQ(out, k.expected) << words;
    }
    EXPECT_FALSE(std::filesystem::exists(root() / "pwned"));
}

}  // namespace
