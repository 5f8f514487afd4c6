// Device capabilities: the paper list with a warm description cache, the first call
// after the cache was emptied (the packed file beside the PPD present), a whole fresh
// host process answering it, and the floor: reading the PPD and packed files alone.
//
// usage: bench_capabilities        Prints one JSON line per measurement.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/shared_description.h"
#include "platform/machine.h"
#include "platform/printer_driver_ui.h"
#include "platform/spooler.h"
#include "platform/spooler_admin.h"
#include "entry/device_capabilities.h"

using namespace settings;
using namespace core;
using namespace entry;

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRounds = 31;

template <typename F>
double MedianMicros(int rounds, F&& work) {
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        auto start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Runs the host against the root and waits for it; its output is discarded.
int Host(const std::string& root, std::vector<std::string> args) {
    args.insert(args.begin(), {PPDUI_HOST, "--root", root});
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, PPDUI_HOST, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (rc != 0 || waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::size_t ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes.size();
}

void Report(const char* what, double micros) {
    std::printf("{\"measure\":\"%s\",\"median_us\":%.1f}\n", what, micros);
}

}  // namespace

int main() {
    char folder[] = "/tmp/ppdui-bench-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    const std::string root = folder;
    if (Host(root, {"machine", "set", "admin", "yes"}) != 0 ||
        Host(root, {"printer", "add", "P", "--ppd", PPDUI_SOURCE_DIR "/host/demo/CV7350.PPD"}) !=
            0) {
        std::fprintf(stderr, "bench_capabilities: the demo printer cannot be installed\n");
        return 1;
    }
    ppdui::SetMachineRoot(root);
    HANDLE printer = nullptr;
    if (!OpenPrinterW(u"P", &printer, nullptr)) return 1;
    WORD papers[64];
    auto ask = [&] {
        if (DeviceCapabilitiesOf(printer, u"P", DC_PAPERS, papers, nullptr) <= 0) std::abort();
    };
    ask();  // writes the packed file beside the PPD

    Report("papers, warm cache", MedianMicros(kRounds * 10, ask));
    Report("papers, first call after the cache was emptied", MedianMicros(kRounds, [&] {
               ClearDescriptionCache();
               ask();
           }));
    Report("papers, fresh host process (ppdui caps)", MedianMicros(kRounds / 3, [&] {
               Host(root, {"caps", "P", "papers"});
           }));
    Report("host process doing nothing (ppdui machine show)", MedianMicros(kRounds / 3, [&] {
               Host(root, {"machine", "show"});
           }));
    const fs::path dir = ppdui::HostPathOf(u"C:\\WINDOWS\\System32\\spool\\drivers\\x64\\3");
    Report("floor: reading the PPD and packed files", MedianMicros(kRounds, [&] {
               if (ReadWhole(dir / "CV7350.PPD") + ReadWhole(dir / "CV7350.BPD") == 0) std::abort();
           }));
    ClosePrinter(printer);
    std::error_code ec;
    fs::remove_all(root, ec);
    return 0;
}
