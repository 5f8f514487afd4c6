// Four processes write 500 printer data values each into one printer at the same
// time; every value must afterwards be readable and complete.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "spooler_fixture.h"

extern char** environ;

namespace spooler_test {
namespace {

constexpr int kWorkers = 4;
constexpr int kValuesEach = 500;
constexpr char kWorkerVariable[] = "PPDUI_SPOOLER_WORKER";

std::u16string ValueName(int worker, int i) {
    std::string n = "W" + std::to_string(worker) + "-" + std::to_string(i);
    return std::u16string(n.begin(), n.end());
}

// The bytes a worker writes for its value i: long enough that a torn write shows.
std::vector<BYTE> Payload(int worker, int i) {
    std::vector<BYTE> bytes(256 + i % 64);
    for (std::size_t k = 0; k < bytes.size(); ++k)
        bytes[k] = static_cast<BYTE>(worker * 31 + i * 7 + k);
    return bytes;
}

// The worker's side: run before the tests when the variable names a worker.
int RunWorker(int worker) {
    PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ACCESS_USE};
    HANDLE h = nullptr;
    if (!OpenPrinterW(u"Office", &h, &defaults)) return 10;
    for (int i = 0; i < kValuesEach; ++i) {
        auto bytes = Payload(worker, i);
        if (SetPrinterDataW(h, ValueName(worker, i).c_str(), REG_BINARY, bytes.data(),
                            static_cast<DWORD>(bytes.size())) != ERROR_SUCCESS)
            return 11;
        // Every worker also overwrites one shared value.
        if (SetPrinterDataW(h, u"Shared", REG_BINARY, bytes.data(),
                            static_cast<DWORD>(bytes.size())) != ERROR_SUCCESS)
            return 12;
    }
    ClosePrinter(h);
    return 0;
}

[[maybe_unused]] const bool kWorkerRan = [] {
    if (const char* w = std::getenv(kWorkerVariable)) std::_Exit(RunWorker(std::atoi(w)));
    return false;
}();

TEST_F(SpoolerTest, FourProcessesWritingAtOnceLoseNothing) {
    std::vector<pid_t> pids;
    for (int w = 0; w < kWorkers; ++w) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            std::string s = *e;
            if (!s.starts_with("PPDUI_ROOT=") && !s.starts_with(kWorkerVariable)) env.push_back(s);
        }
        env.push_back("PPDUI_ROOT=" + root().string());
        env.push_back(std::string(kWorkerVariable) + "=" + std::to_string(w));
        std::vector<char*> envp;
        for (auto& s : env)
            envp.push_back(s.data());
        envp.push_back(nullptr);
        std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        char* argv[] = {self.data(), nullptr};
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, envp.data()), 0);
        pids.push_back(pid);
    }
    for (pid_t pid : pids) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    Handle p(Open(u"Office"));
    for (int w = 0; w < kWorkers; ++w) {
        for (int i = 0; i < kValuesEach; ++i) {
            auto expected = Payload(w, i);
            std::vector<BYTE> got(400);
            DWORD type = 0, needed = 0;
            ASSERT_EQ(GetPrinterDataW(p.h, ValueName(w, i).c_str(), &type, got.data(),
                                      static_cast<DWORD>(got.size()), &needed),
                      ERROR_SUCCESS)
                << w << "/" << i;
            got.resize(needed);
            ASSERT_EQ(type, REG_BINARY);
            ASSERT_EQ(got, expected) << w << "/" << i;
        }
    }
    // The shared value is one worker's last write, whole.
    std::vector<BYTE> shared(400);
    DWORD type = 0, needed = 0;
    ASSERT_EQ(GetPrinterDataW(p.h, u"Shared", &type, shared.data(), 400, &needed), ERROR_SUCCESS);
    shared.resize(needed);
    bool matches = false;
    for (int w = 0; w < kWorkers; ++w)
        matches = matches || shared == Payload(w, kValuesEach - 1);
    EXPECT_TRUE(matches);
}

}  // namespace
}  // namespace spooler_test
