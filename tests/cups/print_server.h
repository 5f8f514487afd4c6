// A print server of the test's own: the scheduler started on 127.0.0.1 at a free
// port, with its configuration, spool, cache, state and log folders in a folder of
// the test, a policy that admits 127.0.0.1 without a password, encryption with a
// certificate of its own, and the device end of its queues: a listener that receives
// what a queue sends.
#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace cups_test {

// A free TCP port on 127.0.0.1 at the moment of asking.
int FreePort();

// What one device receives: each connection's bytes, in order.
class Listener {
  public:
    Listener();
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    int port() const { return port_; }
    // The bytes of the next connection that ended; nullopt when none ended in time.
    std::optional<std::string> NextJob();

  private:
    void Serve();

    int socket_ = -1;
    int stop_[2] = {-1, -1};
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<std::string> jobs_;
    std::thread thread_;
};

class PrintServer {
  public:
    // Writes the configuration into `folder` (made if missing).
    explicit PrintServer(const std::filesystem::path& folder);
    ~PrintServer();
    PrintServer(const PrintServer&) = delete;
    PrintServer& operator=(const PrintServer&) = delete;

    // Starts the scheduler and waits until it answers; false with its log otherwise.
    bool Start(std::string& why);
    // Stops the scheduler by its process id and waits for it to end.
    void Stop();

    int port() const { return port_; }
    std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
    // ipp://127.0.0.1:PORT/printers/QUEUE
    std::string QueueUri(const std::string& queue) const;
    // Runs a client program of the server (lpadmin, cupsdisable, ...) with -h ADDRESS
    // before `args`; its exit code, with its output in `out`.
    int Client(const std::string& program, const std::vector<std::string>& args,
               std::string* out = nullptr) const;
    // A raw queue whose device is the listener at `devicePort`; with `ppd`, the queue
    // keeps that PPD file; with `policy`, its operations follow that policy. Empty when
    // it was added, else what the client said.
    std::string AddQueue(const std::string& queue, int devicePort, const std::string& ppd = {},
                         const std::string& policy = {}) const;

  private:
    std::filesystem::path folder_;
    int port_ = 0;
    pid_t pid_ = -1;
};

}  // namespace cups_test
