// Commands that only read leave the machine store as it was, and work on a root this
// process may not write.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host_printer_test.h"

namespace {

using testing_support::RunHost;
using testing_support::RunProgram;

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

const std::vector<std::vector<std::string>> kReadingCommands = {
    {"caps", "P", "papers"}, {"printer", "list"}, {"settings", "P"}, {"options", "P"}};

class ReadOnlyCommands : public host_test::HostPrinterTest {};

TEST_F(ReadOnlyCommands, LeaveTheStoreAsItWas) {
    std::string out;
    // The first context of a printer brings its forms into the store; later ones read.
    ASSERT_EQ(RunHost(root(), {"settings", "P"}, &out), 0) << out;
    const std::string database = Bytes(root() / "machine.db");
    const std::string log = Bytes(root() / "machine.db-wal");
    for (const auto& command : kReadingCommands) {
        ASSERT_EQ(RunHost(root(), command, &out), 0) << command[0] << ": " << out;
        EXPECT_EQ(Bytes(root() / "machine.db-wal"), log) << command[0];
        EXPECT_EQ(Bytes(root() / "machine.db"), database) << command[0];
    }
}

void SetModes(const std::filesystem::path& root, bool writable) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        ::chmod(entry.path().c_str(),
                entry.is_directory() ? (writable ? 0755 : 0555) : (writable ? 0644 : 0444));
    ::chmod(root.c_str(), writable ? 0755 : 0555);
}

// The root and everything in it made unwritable for the host: as another user when
// this test runs with the administrator's rights (which ignore file modes).
TEST_F(ReadOnlyCommands, WorkOnARootThatCannotBeWritten) {
    std::string out;
    std::string program = PPDUI_HOST;
    std::vector<std::string> prefix;
    if (::geteuid() == 0) {
        program = "/usr/bin/setpriv";
        prefix = {"--reuid=65534", "--regid=65534", "--clear-groups", PPDUI_HOST};
        std::vector<std::string> probe = prefix;
        probe.push_back("--version");
        if (::access(program.c_str(), X_OK) != 0 || RunProgram(program, probe, &out) != 0)
            GTEST_SKIP() << "the host cannot be run as another user here: " << out;
    }
    // First the store as a finished process leaves it (the log written back), then
    // with the log of a process that wrote (the first context brings in the forms).
    for (bool withLog : {false, true}) {
        if (withLog) {
            ASSERT_EQ(RunHost(root(), {"settings", "P"}, &out), 0) << out;
        }
        SetModes(root(), false);
        for (const auto& command : kReadingCommands) {
            std::vector<std::string> args = prefix;
            args.insert(args.end(), {"--root", root().string()});
            args.insert(args.end(), command.begin(), command.end());
            EXPECT_EQ(RunProgram(program, args, &out), 0) << command[0] << ": " << out;
            if (command[0] == "printer") {
                EXPECT_NE(out.find("Corvale PL-7350"), std::string::npos) << out;
            }
        }
        SetModes(root(), true);
    }
}

}  // namespace
