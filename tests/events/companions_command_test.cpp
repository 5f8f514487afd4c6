// Installing over files that running processes use, and ppdui companions: the
// programs running from a root's files, listed and ended.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <functional>

#include <nlohmann/json.hpp>

#include "config/profile_text.h"
#include "model_printer.h"
#include "platform/atoms.h"
#include "platform/process.h"
#include "platform/text.h"
#include "wait_until.h"

namespace {

using testing_support::RunHost;

class CompanionsCommandTest : public events_test::InstalledPrinterTest {
  protected:
    void TearDown() override {
        std::string out;
        RunHost(root(), {"companions", "stop", "--all"}, &out);
        InstalledPrinterTest::TearDown();
    }
    std::filesystem::path DriverFile(const char* name) const {
        return root() / "drive_c/WINDOWS/System32/spool/drivers/x64/3" / name;
    }
    static ino_t Inode(const std::filesystem::path& file) {
        struct stat st {};
        return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
    }
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static bool WaitFor(const std::function<bool()>& condition) {
        return testing_support::WaitUntil(condition);
    }
    static void Start(const char16_t* command) {
        WinExec(ppdui::ToUtf8(config::DriverSubfolderFile(command)).c_str(), SW_SHOW);
    }
    nlohmann::json Running() {
        std::string out;
        EXPECT_EQ(RunHost(root(), {"companions", "--json"}, &out), 0) << out;
        return nlohmann::json::parse(out, nullptr, false);
    }
};

TEST_F(CompanionsCommandTest, InstallsReplaceFilesInUseAndSkipSameOnes) {
    const std::filesystem::path module = DriverFile("PPDUI.DLL");
    const std::filesystem::path resources = DriverFile("KVLKP00B.DLL");
    const ino_t moduleInode = Inode(module);
    const std::string built = Read(resources);
    ASSERT_NE(moduleInode, 0u);
    // A process holding the old resource module keeps reading its old bytes.
    { std::ofstream(resources, std::ios::binary | std::ios::trunc) << "an older resource module"; }
    std::ifstream holder(resources, std::ios::binary);
    const ino_t oldInode = Inode(resources);

    std::string out;
    ASSERT_EQ(RunHost(root(),
                      {"printer", "add", "Second", "--ppd",
                       std::string(PPDUI_FIXTURES) + "/ppd/model-7350.ppd"},
                      &out),
              0)
        << out;
    EXPECT_EQ(Inode(module), moduleInode) << "an identical file is not written again";
    EXPECT_NE(Inode(resources), oldInode) << "a changed file is renamed over the old one";
    EXPECT_EQ(Read(resources), built);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(holder), {}), "an older resource module");
    for (const auto& entry : std::filesystem::directory_iterator(module.parent_path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
}

TEST_F(CompanionsCommandTest, RunningCompanionsAreListedAndStopped) {
    std::string out;
    EXPECT_EQ(Running(), nlohmann::json::array());
    // Printing switches the status monitor on: a companion runs from the root.
    ASSERT_EQ(RunHost(root(), {"print", events_test::kPrinterName}, &out), 0) << out;
    nlohmann::json running = Running();
    ASSERT_EQ(running.size(), 1u) << running.dump();
    EXPECT_EQ(running[0]["program"], "zazozedi.exe");
    EXPECT_NE(running[0]["commandLine"].get<std::string>().find("on USB001"), std::string::npos);

    // Installing while it runs replaces its file under it.
    ASSERT_EQ(RunHost(root(),
                      {"printer", "add", "Second", "--ppd",
                       std::string(PPDUI_FIXTURES) + "/ppd/model-7350.ppd"},
                      &out),
              0)
        << out;

    EXPECT_EQ(RunHost(root(), {"companions", "stop", "NOTHING.EXE"}, &out), 1);
    EXPECT_EQ(RunHost(root(), {"companions", "stop"}, &out), 2);
    EXPECT_EQ(RunHost(root(), {"companions", "stop", "ZAZOZEDI", "--json"}, &out), 0) << out;
    EXPECT_EQ(nlohmann::json::parse(out)["stopped"].size(), 1u);
    EXPECT_EQ(Running(), nlohmann::json::array());
    EXPECT_EQ(GlobalFindAtomW(u"ZaZozEdiAtom"), 0);
}

TEST_F(CompanionsCommandTest, StoppedSingleInstanceCompanionsCanStartAgain) {
    // Each program marks its running instance by an atom; one ended from the host
    // must not leave it behind, or every later start only notifies the "running" one.
    struct Case {
        const char16_t* start;
        const char* program;
        const char16_t* running;
    } cases[] = {
        {u"KVQV5000.EXE 1", "KVQV5000", u"KVQV5000 running"},
        {u"ROZIZADO.EXE 1", "ROZIZADO", u"ROZIZADO running"},
    };
    for (const Case& c : cases) {
        const std::filesystem::path log =
            root() / "drive_c/WINDOWS" / (std::string(c.program) + ".log");
        for (int round = 0; round < 2; ++round) {
            Start(c.start);
            ASSERT_TRUE(WaitFor([&] {
                return Running().size() == 1 && GlobalFindAtomW(c.running);
            })) << c.program
                << " round " << round << ": " << Read(log);
            std::string out;
            ASSERT_EQ(RunHost(root(), {"companions", "stop", c.program}, &out), 0) << out;
            EXPECT_EQ(GlobalFindAtomW(c.running), 0) << c.program;
        }
        const std::string record = Read(log);
        EXPECT_EQ(record.find("notify"), std::string::npos) << record;
        EXPECT_NE(record.find("start\n"), record.rfind("start\n")) << record;
    }
}

}  // namespace
