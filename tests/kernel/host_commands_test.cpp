/*
 * Runs the command-line host and compares its exit code and printed text. One test sends a table
 * of commands to a single root, where later commands read what earlier ones stored. The other
 * points the program at roots it cannot use and expects one clear message. In these cases 0 means
 * success, 1 a thing that is missing or unusable, and 2 a wrong command line or value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "temp_root.h"

namespace {

using testing_support::RunHost;

class HostKernelCommands : public testing_support::TempRootTest {};

TEST_F(HostKernelCommands, ProfileRegistryAndAtoms) {
    // The rows run in order on one root and cannot be rearranged. For example, "Name" is set
    // through C:\\WINDOWS\\KP.INI and listed through kp.ini, which proves that both reach one
    // file; the later delete of "Tray" is what makes the next get fail and the --default row print
    // 9.
    struct Case {
        std::vector<std::string> args;
        int rc;
        // Error messages are matched here as well, so RunHost has to deliver them in the same text
        // as normal output.
        std::string out;
    } cases[] = {
        {{"profile", "set", "kp.ini", "Options", "Tray", "2"}, 0, ""},
        {{"profile", "set", "C:\\WINDOWS\\KP.INI", "Options", "Name", "a b"}, 0, ""},
        {{"profile", "get", "KP.ini", "options", "TRAY"}, 0, "2\n"},
        {{"profile", "list", "kp.ini"}, 0, "Options\n"},
        {{"profile", "list", "kp.ini", "Options"}, 0, "Tray=2\nName=a b\n"},
        {{"profile", "list", "kp.ini", "Options", "--json"},
         0,
         "{\n  \"Tray\": \"2\",\n  \"Name\": \"a b\"\n}\n"},
        {{"profile", "set", "kp.ini", "Options", "Tray", "--delete"}, 0, ""},
        {{"profile", "get", "kp.ini", "Options", "Tray"},
         1,
         "ppdui: no key 'Tray' in [Options] of kp.ini\n"},
        {{"profile", "get", "kp.ini", "Options", "Tray", "--default", "9"}, 0, "9\n"},
        {{"profile", "list", "none.ini"}, 1, "ppdui: no profile file none.ini\n"},
        {{"profile", "get", "kp.ini"},
         2,
         "ppdui: usage: ppdui profile get FILE SECTION KEY [--default TEXT] [--json]\n"},
        {{"registry", "set", "SOFTWARE\\corvale", "Port", "dword", "9100"}, 0, ""},
        {{"registry", "get", "software\\CORVALE", "port"}, 0, "9100\n"},
        {{"registry", "set", "SOFTWARE\\corvale", "Dir", "sz", "C:\\x y"}, 0, ""},
        {{"registry", "get", "SOFTWARE\\corvale", "Dir", "--json"},
         0,
         "{\n  \"key\": \"SOFTWARE\\\\corvale\",\n  \"name\": \"Dir\",\n  \"type\": \"sz\",\n"
         "  \"value\": \"C:\\\\x y\"\n}\n"},
        {{"registry", "set", "SOFTWARE\\corvale", "Raw", "binary", "00ff"}, 0, ""},
        {{"registry", "get", "SOFTWARE\\corvale", "Raw"}, 0, "00ff\n"},
        {{"registry", "set", "SOFTWARE\\corvale", "Port", "dword", "-1"},
         2,
         "ppdui: a dword value is a number from 0 to 4294967295\n"},
        {{"registry", "get", "SOFTWARE\\none", "x"}, 1, "ppdui: no key SOFTWARE\\none\n"},
        {{"atoms", "--json"}, 0, "[]\n"},
    };
    for (const auto& c : cases) {
        std::string out;
        EXPECT_EQ(RunHost(root(), c.args, &out), c.rc) << c.args[0] << " " << c.args[1] << out;
        EXPECT_EQ(out, c.out) << c.args[0] << " " << c.args[1];
    }
    std::string help;
    for (const char* command : {"profile", "registry", "atoms"}) {
        EXPECT_EQ(RunHost(root(), {command, "--help"}, &help), 0);
        EXPECT_TRUE(help.starts_with("usage: ppdui ")) << help;
    }
}

// Tries three unusable roots: a plain file, an existing folder that takes no new files, and a path
// below a plain file, where no folder can be made.
TEST_F(HostKernelCommands, AnUnusableRootIsNamedOnce) {
    const std::filesystem::path file = root() / "plain-file";
    std::ofstream(file) << "not a folder";
    struct Case {
        std::string root;
        const char* says;
    } cases[] = {{file.string(), "is not a folder"},
                 {"/proc/self", "cannot be written to"},
                 {(file / "below").string(), "cannot be made"}};
    for (const Case& k : cases) {
        // One command shows something and the other adds something, so the root has to be checked
        // the same way for both.
        for (const std::vector<std::string>& command :
             {std::vector<std::string>{"machine", "show"},
              std::vector<std::string>{"printer", "add", "P", "--ppd",
                                       std::string(PPDUI_SOURCE_DIR) + "/host/demo/CV7350.PPD"}}) {
            std::vector<std::string> args = {"--root", k.root};
            args.insert(args.end(), command.begin(), command.end());
            std::string out;
            EXPECT_EQ(testing_support::RunProgram(PPDUI_HOST, args, &out), 1) << out;
            EXPECT_TRUE(out.starts_with("ppdui: the machine root '" + k.root + "' " + k.says))
                << out;
            // Exactly one newline means one line of output, so a later step may not report the
            // same failure again.
            EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
        }
    }
}

}  // namespace
