// Device capabilities: the paper list with a warm description cache, the first call
// after the cache was emptied (the packed file beside the PPD present), a whole fresh
// host process answering it, and the floor: reading the PPD and packed files alone.
// The warm call is broken down by the calls it makes (the spooler's questions, the
// description, the settings and the answer), and a summary line holds its goal.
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

#include "config/forms.h"
#include "config/locale_family.h"
#include "config/printer_settings.h"
#include "config/spooler_info.h"
#include "core/shared_description.h"
#include "platform/machine.h"
#include "platform/printer_driver_ui.h"
#include "platform/spooler.h"
#include "platform/spooler_admin.h"
#include "entry/device_capabilities.h"

using namespace settings;
using namespace config;
using namespace core;
using namespace entry;

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRounds = 31;
// The warm call's goal, per call.
constexpr double kWarmGoalMicros = 20;

// The median of `rounds` timings of `batch` runs of `work`, per run.
template <typename F>
double MedianMicros(int rounds, F&& work, int batch = 1) {
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        auto start = Clock::now();
        for (int k = 0; k < batch; ++k)
            work();
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count() /
                        batch);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The machine's load over the last minute, as the kernel reports it.
double LoadAverage() {
    std::ifstream in("/proc/loadavg");
    double load = -1;
    in >> load;
    return load;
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

    const double warm = MedianMicros(kRounds * 10, ask, 10);
    Report("papers, warm cache", warm);
    // The warm call's parts, each made as the call makes it.
    Report("warm call part: spooler, driver record", MedianMicros(
                                                         kRounds * 10,
                                                         [&] {
                                                             if (!GetDriverInfo2(printer))
                                                                 std::abort();
                                                         },
                                                         10));
    Report("warm call part: spooler, printer record (print processor)",
           MedianMicros(
               kRounds * 10, [&] { (void)UsesOwnProcessor(printer); }, 10));
    Report("warm call part: spooler, forms (is there one)", MedianMicros(
                                                                kRounds * 10,
                                                                [&] {
                                                                    if (!HasPrinterForms(printer))
                                                                        std::abort();
                                                                },
                                                                10));
    Report("warm call part: description held from the cache (with its driver record)",
           MedianMicros(
               kRounds * 10,
               [&] {
                   HeldDescription held(printer, 1);
                   if (!held.get()) std::abort();
               },
               10));
    {  // held for the parts below, given back before the cache is emptied
        HeldDescription held(printer, 1);
        if (!held.get()) return 1;
        const DescriptionFacts facts = ReadDescriptionFacts(*held.get());
        Report("warm call part: description facts",
               MedianMicros(
                   kRounds * 10, [&] { (void)ReadDescriptionFacts(*held.get()); }, 10));
        DriverDevmode s{};
        Report("warm call part: settings, defaults and merge",
               MedianMicros(
                   kRounds * 10,
                   [&] {
                       BuildDefaultSettings(s, u"P", facts, UserLocaleIsMetric(), true);
                       if (!MergeSettings(s, nullptr, facts, true)) std::abort();
                   },
                   10));
        Report("warm call part: answer, paper list (with its forms question)",
               MedianMicros(
                   kRounds * 10,
                   [&] {
                       if (CapabilityFromSettings(printer, held.get(), s, DC_PAPERS, papers) <= 0)
                           std::abort();
                   },
                   10));
    }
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
    std::printf(
        "{\"summary\":true,\"measure\":\"papers, warm cache, per call\",\"median_us\":%.1f,"
        "\"goal_us\":%.0f,\"loadAverage\":%.2f,\"goalsMet\":%s}\n",
        warm, kWarmGoalMicros, LoadAverage(), warm <= kWarmGoalMicros ? "true" : "false");
    ClosePrinter(printer);
    std::error_code ec;
    fs::remove_all(root, ec);
    return 0;
}
