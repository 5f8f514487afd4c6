/*
 * Runs a private CUPS scheduler for tests and plays the printing device behind its queues.
 * Constructing a PrintServer only lays out folders and writes two configuration files; Start then
 * spawns the scheduler on them and polls its port, after which Client and AddQueue drive it
 * through command-line tools. A queue's device address leads to a Listener, whose thread reads a
 * connection to its end and puts the bytes on a mutex-guarded deque that NextJob takes from in
 * order. The port is chosen once, in the constructor, so a server stopped and started again keeps
 * its address.
 */
#include "print_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "temp_root.h"
#include "wait_until.h"

extern char** environ;

namespace cups_test {
namespace {

namespace fs = std::filesystem;

constexpr char kScheduler[] = "/usr/sbin/cupsd";

// Port 0 lets bind pick a free port, which FreePort and Listener then read back with getsockname.
sockaddr_in Loopback(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// A completed connect is enough: nothing is sent, so it shows only that something listens on the
// port.
bool Answers(int port) {
    int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a = Loopback(port);
    bool ok = s >= 0 && connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    if (s >= 0) close(s);
    return ok;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// The socket is closed before returning so that the scheduler can bind the port itself; 0 means a
// call failed.
int FreePort() {
    int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a = Loopback(0);
    socklen_t size = sizeof a;
    int port = 0;
    if (s >= 0 && bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&a), &size) == 0)
        port = ntohs(a.sin_port);
    if (s >= 0) close(s);
    return port;
}

Listener::Listener() {
    socket_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a = Loopback(0);
    socklen_t size = sizeof a;
    if (socket_ < 0 || bind(socket_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        listen(socket_, 8) != 0 ||
        getsockname(socket_, reinterpret_cast<sockaddr*>(&a), &size) != 0 ||
        pipe2(stop_, O_CLOEXEC) != 0)
        return;
    // The thread starts last, once the socket and the pipe it polls exist. After an early return
    // port_ stays 0 and there is no thread to join.
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

// One byte in the pipe wakes whichever poll Serve is in. The join comes before the closes because
// the thread still uses these descriptors until then.
Listener::~Listener() {
    if (thread_.joinable()) {
        const char stop = 1;
        if (write(stop_[1], &stop, 1) != 1) {
        }
        thread_.join();
    }
    for (int fd : {socket_, stop_[0], stop_[1]})
        if (fd >= 0) close(fd);
}

// Connections are taken one at a time, so the bytes of two jobs never mix; others wait in the
// listen backlog.
void Listener::Serve() {
    for (;;) {
        pollfd fds[2] = {{socket_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) return;
        if (fds[1].revents) return;
        if (!(fds[0].revents & POLLIN)) continue;
        int c = accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
        if (c < 0) continue;
        std::string bytes;
        char buffer[8192];
        for (;;) {
            // The pipe is polled here too, so a sender that stays connected but silent cannot hold
            // up the destructor. Bytes of a connection cut off this way are dropped.
            pollfd both[2] = {{c, POLLIN, 0}, {stop_[0], POLLIN, 0}};
            if (poll(both, 2, -1) < 0 || both[1].revents) {
                close(c);
                return;
            }
            ssize_t n = read(c, buffer, sizeof buffer);
            // End of stream and a read error both end the job with what has arrived; a connection
            // that sent nothing still counts as an empty job.
            if (n <= 0) break;
            bytes.append(buffer, static_cast<std::size_t>(n));
        }
        close(c);
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(bytes));
        arrived_.notify_all();
    }
}

std::optional<std::string> Listener::NextJob() {
    std::unique_lock lock(mutex_);
    // The predicate covers a job queued before this call as well as spurious wakeups.
    if (!arrived_.wait_for(lock, testing_support::kPatience, [&] { return !jobs_.empty(); }))
        return std::nullopt;
    std::string job = std::move(jobs_.front());
    jobs_.pop_front();
    return job;
}

PrintServer::PrintServer(const fs::path& folder) : folder_(folder) {
    // bin/backend is a real folder, unlike the links made below, so that it holds the test's
    // backend and not the installed ones.
    for (const char* sub : {"etc", "spool/tmp", "cache", "state", "log", "ssl", "bin/backend"})
        fs::create_directories(folder_ / sub);
    // The scheduler's programs, with this test's own backend for socket:// devices.
    // Only its owner may run it: the scheduler runs such a backend as its own user.
    for (const char* sub : {"daemon", "notifier", "filter", "cgi-bin", "monitor"}) {
        std::error_code ec;
        if (fs::exists(fs::path("/usr/lib/cups") / sub))
            fs::create_directory_symlink(fs::path("/usr/lib/cups") / sub, folder_ / "bin" / sub,
                                         ec);
    }
    const fs::path backend = folder_ / "bin/backend/socket";
    // copy_file throws when the target exists, so each PrintServer needs a folder that has not
    // held one before.
    fs::copy_file(std::string(PPDUI_BINARY_DIR) + "/bin/socket_backend", backend);
    fs::permissions(backend, fs::perms::owner_all);

    port_ = FreePort();
    std::ofstream(folder_ / "etc/cupsd.conf")
        << "Listen 127.0.0.1:" << port_ << "\n"
        << "Browsing No\nWebInterface No\nLogLevel warn\nDirtyCleanInterval 0\n"
        << "<Location />\n  Order allow,deny\n  Allow 127.0.0.1\n</Location>\n"
        << "<Policy default>\n  JobPrivateAccess all\n  JobPrivateValues none\n"
        << "  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n"
        << "<Policy password>\n"
        << "  <Limit Create-Job Print-Job Print-URI Send-Document>\n"
        << "    AuthType Basic\n    Require valid-user\n    Order deny,allow\n  </Limit>\n"
        << "  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
    // A scheduler started as root runs its helpers as an unprivileged user; one
    // started by anyone else runs everything as that user.
    std::string user = "lp", group = "lp", system = "root";
    if (geteuid() != 0) {
        // Without an entry in the user or group database the numeric id is written instead.
        const passwd* pw = getpwuid(geteuid());
        const struct group* gr = getgrgid(getegid());
        user = pw ? pw->pw_name : std::to_string(geteuid());
        group = system = gr ? gr->gr_name : std::to_string(getegid());
    }
    const std::string f = folder_.string();
    std::ofstream(folder_ / "etc/cups-files.conf")
        << "ServerRoot " << f << "/etc\nServerBin " << f << "/bin\n"
        << "RequestRoot " << f << "/spool\nTempDir " << f << "/spool/tmp\n"
        << "CacheDir " << f << "/cache\nStateDir " << f << "/state\n"
        << "ErrorLog " << f << "/log/error_log\nAccessLog " << f << "/log/access_log\n"
        << "PageLog " << f << "/log/page_log\nPrintcap " << f << "/printcap\n"
        << "User " << user << "\nGroup " << group << "\nSystemGroup " << system << "\n"
        << "FileDevice No\nSandboxing Relaxed\n"
        // Encrypted connections with a certificate the scheduler makes for itself.
        << "ServerKeychain " << f << "/ssl\nCreateSelfSignedCerts yes\n";
}

PrintServer::~PrintServer() {
    Stop();
}

bool PrintServer::Start(std::string& why) {
    if (access(kScheduler, X_OK) != 0) {
        why = std::string(kScheduler) + " is not installed (cups-daemon; make test installs it)";
        return false;
    }
    const std::string conf = (folder_ / "etc/cupsd.conf").string();
    const std::string files = (folder_ / "etc/cups-files.conf").string();
    const std::string out = (folder_ / "log/scheduler.out").string();
    // -f keeps the scheduler in the foreground, so pid_ is the server itself, which waitpid and
    // Stop rely on.
    std::vector<std::string> args = {kScheduler, "-f", "-c", conf, "-s", files};
    std::vector<char*> argv;
    // argv points into the strings of args, which must stay unchanged until the spawn; the null
    // pointer ends the list.
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    // Standard error follows standard output into the file, so this must come after the open.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    int rc = posix_spawn(&pid_, kScheduler, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        pid_ = -1;
        why = "the scheduler cannot be started";
        return false;
    }
    bool ended = false;
    testing_support::WaitUntil([&] {
        int status = 0;
        // Watching for the exit as well ends the wait early when the scheduler quits, for instance
        // over its configuration. A match also reaps the process.
        ended = waitpid(pid_, &status, WNOHANG) == pid_;
        return ended || Answers(port_);
    });
    if (ended || !Answers(port_)) {
        // Once ended is true the process is reaped and its id may belong to another, so Stop must
        // not signal it.
        if (!ended) Stop();
        pid_ = -1;
        why = "the scheduler did not start:\n" + ReadAll(out) + ReadAll(folder_ / "log/error_log");
        return false;
    }
    return true;
}

void PrintServer::Stop() {
    // Makes a second Stop harmless, as when the destructor follows an explicit call; kill with -1
    // would signal every process the user may reach.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    // The scheduler gets time to close down on SIGTERM; after SIGKILL the blocking wait reaps it,
    // so it has ended by the time Stop returns.
    if (!testing_support::WaitUntil([&] { return waitpid(pid_, &status, WNOHANG) == pid_; })) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
    }
    pid_ = -1;
}

std::string PrintServer::QueueUri(const std::string& queue) const {
    return "ipp://" + Address() + "/printers/" + queue;
}

int PrintServer::Client(const std::string& program, const std::vector<std::string>& args,
                        std::string* out) const {
    std::vector<std::string> all = {"-h", Address()};
    all.insert(all.end(), args.begin(), args.end());
    // Administration tools and user tools live in different folders, so both are tried; -1 with a
    // message means neither has the program.
    for (const char* dir : {"/usr/sbin/", "/usr/bin/"})
        if (access((dir + program).c_str(), X_OK) == 0)
            return testing_support::RunProgram(dir + program, all, out);
    if (out) *out = program + " is not installed (cups-client)";
    return -1;
}

std::string PrintServer::AddQueue(const std::string& queue, int devicePort, const std::string& ppd,
                                  const std::string& policy) const {
    // -E must follow -p: there it enables the queue and makes it accept jobs, while before -p it
    // would ask for encryption.
    std::vector<std::string> args = {"-p", queue, "-E", "-v",
                                     "socket://127.0.0.1:" + std::to_string(devicePort)};
    if (ppd.empty())
        args.insert(args.end(), {"-m", "raw"});
    else
        args.insert(args.end(), {"-P", ppd});
    if (!policy.empty()) args.insert(args.end(), {"-o", "printer-op-policy=" + policy});
    std::string out;
    return Client("lpadmin", args, &out) == 0 ? std::string() : "lpadmin: " + out;
}

}  // namespace cups_test
