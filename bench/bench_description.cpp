// Reading PPD files: this module's reader and packer against the peer PPD reader
// (libcups) on the same files in the same run, and loading a description from a
// fresh packed file against the peer parsing the PPD file.
//
// usage: bench_description [FILE|DIR...]   (default: the corpus)
// Prints one JSON line per file and a summary line.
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
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "description/load_description.h"
#include "description/packed_description.h"
#include "description/reader.h"
#include "platform/machine.h"

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace description;

constexpr int kRounds = 7;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

template <typename F>
double MedianMicros(F&& work) {
    std::vector<double> times;
    for (int i = 0; i < kRounds; ++i) {
        auto start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    return Median(times);
}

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

    std::vector<double> parseRatios;
    std::vector<double> loadRatios;
    std::vector<double> memoryRatios;
    int measured = 0;
    int refused = 0;
    for (const fs::path& original : files) {
        fs::path copy = scratch / "BENCH.PPD";
        fs::copy_file(original, copy, fs::copy_options::overwrite_existing);
        fs::remove(scratch / "BENCH.BPD");
        std::u16string platformPath = ppdui::PlatformPathOf(copy.string());

        bool accepted = true;
        double ours = MedianMicros([&] {
            PrinterDescription* read = ReadPpdFile(platformPath.c_str());
            if (!read) {
                accepted = false;
                return;
            }
            FreeDescription(PackDescription(read));
        });
        // The same reading from bytes already in memory, without the platform's file calls.
        std::ifstream in(copy, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const std::string bytes = text.str();
        double inMemory = MedianMicros([&] {
            PrinterDescription* read =
                ReadPpdBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                             platformPath.c_str());
            if (read) FreeDescription(PackDescription(read));
        });
        double peer = MedianMicros([&] {
            ppd_file_t* ppd = ppdOpenFile(copy.c_str());
            if (ppd) ppdClose(ppd);
        });
        if (!accepted) {
            ++refused;
            std::printf("{\"file\":\"%s\",\"accepted\":false,\"peerParseMicros\":%.1f}\n",
                        original.c_str(), peer);
            continue;
        }
        // A first load writes the packed file; the measured loads find it current.
        LoadSource source = LoadSource::kRebuilt;
        FreeDescription(LoadDescription(platformPath.c_str(), &source));
        double load =
            MedianMicros([&] { FreeDescription(LoadDescription(platformPath.c_str(), &source)); });
        bool fresh = source == LoadSource::kPackedFile;
        ++measured;
        parseRatios.push_back(peer / ours);
        memoryRatios.push_back(peer / inMemory);
        if (fresh) loadRatios.push_back(peer / load);
        std::printf(
            "{\"file\":\"%s\",\"accepted\":true,\"parseMicros\":%.1f,\"peerParseMicros\":%.1f,"
            "\"parseSpeedup\":%.2f,\"memoryParseMicros\":%.1f,\"loadMicros\":%.1f,"
            "\"packedFileUsed\":%s,\"loadSpeedup\":%.2f}"
            "\n",
            original.c_str(), ours, peer, peer / ours, inMemory, load, fresh ? "true" : "false",
            peer / load);
    }
    fs::remove_all(scratch);
    double parse = Median(parseRatios);
    double load = Median(loadRatios);
    std::printf(
        "{\"summary\":true,\"files\":%zu,\"measured\":%d,\"refused\":%d,"
        "\"medianParseSpeedup\":%.2f,\"medianMemoryParseSpeedup\":%.2f,\"parseGoal\":3,"
        "\"medianFreshLoadSpeedup\":%.2f,"
        "\"loadGoal\":20,\"freshLoads\":%zu,\"goalsMet\":%s}\n",
        files.size(), measured, refused, parse, Median(memoryRatios), load, loadRatios.size(),
        (parse >= 3 && load >= 20) ? "true" : "false");
    return 0;
}
