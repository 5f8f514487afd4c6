// Starting a command that shows no window: `ppdui caps NAME papers` against its floor,
// a small C program that opens the same store and reads the same printer and driver
// rows (store_floor), measured in alternating rounds so that a change of the
// machine's load falls on both alike. And whether commands that only read leave the
// store as it was (its database and log files byte for byte).
//
// usage: bench_start        Prints one JSON line per measurement and the summary lines.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench_support.h"

namespace {

using bench::LoadAverage;
using bench::Median;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRounds = 41;
constexpr double kGoalRatio = 2.0;

double Micros(const std::vector<std::string>& args) {
    const auto start = Clock::now();
    if (bench::RunQuietly(args) != 0) return -1;
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

}  // namespace

int main() {
    char folder[] = "/tmp/ppdui-bench-start-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    const std::string root = folder;
    const std::string host = PPDUI_HOST;
    const std::string floor = PPDUI_STORE_FLOOR;
    if (bench::RunQuietly({host, "--root", root, "machine", "set", "admin", "yes"}) != 0 ||
        bench::RunQuietly({host, "--root", root, "printer", "add", "P", "--ppd",
                           PPDUI_SOURCE_DIR "/host/demo/CV7350.PPD"}) != 0 ||
        bench::RunQuietly({host, "--root", root, "caps", "P", "papers"}) != 0) {
        std::fprintf(stderr, "bench_start: the demo printer cannot be installed\n");
        return 1;
    }
    const std::vector<std::string> caps = {host, "--root", root, "caps", "P", "papers"};
    const std::vector<std::string> show = {host, "--root", root, "machine", "show"};
    const std::vector<std::string> rows = {floor, root, "P"};
    std::vector<double> capsTimes, showTimes, floorTimes, ratios;
    for (int i = 0; i < kRounds; ++i) {
        const double c = Micros(caps), f = Micros(rows), s = Micros(show);
        if (c < 0 || f < 0 || s < 0) {
            std::fprintf(stderr, "bench_start: a program failed\n");
            return 1;
        }
        capsTimes.push_back(c);
        floorTimes.push_back(f);
        showTimes.push_back(s);
        ratios.push_back(c / f);
    }
    std::printf("{\"measure\":\"ppdui caps P papers\",\"median_us\":%.0f}\n", Median(capsTimes));
    std::printf("{\"measure\":\"ppdui machine show\",\"median_us\":%.0f}\n", Median(showTimes));
    std::printf(
        "{\"measure\":\"floor: a C program reading the printer and driver rows\","
        "\"median_us\":%.0f}\n",
        Median(floorTimes));
    const double ratio = Median(ratios);
    std::printf(
        "{\"summary\":true,\"goal\":\"a command that shows no window starts like a small "
        "program\",\"ratio\":%.2f,\"goal_ratio\":%.1f,\"loadAverage\":%.2f,"
        "\"goalsMet\":%s}\n",
        ratio, kGoalRatio, LoadAverage(), ratio <= kGoalRatio ? "true" : "false");

    // The first context of a printer brings its forms into the store; later ones read.
    if (bench::RunQuietly({host, "--root", root, "settings", "P"}) != 0) return 1;
    auto bytes = [&](const char* name) {
        std::ifstream in(fs::path(root) / name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const std::string database = bytes("machine.db"), log = bytes("machine.db-wal");
    bool unchanged = true;
    for (const std::vector<std::string>& command : {std::vector<std::string>{"caps", "P", "papers"},
                                                    {"printer", "list"},
                                                    {"settings", "P"}}) {
        std::vector<std::string> args = {host, "--root", root};
        args.insert(args.end(), command.begin(), command.end());
        if (bench::RunQuietly(args) != 0) unchanged = false;
        unchanged = unchanged && bytes("machine.db") == database && bytes("machine.db-wal") == log;
    }
    std::printf(
        "{\"summary\":true,\"goal\":\"a command that only reads writes nothing to the "
        "store\",\"commands\":\"caps, printer list, settings\",\"goalsMet\":%s}\n",
        unchanged ? "true" : "false");
    std::error_code ec;
    fs::remove_all(root, ec);
    return 0;
}
