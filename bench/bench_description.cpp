// Reading PPD files: this module's reader and packer against the peer PPD reader
// (libcups) on the same files in the same run, and loading a description from a
// fresh packed file against the peer parsing the PPD file and against the floor:
// reading the packed file and the PPD file whole through plain POSIX calls.
//
// usage: bench_description [FILE|DIR...]   (default: the corpus)
// Prints one JSON line per file and a summary line with each goal, the median of
// its per-file ratios, and whether it is met.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "bench_support.h"
#include "description/load_description.h"
#include "description/packed_description.h"
#include "description/reader.h"
#include "platform/machine.h"

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace description;

using bench::Median;

constexpr int kRounds = 7;
constexpr int kLoadRounds = 15;

// The works measured in alternating rounds, so that a change of the machine's load
// falls on all of them alike: the median time of each, in microseconds.
std::vector<double> AlternatingMedianMicros(int rounds,
                                            const std::vector<std::function<void()>>& works) {
    std::vector<std::vector<double>> times(works.size());
    for (int i = 0; i < rounds; ++i) {
        for (std::size_t w = 0; w < works.size(); ++w) {
            auto start = Clock::now();
            works[w]();
            times[w].push_back(
                std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        }
    }
    std::vector<double> medians;
    for (auto& t : times)
        medians.push_back(Median(std::move(t)));
    return medians;
}

// Reads a whole file the plainest way: open, size, one read, close. False when it
// cannot be read whole.
bool ReadWhole(const char* path, std::vector<char>& buffer) {
    int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0;
    if (ok) {
        buffer.resize(static_cast<std::size_t>(st.st_size));
        ok = ::read(fd, buffer.data(), buffer.size()) == static_cast<ssize_t>(buffer.size());
    }
    ::close(fd);
    return ok;
}

// One goal of the summary: the median of its per-file ratios and whether it is met.
struct Goal {
    const char* name;
    std::vector<double> ratios;
    double goal;
    bool atMost;  // the ratio must not exceed the goal (otherwise reach it)
    double median() const { return Median(ratios); }
    bool met() const { return !ratios.empty() && (atMost ? median() <= goal : median() >= goal); }
};

std::vector<fs::path> Inputs(int argc, char** argv) {
    std::vector<fs::path> roots;
    for (int i = 1; i < argc; ++i)
        roots.emplace_back(argv[i]);
    if (roots.empty()) {
        fs::path corpus(PPDUI_CORPUS);
        if (!fs::exists(corpus))
            if (const char* env = std::getenv("PPDUI_CORPUS")) corpus = env;
        roots.push_back(corpus);
    }
    std::vector<fs::path> files;
    for (const fs::path& r : roots) {
        if (fs::is_directory(r)) {
            for (const auto& e : fs::recursive_directory_iterator(r))
                if (e.is_regular_file() && e.path().extension() != ".md") files.push_back(e.path());
        } else if (fs::is_regular_file(r)) {
            files.push_back(r);
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<fs::path> files = Inputs(argc, argv);
    if (files.empty()) {
        std::fprintf(stderr, "bench_description: no PPD files to measure\n");
        return 1;
    }
    // The module writes the packed file beside the PPD file: work on copies.
    fs::path scratch = fs::temp_directory_path() / ("ppdui-bench-" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    ppdui::SetMachineRoot((scratch / "root").string());

    // The goals: the peer's parse over ours through files and from memory, the peer's
    // parse over our fresh load, and our fresh load over the floor.
    Goal throughFiles{"throughFiles", {}, 4.5, false};
    Goal fromMemory{"fromMemory", {}, 6, false};
    Goal freshLoad{"freshLoad", {}, 25, false};
    Goal freshLoadOverFloor{"freshLoadOverFloor", {}, 1.2, true};
    std::vector<char> floorBuffer;
    int measured = 0;
    int refused = 0;
    for (const fs::path& original : files) {
        fs::path copy = scratch / "BENCH.PPD";
        fs::copy_file(original, copy, fs::copy_options::overwrite_existing);
        fs::remove(scratch / "BENCH.BPD");
        std::u16string platformPath = ppdui::PlatformPathOf(copy.string());

        // The reading from bytes already in memory, without the platform's file calls.
        std::ifstream in(copy, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const std::string bytes = text.str();
        bool accepted = true;
        std::vector<double> parse = AlternatingMedianMicros(
            kRounds, {[&] {
                          PrinterDescription* read = ReadPpdFile(platformPath.c_str());
                          if (!read) {
                              accepted = false;
                              return;
                          }
                          FreeDescription(PackDescription(read));
                      },
                      [&] {
                          PrinterDescription* read =
                              ReadPpdBytes(reinterpret_cast<const unsigned char*>(bytes.data()),
                                           bytes.size(), platformPath.c_str());
                          if (read) FreeDescription(PackDescription(read));
                      },
                      [&] {
                          ppd_file_t* ppd = ppdOpenFile(copy.c_str());
                          if (ppd) ppdClose(ppd);
                      }});
        const double ours = parse[0];
        const double inMemory = parse[1];
        const double peer = parse[2];
        if (!accepted) {
            ++refused;
            std::printf("{\"file\":\"%s\",\"accepted\":false,\"peerParseMicros\":%.1f}\n",
                        original.c_str(), peer);
            continue;
        }
        // A first load writes the packed file; the measured loads find it current.
        LoadSource source = LoadSource::kRebuilt;
        FreeDescription(LoadDescription(platformPath.c_str(), &source));
        const std::string ppdFile = copy.string();
        const std::string packedFile = (scratch / "BENCH.BPD").string();
        bool floorRead = true;
        std::vector<double> loading = AlternatingMedianMicros(
            kLoadRounds, {[&] { FreeDescription(LoadDescription(platformPath.c_str(), &source)); },
                          [&] {
                              floorRead = ReadWhole(packedFile.c_str(), floorBuffer) &&
                                          ReadWhole(ppdFile.c_str(), floorBuffer) && floorRead;
                          }});
        const double load = loading[0];
        const double floor = loading[1];
        bool fresh = source == LoadSource::kPackedFile;
        ++measured;
        throughFiles.ratios.push_back(peer / ours);
        fromMemory.ratios.push_back(peer / inMemory);
        if (fresh) freshLoad.ratios.push_back(peer / load);
        if (fresh && floorRead) freshLoadOverFloor.ratios.push_back(load / floor);
        std::printf(
            "{\"file\":\"%s\",\"accepted\":true,\"parseMicros\":%.1f,\"peerParseMicros\":%.1f,"
            "\"parseSpeedup\":%.2f,\"memoryParseMicros\":%.1f,\"loadMicros\":%.1f,"
            "\"packedFileUsed\":%s,\"loadSpeedup\":%.2f,\"floorMicros\":%.1f,"
            "\"loadOverFloor\":%.2f}"
            "\n",
            original.c_str(), ours, peer, peer / ours, inMemory, load, fresh ? "true" : "false",
            peer / load, floor, load / floor);
    }
    fs::remove_all(scratch);
    std::printf(
        "{\"summary\":true,\"files\":%zu,\"measured\":%d,\"refused\":%d,"
        "\"freshLoads\":%zu",
        files.size(), measured, refused, freshLoad.ratios.size());
    bool all = true;
    for (const Goal* g : {&throughFiles, &fromMemory, &freshLoad, &freshLoadOverFloor}) {
        std::printf(",\"%s\":{\"ratio\":%.2f,\"%s\":%g,\"goalsMet\":%s}", g->name, g->median(),
                    g->atMost ? "atMost" : "atLeast", g->goal, g->met() ? "true" : "false");
        all = all && g->met();
    }
    // The machine's load while the run ends: figures taken under load compare only
    // with figures taken under a like load.
    double loads[3] = {};
    if (getloadavg(loads, 3) == 3)
        std::printf(",\"loadAverage\":[%.2f,%.2f,%.2f]", loads[0], loads[1], loads[2]);
    std::printf(",\"goalsMet\":%s}\n", all ? "true" : "false");
    return 0;
}
