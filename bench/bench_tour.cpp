// The time from a click to a settled screen on a real display, next to the time of
// the same step headless. The display figure is the median over the steps of the
// display tour (tests/display/tour.h): from the event the clicked control acts on
// (the press for tabs and lists, the release for buttons) until the X server's
// framebuffer, grabbed again and again (each grab a round trip to the server), equals
// the headless full repaint of that step's state. The headless figure is the whole tour's script
// run headless less the same run without the steps, per step (both medians of runs).
//
// A step whose page shows something on a timer (an Advanced icon's hover label, some
// 300 ms after the click) settles only then: the headless picture is taken 400 ms
// after each step.
//
// usage: bench_tour         Prints one JSON line per step, one per measurement and a
//                           summary line.
// The test library's header comes before the X headers, whose macro None would
// replace one of its names.
#include "temp_root.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "tour.h"
#include "x_server.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRounds = 5;

double HostMillis(const std::string& root, const std::string& script) {
    const auto start = Clock::now();
    if (bench::Host(root, {"sheet", "Demo", "--script", script}) != 0) return -1;
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main() {
    char folder[] = "/tmp/ppdui-bench-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    const std::string root = folder;
    if (bench::Host(root, {"machine", "set", "admin", "yes"}) != 0 ||
        bench::Host(root, {"printer", "add", "Demo", "--ppd",
                           PPDUI_SOURCE_DIR "/host/demo/CV7350.PPD"}) != 0) {
        std::fprintf(stderr, "bench_tour: the demo printer cannot be installed\n");
        return 1;
    }
    display_tests::XServer server;
    if (!server.Start()) {
        std::fprintf(stderr, "bench_tour: %s\n", server.output().c_str());
        return 1;
    }
    const display_tests::TourResult tour = display_tests::RunTour(server, root);
    if (!tour.failure.empty()) {
        std::fprintf(stderr, "bench_tour: %s\n", tour.failure.c_str());
        return 1;
    }
    std::vector<double> settle;
    for (const auto& t : tour.timings) {
        settle.push_back(t.settleMs);
        std::printf("{\"step\":\"%s\",\"settle_ms\":%.1f}\n", t.step.c_str(), t.settleMs);
    }

    // The headless steps alone: the same lines without the tour's dumps and pictures.
    const std::string steps = root + "/steps.ui", bare = root + "/bare.ui";
    {
        std::ofstream out(steps);
        for (const auto& step : display_tests::TourSteps())
            for (const std::string& line : display_tests::HeadlessLines(step))
                out << line << "\n";
        std::ofstream(bare) << "# the sheet alone\n";
    }
    std::vector<double> withSteps, without;
    for (int i = 0; i < kRounds; ++i) {
        withSteps.push_back(HostMillis(root, steps));
        without.push_back(HostMillis(root, bare));
    }
    const double clicks = static_cast<double>(display_tests::TourSteps().size() - 1);
    const double headless = (bench::Median(withSteps) - bench::Median(without)) / clicks;
    const double display = bench::Median(settle);
    std::printf(
        "{\"measure\":\"click to settled screen on the display (median over the "
        "tour)\",\"median_ms\":%.1f,\"steps\":%zu}\n",
        display, settle.size());
    std::printf(
        "{\"measure\":\"the same step headless (tour less the bare sheet, per "
        "step)\",\"mean_ms\":%.1f}\n",
        headless);
    std::printf(
        "{\"summary\":true,\"goal\":\"click to settled screen\",\"display_ms\":%.1f,"
        "\"headless_ms\":%.1f,\"loadAverage\":%.2f}\n",
        display, headless, bench::LoadAverage());
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    return 0;
}
