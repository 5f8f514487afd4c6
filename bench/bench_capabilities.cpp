// Device capabilities: the paper list with a warm description cache, the first call
// after the cache was emptied (the packed file beside the PPD present), a whole fresh
// host process answering it, and the floor: reading the PPD and packed files alone.
// The warm call is broken down by the calls it makes (the spooler's questions, the
// description, the settings and the answer). Then the warm call on every accepted
// file of the corpus (median, p90 and maximum) and on a generated file with 384
// installable features and 100,000 constraints; the summary line holds the goals.
//
// usage: bench_capabilities        Prints one JSON line per measurement.
//        bench_capabilities --write-generated FILE [INSTALLABLES CONSTRAINTS]
//                                  Writes the generated PPD file and exits.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "bench_support.h"
#include "config/forms.h"
#include "config/locale_family.h"
#include "config/printer_settings.h"
#include "config/spooler_info.h"
#include "core/shared_description.h"
#include "description/reader.h"
#include "entry/device_capabilities.h"
#include "generated_ppd.h"
#include "platform/machine.h"
#include "platform/printer_driver_ui.h"
#include "platform/spooler.h"
#include "platform/spooler_admin.h"

using namespace settings;
using namespace config;
using namespace core;
using namespace entry;

namespace {

using bench::Host;
using bench::LoadAverage;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRounds = 31;
// The warm call's goals, per call: the demo file, the slowest accepted corpus file and
// the generated file.
constexpr double kWarmGoalMicros = 10;
constexpr double kCorpusGoalMicros = 10;
constexpr double kGeneratedGoalMicros = 50;
constexpr int kGeneratedInstallables = 384;
constexpr int kGeneratedConstraints = 100000;
// Two printers asked by two threads at once keep this share of one thread's rate.
constexpr double kConcurrentGoalShare = 0.8;
constexpr int kConcurrentCalls = 200000;
constexpr int kConcurrentRounds = 7;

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

std::size_t ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes.size();
}

void Report(const char* what, double micros) {
    std::printf("{\"measure\":\"%s\",\"median_us\":%.1f}\n", what, micros);
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Generated(int installables, int constraints) {
    return bench::GeneratedPpd(ReadText(PPDUI_SOURCE_DIR "/host/demo/CV7350.PPD"), installables,
                               constraints);
}

// The warm paper-list call of a printer installed from `ppd` (named `name`), per
// call; negative when the file is not accepted. The first call is timed too.
double WarmPapersMicros(const std::string& root, const std::string& name, const std::string& ppd,
                        double* first = nullptr) {
    if (Host(root, {"printer", "add", name, "--ppd", ppd}) != 0) return -1;
    std::u16string wide(name.begin(), name.end());
    HANDLE printer = nullptr;
    if (!OpenPrinterW(wide.data(), &printer, nullptr)) return -1;
    static WORD papers[4096];
    auto ask = [&] {
        return DeviceCapabilitiesOf(printer, wide.c_str(), DC_PAPERS, papers, nullptr);
    };
    const auto start = Clock::now();
    const bool answered = ask() > 0;
    if (first) *first = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    double warm = -1;
    if (answered) warm = MedianMicros(9, ask, 20);
    ClosePrinter(printer);
    return warm;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == "--write-generated") {
        const int installables = argc >= 5 ? std::atoi(argv[3]) : kGeneratedInstallables;
        const int constraints = argc >= 5 ? std::atoi(argv[4]) : kGeneratedConstraints;
        std::ofstream(argv[2], std::ios::binary) << Generated(installables, constraints);
        return 0;
    }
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
        const DescriptionFacts facts = *DescriptionFactsOf(*held.get());
        Report("warm call part: description facts (kept with the description)",
               MedianMicros(
                   kRounds * 10, [&] { (void)DescriptionFactsOf(*held.get()); }, 10));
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
    // Two printers of different descriptions, each asked by its own thread: each
    // thread's rate against one thread asking one printer. The second printer's model
    // has a name of its own, so that it gets a driver (and a PPD file) of its own: a
    // printer added with the same model name shares the first one's driver, and with
    // it one description whose use count both threads would change.
    const fs::path secondPpd = fs::path(root) / "second-model.ppd";
    {
        std::string text = ReadText(PPDUI_SOURCE_DIR "/host/demo/CV7350.PPD");
        const std::string model = "*ModelName: \"Corvale PL-7350\"";
        const std::size_t at = text.find(model);
        if (at == std::string::npos) return 1;
        text.replace(at, model.size(), "*ModelName: \"Corvale PL-7350 Second\"");
        std::ofstream(secondPpd, std::ios::binary) << text;
    }
    if (Host(root, {"printer", "add", "Q", "--ppd", secondPpd.string()}) != 0) return 1;
    HANDLE second = nullptr;
    if (!OpenPrinterW(u"Q", &second, nullptr)) return 1;
    // Each printer's rate is set against its own rate alone. The two threads start together once
    // both have been running for a while, so that the scheduler has placed them apart and a new
    // thread's start on its parent's processor does not fall into the measure.
    auto rate = [](HANDLE p, const WCHAR* name) {
        WORD list[64];
        const auto start = Clock::now();
        for (int i = 0; i < kConcurrentCalls; ++i)
            if (DeviceCapabilitiesOf(p, name, DC_PAPERS, list, nullptr) <= 0) std::abort();
        return kConcurrentCalls / std::chrono::duration<double>(Clock::now() - start).count();
    };
    std::vector<double> shares;
    double alone = 0, together = 0;
    for (int round = 0; round < kConcurrentRounds; ++round) {
        const double oneP = rate(printer, u"P");
        // The second printer is asked by a thread of its own, alone as together, as a
        // process whose threads each work for their own printer does.
        double oneQ = 0;
        std::thread([&] { oneQ = rate(second, u"Q"); }).join();
        double a = 0, b = 0;
        std::atomic<int> ready{0};
        auto measureTogether = [&](HANDLE p, const WCHAR* name, double& out) {
            ready.fetch_add(1);
            while (ready.load() < 2) {
            }
            const auto settled = Clock::now() + std::chrono::milliseconds(50);
            while (Clock::now() < settled) {
            }
            out = rate(p, name);
        };
        std::thread other([&] { measureTogether(second, u"Q", b); });
        measureTogether(printer, u"P", a);
        other.join();
        shares.push_back(std::min(a / oneP, b / oneQ));
        alone += (oneP + oneQ) / 2 / kConcurrentRounds;
        together += (a + b) / 2 / kConcurrentRounds;
    }
    std::sort(shares.begin(), shares.end());
    const double share = shares[shares.size() / 2];
    std::printf(
        "{\"measure\":\"papers, two printers by two threads\",\"one_thread_calls_per_s\":%.0f,"
        "\"each_of_two_calls_per_s\":%.0f,\"share\":%.2f}\n",
        alone, together, share);
    ClosePrinter(second);
    ClosePrinter(printer);

    // Every accepted corpus file, each measured right after it is installed.
    std::vector<double> corpus;
    std::string slowest;
    double slowestMicros = 0;
    int refused = 0;
    std::vector<fs::path> files;
    std::error_code walk;
    for (const auto& entry : fs::recursive_directory_iterator(PPDUI_CORPUS, walk)) {
        std::string ext = entry.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
        if (entry.is_regular_file() && ext == ".ppd") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (std::size_t i = 0; i < files.size(); ++i) {
        const double micros = WarmPapersMicros(root, "C" + std::to_string(i), files[i].string());
        if (micros < 0) {
            ++refused;
            continue;
        }
        corpus.push_back(micros);
        if (micros > slowestMicros) {
            slowestMicros = micros;
            slowest = files[i].filename().string();
        }
    }
    const double corpusMax = corpus.empty() ? 0 : slowestMicros;
    std::printf(
        "{\"measure\":\"papers, warm cache, corpus\",\"files\":%zu,\"refused\":%d,"
        "\"median_us\":%.1f,\"p90_us\":%.1f,\"max_us\":%.1f,\"slowest\":\"%s\"}\n",
        corpus.size(), refused, Percentile(corpus, 0.5), Percentile(corpus, 0.9), corpusMax,
        slowest.c_str());

    // The generated file; the reader refuses more installable features than a
    // conflict code can name and more constraints than the table's count holds, so
    // the most it takes is measured as well.
    double generated = -1;
    const std::pair<int, int> sizes[] = {
        {kGeneratedInstallables, kGeneratedConstraints},
        {static_cast<int>(description::kMaxInstallableFeatures) - 4,  // and its own features
         static_cast<int>(description::kMaxTableEntries) - 1000}};    // room for the demo's own
    for (const auto& [installables, constraints] : sizes) {
        const std::string name = "G" + std::to_string(installables);
        const fs::path file = fs::path(root) / (name + ".ppd");
        std::ofstream(file, std::ios::binary) << Generated(installables, constraints);
        double first = 0;
        const double micros = WarmPapersMicros(root, name, file.string(), &first);
        std::printf(
            "{\"measure\":\"papers, warm cache, generated file\",\"installables\":%d,"
            "\"constraints\":%d,\"accepted\":%s,\"median_us\":%.1f,\"first_call_us\":%.0f}\n",
            installables, constraints, micros >= 0 ? "true" : "false", micros, first);
        if (micros >= 0) {
            generated = micros;
            break;
        }
    }

    const bool demoMet = warm <= kWarmGoalMicros;
    const bool corpusMet = !corpus.empty() && corpusMax <= kCorpusGoalMicros;
    const bool generatedMet = generated >= 0 && generated <= kGeneratedGoalMicros;
    const bool concurrentMet = share >= kConcurrentGoalShare;
    std::printf(
        "{\"summary\":true,\"goal\":\"warm capability call\",\"demo_us\":%.1f,"
        "\"demo_goal_us\":%.0f,\"corpus_max_us\":%.1f,\"corpus_goal_us\":%.0f,"
        "\"generated_us\":%.1f,\"generated_goal_us\":%.0f,\"loadAverage\":%.2f,"
        "\"goalsMet\":%s}\n",
        warm, kWarmGoalMicros, corpusMax, kCorpusGoalMicros, generated, kGeneratedGoalMicros,
        LoadAverage(), demoMet && corpusMet && generatedMet ? "true" : "false");
    std::printf(
        "{\"summary\":true,\"goal\":\"two printers asked by two threads\",\"share\":%.2f,"
        "\"goal_share\":%.2f,\"loadAverage\":%.2f,\"goalsMet\":%s}\n",
        share, kConcurrentGoalShare, LoadAverage(), concurrentMet ? "true" : "false");
    std::error_code ec;
    fs::remove_all(root, ec);
    return 0;
}
