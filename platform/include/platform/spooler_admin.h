// Helpers of this platform for the host and the tests: the spooler's finished jobs
// and a few machine-wide lists. The module never calls them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ppdui {

struct JobRecord {
    std::uint32_t id = 0;
    std::string printer;
    std::string document;
    std::string datatype;
    std::string outputFile;  // platform path, empty when none was given
    std::string status;      // "spooling" while its document is open, then "complete"
    std::uint64_t size = 0;  // bytes written
    std::string file;        // host path of the file that holds the job's bytes
};

// Every job kept by the spooler, oldest first.
std::vector<JobRecord> ListJobs();
std::optional<JobRecord> FindJob(std::uint32_t id);

// Host path of a platform path of this machine (the driver directory's files, say).
std::string HostPathOf(const std::u16string& platformPath);

}  // namespace ppdui
