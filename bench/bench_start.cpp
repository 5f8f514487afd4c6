// Starting a command that shows no window: `ppdui caps NAME papers` against its floor,
// a small C program that opens the same store and reads the same printer and driver
// rows (store_floor), measured in alternating rounds so that a change of the
// machine's load falls on both alike; and the shared objects each process maps.
//
// usage: bench_start        Prints one JSON line per measurement and a summary line.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRounds = 41;
constexpr double kGoalRatio = 2.0;

// Runs the program and waits for it, its output discarded; the exit code or -1.
int Run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (rc != 0 || waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

double Micros(const std::vector<std::string>& args) {
    const auto start = Clock::now();
    if (Run(args) != 0) return -1;
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double LoadAverage() {
    std::ifstream in("/proc/loadavg");
    double load = -1;
    in >> load;
    return load;
}

}  // namespace

int main() {
    char folder[] = "/tmp/ppdui-bench-start-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    const std::string root = folder;
    const std::string host = PPDUI_HOST;
    const std::string floor = PPDUI_STORE_FLOOR;
    if (Run({host, "--root", root, "machine", "set", "admin", "yes"}) != 0 ||
        Run({host, "--root", root, "printer", "add", "P", "--ppd",
             PPDUI_SOURCE_DIR "/host/demo/CV7350.PPD"}) != 0 ||
        Run({host, "--root", root, "caps", "P", "papers"}) != 0) {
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
    std::error_code ec;
    fs::remove_all(root, ec);
    return 0;
}
