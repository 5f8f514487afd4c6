#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "temp_root.h"

namespace {

using testing_support::RunHost;

class MachineTest : public testing_support::TempRootTest {};

TEST_F(MachineTest, SettingsKeepValuesAndRefuseBadOnes) {
    struct Case {
        const char* key;
        const char* value;
        bool accepted;
        const char* stored;
    } cases[] = {
        {"country", "81", true, "81"},
        {"country", "abc", false, nullptr},
        {"codepage", "932", true, "932"},
        {"codepage", "437", false, nullptr},
        {"admin", "no", true, "no"},
        {"admin", "maybe", false, nullptr},
        {"clock", "2026-12-15T08:30", true, "2026-12-15T08:30:00"},
        {"clock", "2025-02-29T00:00:00", false, nullptr},
        {"clock", "real", true, "real"},
        {"user", "", false, nullptr},
        {"volume", "3", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        std::string before = ppdui::GetMachineSetting(c.key);
        auto err = ppdui::SetMachineSetting(c.key, c.value);
        EXPECT_EQ(!err.has_value(), c.accepted);
        EXPECT_EQ(ppdui::GetMachineSetting(c.key), c.accepted ? c.stored : before);
    }
}

TEST_F(MachineTest, HostShowsAndSetsSettings) {
    std::string out;
    ASSERT_EQ(RunHost(root(), {"machine", "set", "computer", "PRINTROOM"}, &out), 0) << out;
    ASSERT_EQ(RunHost(root(), {"machine", "show", "--json"}, &out), 0) << out;
    EXPECT_NE(out.find("\"computer\": \"PRINTROOM\""), std::string::npos) << out;
    EXPECT_EQ(RunHost(root(), {"machine", "set", "codepage", "850"}, &out), 2);
    EXPECT_EQ(out, "ppdui: codepage must be 1252 or 932\n");
    EXPECT_EQ(RunHost(root(), {"nonsense"}, &out), 2);
}

// Values this process has read are read again once another process changed one.
TEST_F(MachineTest, AnotherProcessesSettingIsSeen) {
    std::string out;
    EXPECT_EQ(ppdui::GetMachineSetting("computer"), ppdui::GetMachineSetting("computer"));
    for (const char* name : {"PRINTROOM", "OFFICE"}) {
        ASSERT_EQ(RunHost(root(), {"machine", "set", "computer", name}, &out), 0) << out;
        EXPECT_EQ(ppdui::GetMachineSetting("computer"), name);
    }
}

TEST_F(MachineTest, StoreFailureIsReturnedAndTheHostSaysIt) {
    // A folder where the store's database file belongs: the store cannot open it.
    std::filesystem::create_directories(root() / "machine.db");
    ppdui::SetMachineRoot(root().string());
    testing::internal::CaptureStderr();
    EXPECT_TRUE(ppdui::SetMachineSetting("country", "81").has_value());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    std::string why = ppdui::TakeMachineStoreError();
    EXPECT_NE(why, "");
    EXPECT_EQ(ppdui::TakeMachineStoreError(), "");

    // Every command that needs the store says so in one line and fails; none tells of
    // an empty list or an unknown printer.
    const std::vector<std::vector<std::string>> commands = {
        {"machine", "set", "country", "81"},
        {"printer", "list", "--json"},
        {"printer", "show", "Office"},
        {"options", "Office"},
        {"printer", "add", "P", "--ppd", PPDUI_FIXTURES "/ppd/model-7350.ppd"},
        {"forms", "list"},
        {"jobs", "list"},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command[0] + " " + command[1]);
        std::string out;
        EXPECT_EQ(RunHost(root(), command, &out), 1);
        EXPECT_TRUE(out.starts_with("ppdui: cannot use the machine store: ")) << out;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    }
}

// The root and the store are their user's alone, also when an existing root was
// made readable by others.
TEST_F(MachineTest, RootAndStoreAreReadableByTheirOwnerOnly) {
    namespace fs = std::filesystem;
    const auto mode = [](const fs::path& p) {
        struct stat st {};
        EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
        return st.st_mode & 0777;
    };
    fs::permissions(root(), fs::perms(0755));
    std::ofstream(root() / "machine.db").close();
    fs::permissions(root() / "machine.db", fs::perms(0644));
    std::string out;
    ASSERT_EQ(RunHost(root(), {"machine", "set", "computer", "PRINTROOM"}, &out), 0) << out;
    EXPECT_EQ(mode(root()), 0700u);
    for (const char* file : {"machine.db", "machine.changes"})
        EXPECT_EQ(mode(root() / file) & 077, 0u) << file;
    if (fs::exists(root() / "machine.db-wal")) {
        EXPECT_EQ(mode(root() / "machine.db-wal") & 077, 0u);
    }
}

}  // namespace
