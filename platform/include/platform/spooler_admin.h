// Helpers of this platform for the host and the tests: the spooler's finished jobs
// and a few machine-wide lists. The module never calls them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ppdui {

struct JobRecord {
    std::uint32_t id = 0;
    std::string printer;
    std::string document;
    std::string datatype;
    std::string outputFile;  // platform path, empty when none was given
    // "spooling" while its document is open, then "complete"; a job of a printer on a
    // server queue is then "sent" once the server took it, or "waiting" (see `error`).
    std::string status;
    std::uint64_t size = 0;         // bytes written
    std::string file;               // host path of the file that holds the job's bytes
    std::string queue;              // the server queue it was handed to, empty when none
    std::uint32_t serverJobId = 0;  // its id at the server, 0 when the server has none
    std::string serverState;        // the server's job state, empty when not known
    std::string error;              // why the job waits, empty when it does not
};

// Every job kept by the spooler, oldest first.
std::vector<JobRecord> ListJobs();
std::optional<JobRecord> FindJob(std::uint32_t id);

// A queue of a print server, as a printer's port names it:
// ipp://HOST[:PORT]/printers/QUEUE, or ipps:// for an encrypted connection.
struct ServerQueue {
    bool encrypted = false;
    std::string host;  // a host name or IPv4 address, or an IPv6 address without brackets
    int port = 631;
    std::string queue;
    std::string Uri() const;       // the port name, as the spooler keeps it
    std::string Resource() const;  // "/printers/QUEUE"
};

// Whether the port names a server queue (ipp:// or ipps://) rather than a local port.
bool IsServerQueuePort(std::string_view port);
// The queue the port names; nullopt with the reason in `why` when it is not a
// well-formed queue address (only an address: host, port number and queue name).
std::optional<ServerQueue> ParseServerQueue(std::string_view port, std::string& why);

// Hands a kept job to its printer's server queue again; false with the error in words
// (also kept with the job).
bool ResendJob(std::uint32_t id, std::string& error);
// Asks the servers for the states of the handed-over jobs that have not ended and
// keeps what they answer; a server that cannot be reached leaves the states known.
void RefreshServerStates(std::vector<JobRecord>& jobs);
// Fetches the queue's PPD file into `path`; false with the error in words.
bool FetchQueuePpd(const ServerQueue& queue, const std::string& path, std::string& error);

// Host path of a platform path of this machine (the driver directory's files, say).
std::string HostPathOf(const std::u16string& platformPath);

}  // namespace ppdui
