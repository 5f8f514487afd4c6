// Printers on a print server's queue: when a job's document ends, the spooler hands
// the job's bytes, unchanged, to the queue as a raw document with the document's
// name and the user's name. The job stays in the spooler either way; a job the
// server did not take keeps the reason in words and can be sent again. Every
// exchange with a server has a deadline, and a server that asks for a password
// gets none.
#include <cups/cups.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "internal/root.h"
#include "internal/store.h"
#include "platform/machine.h"
#include "platform/spooler_admin.h"
#include "platform/text.h"
#include "spooler/server_queue.h"
#include "spooler/spooler_internal.h"

namespace platform::spooler {
namespace {

using ppdui::ServerQueue;

// Sends finished jobs to a print server's queue over IPP, asks later how they are doing and
// fetches a queue's PPD file. HandOverJob reads the job and its printer from the store,
// ParseServerQueue turns the printer's port into a ServerQueue, SendDocument talks to the server
// and Record keeps the outcome. Each exchange makes a Deadline first and then a Connection that
// refers to it, and failures travel back as words in an `error` string. This table holds one row
// per job, which lets Record update a job's row instead of adding a second one.
const store::SchemaPart kSchema{
    "server jobs",
    "CREATE TABLE IF NOT EXISTS server_jobs("
    "  job INTEGER PRIMARY KEY, queue TEXT NOT NULL, server_job INTEGER NOT NULL DEFAULT 0,"
    "  server_state TEXT NOT NULL DEFAULT '', error TEXT NOT NULL DEFAULT '');"};

using Clock = std::chrono::steady_clock;

// How long handing a job over may take before the job waits instead, and how long a
// look at a job's state may take.
constexpr std::chrono::seconds kHandOverDeadline{10};
constexpr std::chrono::seconds kStateDeadline{3};
// The largest PPD file taken from a server.
constexpr std::size_t kMaxPpdBytes = 16u << 20;

// A fixed end on the steady clock, so changes to the system time do not move it. One object is
// shared by all the steps of an exchange, which together get the time once; `seconds` is kept for
// the messages.
struct Deadline {
    Clock::time_point end;
    long seconds;
    explicit Deadline(std::chrono::seconds d) : end(Clock::now() + d), seconds(d.count()) {}
    bool passed() const { return Clock::now() >= end; }
    int milliseconds() const {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        // The time left, but at least 1, so that a timeout is never zero or negative. With 10
        // seconds given and 4 used it is about 6000; past the end it is 1.
        return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 1));
    }
};

// Called by the connection each second it waits: keep waiting until the deadline.
int KeepWaiting(http_t*, void* deadline) {
    // A nonzero answer lets the connection wait on; 0 makes it give up.
    return !static_cast<const Deadline*>(deadline)->passed();
}

const char* NoPassword(const char*, http_t*, const char*, const char*, void*) {
    // A null password cancels the authentication, so the request fails at once instead of asking
    // somebody. RefusalWords then reports "authentication required".
    return nullptr;
}

// HOST:PORT, an IPv6 address in brackets.
std::string ServerName(const ServerQueue& q) {
    // A colon in the host can only mean an IPv6 address, as ParseServerQueue refuses it in a host
    // name. Thus ::1 with port 631 becomes [::1]:631.
    std::string host = q.host.find(':') != std::string::npos ? "[" + q.host + "]" : q.host;
    return host + ":" + std::to_string(q.port);
}

// The addresses of the queue's server, looked up within the deadline: a lookup that
// takes longer is left to end on a thread of its own (`late` is then true).
http_addrlist_t* LookUp(const ServerQueue& q, const Deadline& deadline, bool& late) {
    struct Lookup {
        std::mutex mutex;
        std::condition_variable finished;
        bool done = false;
        bool abandoned = false;
        http_addrlist_t* addresses = nullptr;
    };
    // Shared by this call and the thread, so it lives until the later of the two is done with it.
    auto lookup = std::make_shared<Lookup>();
    // httpAddrGetList cannot be given a time limit, hence the thread. It holds copies of the host
    // and port, since `q` may be gone by the time a slow lookup ends.
    std::thread([lookup, host = q.host, port = std::to_string(q.port)] {
        http_addrlist_t* addresses = httpAddrGetList(host.c_str(), AF_UNSPEC, port.c_str());
        std::lock_guard lock(lookup->mutex);
        // Nobody is waiting any more, so the thread frees the list itself. The flag and the result
        // are handled under the same mutex, so the list goes either to the caller or to this
        // branch.
        if (lookup->abandoned) {
            httpAddrFreeList(addresses);
            return;
        }
        lookup->addresses = addresses;
        lookup->done = true;
        lookup->finished.notify_all();
    }).detach();
    std::unique_lock lock(lookup->mutex);
    if (!lookup->finished.wait_until(lock, deadline.end, [&] { return lookup->done; })) {
        // Still under the lock, which the wait takes again before it returns, so the thread cannot
        // store a result between the timeout and this line.
        lookup->abandoned = true;
        late = true;
        return nullptr;
    }
    // The caller owns the list and must free it. A null here with `late` still false means that
    // the lookup ended and found no address.
    return lookup->addresses;
}

// An open connection to a queue's server, closed on destruction. After construction, callers check
// get(): null means that it failed and `error` says why. It keeps a reference to the deadline,
// which must therefore be declared before it and outlive it.
class Connection {
  public:
    Connection(const ServerQueue& q, const Deadline& deadline, std::string& error)
        : deadline_(deadline) {
        // The password callback is kept per thread: this thread's requests get none.
        cupsSetPasswordCB2(NoPassword, nullptr);
        const std::string unreachable = "the server " + ServerName(q) + " cannot be reached";
        // The name is looked up first, so that an unknown name and a server that does
        // not answer are told apart.
        bool late = false;
        http_addrlist_t* addresses = LookUp(q, deadline_, late);
        if (!addresses) {
            error = unreachable + (late ? " (the name " + q.host + " was not looked up within " +
                                              std::to_string(deadline_.seconds) + " seconds)"
                                        : " (no address is known for " + q.host + ")");
            return;
        }
        // The connection gets only the time the lookup left over. An ipps queue demands encryption
        // from the start; an ipp queue uses it only if the server asks.
        http_ = httpConnect2(q.host.c_str(), q.port, addresses, AF_UNSPEC,
                             q.encrypted ? HTTP_ENCRYPTION_ALWAYS : HTTP_ENCRYPTION_IF_REQUESTED, 1,
                             deadline_.milliseconds(), nullptr);
        httpAddrFreeList(addresses);
        if (!http_) {
            error = unreachable +
                    (deadline_.passed()
                         ? " (no answer within " + std::to_string(deadline_.seconds) + " seconds)"
                         : " (nothing answers at that address)");
            return;
        }
        // From here on, a wait of one second calls KeepWaiting, which ends a request once the
        // deadline has passed. Without it a silent server could hold a request past the deadline.
        httpSetTimeout(http_, 1.0, KeepWaiting, const_cast<Deadline*>(&deadline_));
    }
    ~Connection() {
        if (http_) httpClose(http_);
    }
    // Not copyable, since two copies would close the same connection twice.
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    http_t* get() const { return http_; }

  private:
    const Deadline& deadline_;
    http_t* http_ = nullptr;
};

// Owns a server's answer and frees it on every way out. A null answer is allowed, and callers test
// `ipp` before using it.
struct IppResponse {
    ipp_t* ipp = nullptr;
    explicit IppResponse(ipp_t* r) : ipp(r) {}
    ~IppResponse() { ippDelete(ipp); }
    IppResponse(const IppResponse&) = delete;
    IppResponse& operator=(const IppResponse&) = delete;
};

std::string UserName() {
    std::string user = ppdui::GetMachineSetting("user");
    // A machine without a user setting still needs a name for requesting-user-name.
    return user.empty() ? "ppdui" : user;
}

// A request on the queue, made by this machine's user.
ipp_t* QueueRequest(ipp_op_t op, const ServerQueue& q) {
    // The caller passes the request on to cupsDoRequest or cupsDoFileRequest, which free it; it
    // must not be used or deleted after that.
    ipp_t* request = ippNewRequest(op);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, q.Uri().c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 UserName().c_str());
    return request;
}

// At most `most` bytes of UTF-8 text, cut at a character boundary.
std::string CutText(std::string text, std::size_t most) {
    if (text.size() <= most) return text;
    std::size_t end = most;
    // text[end] is the first byte cut off. While it is a continuation byte the cut lies inside a
    // character, so it moves back. For "abcé", 5 bytes with é as C3 A9, a limit of 4 finds A9,
    // steps back to C3 and leaves "abc".
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
    return text;
}

// A text of the server's for one line of ours: control characters as spaces, and
// no longer than a line needs.
std::string OneLine(const char* text) {
    // A null text gives an empty line. The cut to 200 bytes comes before the loop, which replaces
    // single bytes and so leaves longer UTF-8 characters whole.
    std::string line = CutText(text ? text : "", 200);
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return line;
}

// Why a request was not answered as asked, in words.
std::string RefusalWords(const ServerQueue& q, const Deadline& deadline, const char* what) {
    // Call this right after the failed request and on the same thread: CUPS keeps only the latest
    // error, and keeps it per thread.
    const ipp_status_t status = cupsLastError();
    // Looked at first, because a request stopped by KeepWaiting also leaves some CUPS error, which
    // would hide that the time ran out.
    if (deadline.passed())
        return "the server " + ServerName(q) + " did not answer within " +
               std::to_string(deadline.seconds) + " seconds";
    switch (status) {
        case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
        case IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED:
            return "authentication required";
        case IPP_STATUS_ERROR_NOT_FOUND:
            return "the server " + ServerName(q) + " has no queue " + q.queue;
        case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
            return "the queue " + q.queue + " does not accept jobs";
        default:
            return std::string("the server ") + ServerName(q) + " refused " + what + " (" +
                   OneLine(cupsLastErrorString()) + ")";
    }
}

// Whether the queue is there and takes jobs now; a stopped queue would keep the job
// at the server, so the job waits here instead.
bool QueueReady(http_t* http, const ServerQueue& q, const Deadline& deadline, bool forPrinting,
                std::string& error) {
    ipp_t* request = QueueRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, q);
    static const char* const kWanted[] = {"printer-state", "printer-state-message",
                                          "printer-is-accepting-jobs"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr,
                  kWanted);
    IppResponse response(cupsDoRequest(http, request, q.Resource().c_str()));
    // Status codes up to this one are the successful ones, including those with a warning, such as
    // ignored attributes.
    if (!response.ipp || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
        error = RefusalWords(q, deadline, "to describe the queue");
        return false;
    }
    // Fetching a PPD file needs only a queue that exists; a stopped queue can still give its PPD.
    if (!forPrinting) return true;
    const char* message = nullptr;
    if (ipp_attribute_t* a = ippFindAttribute(response.ipp, "printer-state-message", IPP_TAG_TEXT))
        message = ippGetString(a, 0, nullptr);
    const std::string because = message && *message ? ": " + OneLine(message) : "";
    // An attribute the server left out does not block the job: only a reported "stopped" state, or
    // a reported "not accepting" below, does.
    if (ipp_attribute_t* a = ippFindAttribute(response.ipp, "printer-state", IPP_TAG_ENUM);
        a && ippGetInteger(a, 0) == IPP_PSTATE_STOPPED) {
        error = "the queue " + q.queue + " is stopped" + because;
        return false;
    }
    if (ipp_attribute_t* a =
            ippFindAttribute(response.ipp, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
        a && !ippGetBoolean(a, 0)) {
        error = "the queue " + q.queue + " does not accept jobs" + because;
        return false;
    }
    return true;
}

std::string JobStateName(ipp_attribute_t* a) {
    // A missing attribute gives an empty name, which RefreshServerStates takes as "nothing
    // learned".
    if (!a) return {};
    return ippEnumString("job-state", ippGetInteger(a, 0));
}

// What the server said about a job it took. A serverJob of 0 means that no job id is known, and
// RefreshServerStates skips such jobs.
struct Handed {
    std::uint32_t serverJob = 0;
    std::string state;
};

bool SendDocument(const ServerQueue& q, const std::string& document, const std::string& file,
                  Handed& handed, std::string& error) {
    // One deadline covers the lookup, the connection, the question about the queue and the sending
    // of the file. If the first three take 7 seconds, about 3 remain for the document.
    const Deadline deadline(kHandOverDeadline);
    Connection connection(q, deadline, error);
    if (!connection.get()) return false;
    // Asked before the file is sent, so that a stopped queue leaves the job waiting here and no
    // bytes go out for nothing.
    if (!QueueReady(connection.get(), q, deadline, true, error)) return false;
    ipp_t* request = QueueRequest(IPP_OP_PRINT_JOB, q);
    // A name is at most 255 bytes.
    if (!document.empty())
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr,
                     CutText(document, 255).c_str());
    // The raw format asks the server to pass the bytes on without filtering them.
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr,
                 CUPS_FORMAT_RAW);
    IppResponse response(
        cupsDoFileRequest(connection.get(), request, q.Resource().c_str(), file.c_str()));
    if (!response.ipp || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
        error = RefusalWords(q, deadline, "the job");
        return false;
    }
    ipp_attribute_t* id = ippFindAttribute(response.ipp, "job-id", IPP_TAG_INTEGER);
    // A negative id is raised to 0 before the cast, which would otherwise turn -1 into 4294967295
    // and make it look like a real job.
    handed.serverJob = id ? static_cast<std::uint32_t>(std::max(ippGetInteger(id, 0), 0)) : 0;
    handed.state = JobStateName(ippFindAttribute(response.ipp, "job-state", IPP_TAG_ENUM));
    return true;
}

// Keeps what the server answered: the job it made, or why it made none (a job the
// server took before keeps that job's id and state).
bool Record(std::uint32_t id, const std::string& queue, const Handed& handed,
            const std::string& error) {
    return store::Write([&] {
        // An empty `error` means success and replaces the whole row. A failure names only the
        // queue and the error, so on an existing row server_job and server_state keep their
        // values.
        store::Statement st(
            error.empty()
                ? "INSERT OR REPLACE INTO server_jobs(job, queue, server_job, server_state, error)"
                  " VALUES(?1,?2,?3,?4,?5)"
                : "INSERT INTO server_jobs(job, queue, error) VALUES(?1,?2,?5)"
                  " ON CONFLICT(job) DO UPDATE SET queue=excluded.queue, error=excluded.error");
        st.bind(1, static_cast<std::int64_t>(id)).bind(2, queue);
        // The failure statement has no ?3 or ?4, so these values are bound only for a success.
        if (error.empty())
            st.bind(3, static_cast<std::int64_t>(handed.serverJob)).bind(4, handed.state);
        st.bind(5, error);
        if (!st.run()) return false;
        // In the same write as the answer, so that the job's status and its server row agree:
        // "sent" for a success, "waiting" for a failure.
        store::Statement job("UPDATE jobs SET status=? WHERE id=?");
        return job.bind(1, error.empty() ? "sent" : "waiting")
            .bind(2, static_cast<std::int64_t>(id))
            .run();
    });
}

// States a job does not leave again, spelled as ippEnumString gives them. RefreshServerStates
// stops asking about such jobs.
bool Terminal(const std::string& state) {
    return state == "completed" || state == "canceled" || state == "aborted";
}

bool AsciiLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool AllowedHostChar(char c) {
    return AsciiLetterOrDigit(c) || c == '-' || c == '.';
}

// A queue name that is also safe as a file name, in a profile value and on a command
// line, and needs no escaping in an address.
bool AllowedQueueChar(char c) {
    // The test for 0 is needed because strchr also finds the terminating zero of its string and
    // would let a zero character through.
    return AsciiLetterOrDigit(c) || (c != 0 && std::strchr("-_.+~", c));
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

// Sends one job and records the outcome. It returns false with the reason in `error`. Failures
// before a server queue port is known leave the store untouched; later ones are kept with the job,
// which is then marked as waiting.
bool HandOverJob(std::uint32_t id, std::string& error) {
    std::string document, file, printer, status;
    // The fields are copied out, so the store is not held during the exchange with the server,
    // which may take several seconds.
    bool found = store::Read([&] {
        store::Statement st("SELECT document, file, printer, status FROM jobs WHERE id=?");
        st.bind(1, static_cast<std::int64_t>(id));
        if (!st.step()) return false;
        document = st.text(0);
        file = st.text(1);
        printer = st.text(2);
        status = st.text(3);
        return true;
    });
    if (!found) {
        error = "no job " + std::to_string(id);
        return false;
    }
    // Only a whole document goes to the server.
    if (status == "spooling") {
        error = "the document of job " + std::to_string(id) + " is still open";
        return false;
    }
    // Looked up now rather than when the job was made, so a job sent again goes to the port the
    // printer has today.
    auto row = LoadPrinter(Key(Wide(printer)));
    if (!row) {
        error = "the printer " + printer + " of job " + std::to_string(id) + " is gone";
        return false;
    }
    const std::string port = ppdui::ToUtf8(row->port);
    std::string why;
    auto queue = ppdui::ParseServerQueue(port, why);
    Handed handed;
    if (!queue) {
        error = "the port " + port + " of the printer " + printer + " names no server queue";
        // A port that was meant as a server queue but is written wrongly is recorded with the job.
        // Any other port is simply not for this code, and the job's status is left alone.
        if (ppdui::IsServerQueuePort(port)) {
            error += " (" + why + ")";
            Record(id, port, handed, error);
        }
        return false;
    }
    // The store holds the path in the program's own form; CUPS opens the file itself and needs the
    // host's path.
    const std::string path = MapPath(Wide(file)).string();
    if (!SendDocument(*queue, document, path, handed, error)) {
        Record(id, queue->Uri(), handed, error);
        return false;
    }
    // Record tells success from failure by this string alone, so anything the caller left in it
    // must go first.
    error.clear();
    if (!Record(id, queue->Uri(), handed, error)) {
        error = "the job was sent, but the spooler could not keep the server's answer";
        return false;
    }
    return true;
}

}  // namespace platform::spooler

namespace ppdui {

using platform::spooler::Connection;
using platform::spooler::Deadline;

std::string ServerQueue::Uri() const {
    return std::string(encrypted ? "ipps://" : "ipp://") + platform::spooler::ServerName(*this) +
           Resource();
}

std::string ServerQueue::Resource() const {
    return "/printers/" + queue;
}

bool IsServerQueuePort(std::string_view port) {
    using platform::spooler::StartsWithNoCase;
    return StartsWithNoCase(port, "ipp://") || StartsWithNoCase(port, "ipps://");
}

// Splits the port name into scheme, server, port number and queue, checking each part. A failure
// returns nothing and puts the reason in `why`; a port number that is not given leaves the default
// of ServerQueue.
std::optional<ServerQueue> ParseServerQueue(std::string_view port, std::string& why) {
    using platform::spooler::AllowedHostChar;
    using platform::spooler::AllowedQueueChar;
    using platform::spooler::StartsWithNoCase;
    ServerQueue q;
    if (StartsWithNoCase(port, "ipps://")) {
        q.encrypted = true;
        port.remove_prefix(7);
    } else if (StartsWithNoCase(port, "ipp://")) {
        port.remove_prefix(6);
    } else {
        why = "a server queue is ipp://HOST[:PORT]/printers/QUEUE or ipps://...";
        return std::nullopt;
    }
    const std::size_t slash = port.find('/');
    if (slash == std::string_view::npos) {
        why = "no /printers/QUEUE after the server";
        return std::nullopt;
    }
    std::string_view authority = port.substr(0, slash);
    std::string_view path = port.substr(slash);
    std::string_view portNumber;
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        // The shortest address is "::", which puts the closing bracket at position 3. Thus "[]"
        // and "[:]" are refused.
        if (close == std::string_view::npos || close < 3) {
            why = "an IPv6 address is written in square brackets";
            return std::nullopt;
        }
        std::string_view address = authority.substr(1, close - 1);
        if (address.find_first_not_of("0123456789abcdefABCDEF:.") != std::string_view::npos) {
            why = "an IPv6 address holds hexadecimal digits, colons and dots only";
            return std::nullopt;
        }
        q.host = address;
        // Leaves only what follows the bracket: "[::1]:631" becomes ":631", so the colons of the
        // address do not reach the test for a port number below.
        authority.remove_prefix(close + 1);
        if (!authority.empty() && !authority.starts_with(':')) {
            why = "only :PORT may follow the server's address";
            return std::nullopt;
        }
        if (!authority.empty()) portNumber = authority.substr(1);
    } else {
        const std::size_t colon = authority.find(':');
        std::string_view host = authority.substr(0, colon);
        if (colon != std::string_view::npos) portNumber = authority.substr(colon + 1);
        if (host.empty() || host.size() > 253 || host.front() == '-' || host.front() == '.' ||
            !std::all_of(host.begin(), host.end(), AllowedHostChar)) {
            why = "the server is a host name or address of letters, digits, '-' and '.'";
            return std::nullopt;
        }
        q.host = host;
    }
    // True as soon as a colon was written, so "host:" with nothing after it is refused instead of
    // getting the default port.
    if (authority.find(':') != std::string_view::npos || !portNumber.empty()) {
        int number = 0;
        // The order matters: std::stoi runs only on 1 to 5 digits, so it can neither throw nor
        // overflow. "99999" converts and then fails the upper limit.
        if (portNumber.empty() || portNumber.size() > 5 ||
            portNumber.find_first_not_of("0123456789") != std::string_view::npos ||
            (number = std::stoi(std::string(portNumber))) < 1 || number > 65535) {
            why = "the port number is 1 to 65535";
            return std::nullopt;
        }
        q.port = number;
    }
    constexpr std::string_view kPrinters = "/printers/";
    if (!path.starts_with(kPrinters)) {
        why = "the address of a queue is /printers/QUEUE";
        return std::nullopt;
    }
    std::string_view queue = path.substr(kPrinters.size());
    // Since a slash is not an allowed character, the queue is one path segment. Names made only of
    // dots are refused, because "." and ".." mean directories in a path.
    if (queue.empty() || queue.size() > 127 ||
        !std::all_of(queue.begin(), queue.end(), AllowedQueueChar) ||
        queue.find_first_not_of('.') == std::string_view::npos) {
        why = "the queue name is 1 to 127 letters, digits and any of - _ . + ~, not only dots";
        return std::nullopt;
    }
    q.queue = queue;
    return q;
}

bool ResendJob(std::uint32_t id, std::string& error) {
    // A job already sent is not held back: it goes to the server again, and the new job's id
    // replaces the old one.
    return platform::spooler::HandOverJob(id, error);
}

// Asks the servers about the jobs that may still change, and updates both the caller's records and
// the store. A job whose state cannot be learned keeps the last one known.
void RefreshServerStates(std::vector<JobRecord>& jobs) {
    namespace store = platform::store;
    // Queues whose server failed during this call. Ten jobs on one dead queue then cost one wait
    // of up to 3 seconds instead of ten.
    std::map<std::string, bool> unreachable;
    for (JobRecord& j : jobs) {
        if (!j.serverJobId || platform::spooler::Terminal(j.serverState)) continue;
        std::string why;
        auto q = ParseServerQueue(j.queue, why);
        // Looking up a new queue adds it as false, which means "not known to be unreachable".
        if (!q || unreachable[q->Uri()]) continue;
        const Deadline deadline(platform::spooler::kStateDeadline);
        std::string error;
        Connection connection(*q, deadline, error);
        if (!connection.get()) {
            unreachable[q->Uri()] = true;
            continue;
        }
        ipp_t* request = platform::spooler::QueueRequest(IPP_OP_GET_JOB_ATTRIBUTES, *q);
        ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id",
                      static_cast<int>(j.serverJobId));
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                     "job-state");
        platform::spooler::IppResponse response(
            cupsDoRequest(connection.get(), request, q->Resource().c_str()));
        if (!response.ipp || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) continue;
        std::string state = platform::spooler::JobStateName(
            ippFindAttribute(response.ipp, "job-state", IPP_TAG_ENUM));
        // Only a state that is known and new is written, so a refresh without news causes no
        // commit.
        if (state.empty() || state == j.serverState) continue;
        j.serverState = state;
        store::Write([&] {
            store::Statement st("UPDATE server_jobs SET server_state=? WHERE job=?");
            return st.bind(1, state).bind(2, static_cast<std::int64_t>(j.id)).run();
        });
    }
}

// Fetches the whole file into memory and writes it to `path` only then, so that a failed or
// partial download leaves an existing file there untouched.
bool FetchQueuePpd(const ServerQueue& queue, const std::string& path, std::string& error) {
    const Deadline deadline(platform::spooler::kHandOverDeadline);
    Connection connection(queue, deadline, error);
    if (!connection.get()) return false;
    http_t* http = connection.get();
    if (!platform::spooler::QueueReady(http, queue, deadline, false, error)) return false;
    // CUPS serves a queue's PPD beside the queue: /printers/office has /printers/office.ppd.
    const std::string resource = queue.Resource() + ".ppd";
    // Clears the header fields left over from the IPP request made on the same connection.
    httpClearFields(http);
    if (httpGet(http, resource.c_str()) != 0) {
        error = "the server " + platform::spooler::ServerName(queue) +
                " did not take the request for the PPD file";
        return false;
    }
    http_status_t status;
    // httpUpdate returns "continue" while header lines are still arriving; the loop ends with the
    // final status or an error.
    while ((status = httpUpdate(http)) == HTTP_STATUS_CONTINUE) {
    }
    if (status != HTTP_STATUS_OK) {
        httpFlush(http);
        if (status == HTTP_STATUS_UNAUTHORIZED)
            error = "authentication required";
        else if (status == HTTP_STATUS_NOT_FOUND)
            error = "the queue " + queue.queue + " has no PPD file";
        else
            error = "the server answered the request for the PPD file with " +
                    std::to_string(static_cast<int>(status)) + " " + httpStatus(status);
        return false;
    }
    std::string bytes;
    char buffer[16384];
    ssize_t n;
    while ((n = httpRead2(http, buffer, sizeof buffer)) > 0) {
        bytes.append(buffer, static_cast<std::size_t>(n));
        // Checked after each piece, so memory use stays within one 16 KiB buffer of the limit,
        // however much the server sends.
        if (bytes.size() > platform::spooler::kMaxPpdBytes) {
            error = "the queue's PPD file is larger than 16 MiB";
            return false;
        }
    }
    // A negative count is a read error. The deadline is checked too, since a transfer cut off by
    // it must not pass for a complete file.
    if (n < 0 || deadline.passed()) {
        error = "the PPD file did not arrive whole";
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closed before the check, because the last bytes may be written only now and a full disk
    // would show up here.
    out.close();
    if (!out) {
        error = "the PPD file cannot be written to " + path;
        return false;
    }
    return true;
}

}  // namespace ppdui
