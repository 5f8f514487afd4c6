// Printers on a print server's queue, against a real scheduler of the test's own:
// jobs arrive at the queue's device byte for byte with their document and user
// names, the queue's PPD file installs a printer, and a job the server does not
// take stays in the spooler with the reason until it is sent again.
#include <gtest/gtest.h>

#include <cups/cups.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/spooler.h"
#include "platform/spooler_admin.h"
#include "platform/text.h"
#include "print_server.h"
#include "temp_root.h"
#include "wait_until.h"

namespace {

using cups_test::Listener;
using cups_test::PrintServer;
using nlohmann::json;

const std::string kPrintConfig =
    "\x1B"
    "E"
    "\x1B"
    "%-12345X@PJL EXECUTE PRTCONFIG\r\n";

std::string DemoPpd() {
    return std::string(PPDUI_SOURCE_DIR) + "/host/demo/CV7350.PPD";
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A job's name and user as the server keeps them.
struct ServerJob {
    std::string name, user;
};

ServerJob AskServer(const PrintServer& server, int jobId) {
    ServerJob job;
    http_t* http = httpConnect2("127.0.0.1", server.port(), nullptr, AF_INET,
                                HTTP_ENCRYPTION_IF_REQUESTED, 1, 30000, nullptr);
    if (!http) return job;
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 server.QueueUri("Q").c_str());
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", jobId);
    ipp_t* response = cupsDoRequest(http, request, "/printers/Q");
    if (ipp_attribute_t* a = ippFindAttribute(response, "job-name", IPP_TAG_NAME))
        job.name = ippGetString(a, 0, nullptr);
    if (ipp_attribute_t* a = ippFindAttribute(response, "job-originating-user-name", IPP_TAG_NAME))
        job.user = ippGetString(a, 0, nullptr);
    ippDelete(response);
    httpClose(http);
    return job;
}

class ServerQueueTest : public testing_support::TempRootTest {
  protected:
    static constexpr const char* kPrinter = "Demo PL-7350";

    void SetUp() override {
        TempRootTest::SetUp();
        server_ = std::make_unique<PrintServer>(root() / "server");
        std::string why;
        ASSERT_TRUE(server_->Start(why)) << why;
        ASSERT_EQ(server_->AddQueue("Q", device_.port()), "");
        Host({"machine", "set", "admin", "yes"});
    }
    void TearDown() override {
        std::string out;
        testing_support::RunHost(root(), {"companions", "stop", "--all"}, &out);
        server_.reset();
        TempRootTest::TearDown();
    }
    std::string Host(const std::vector<std::string>& args, int expected = 0) {
        std::string out;
        EXPECT_EQ(testing_support::RunHost(root(), args, &out), expected) << out;
        return out;
    }
    json HostJson(std::vector<std::string> args) {
        args.push_back("--json");
        const std::string out = Host(args);
        json j = json::parse(out, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << out;
        return j;
    }
    void AddPrinter(const std::string& queue = "Q", const char* name = kPrinter) {
        Host({"printer", "add", name, "--ppd", DemoPpd(), "--port", server_->QueueUri(queue)});
    }
    json Job(int id) { return HostJson({"jobs", "show", std::to_string(id)}); }
    std::string JobBytes(int id) { return Host({"jobs", "show", std::to_string(id), "--raw"}); }

    Listener device_;
    std::unique_ptr<PrintServer> server_;
};

// Print Config on the Support page: its bytes reach the queue's device unchanged, and
// the job shows the server's id and state beside ours.
TEST_F(ServerQueueTest, PrintConfigReachesTheDevice) {
    AddPrinter();
    const auto script = root() / "support.ui";
    std::ofstream(script) << "page Support\nclick kPrintConfigButton\nok\n";
    Host({"sheet", kPrinter, "--script", script.string()});

    EXPECT_EQ(device_.NextJob(), kPrintConfig);
    const json job = Job(1);
    EXPECT_EQ(job["document"], "Maintenance_ink_pr");
    EXPECT_EQ(job["status"], "sent");
    EXPECT_TRUE(job["error"].is_null()) << job;
    EXPECT_EQ(job["server"]["queue"], server_->QueueUri("Q"));
    EXPECT_GT(job["server"]["jobId"].get<int>(), 0);
    EXPECT_EQ(JobBytes(1), kPrintConfig);
}

// ppdui print: the same bytes as the kept job, with the document's and the user's
// names at the server; the server's state is asked until the job has ended there.
TEST_F(ServerQueueTest, PrintArrivesWithItsNames) {
    Host({"machine", "set", "user", "marie"});
    AddPrinter();
    Host({"print", kPrinter});

    const auto bytes = device_.NextJob();
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, JobBytes(1));
    json job = Job(1);
    const int serverJob = job["server"]["jobId"].get<int>();
    const ServerJob atServer = AskServer(*server_, serverJob);
    EXPECT_EQ(atServer.name, "ppdui print");
    EXPECT_EQ(atServer.user, "marie");
    // The job's state at the server moves on to completed, which jobs list shows.
    testing_support::WaitUntil([&] {
        job = HostJson({"jobs", "list"})[0];
        return job["server"]["state"] == "completed";
    });
    EXPECT_EQ(job["server"]["state"], "completed") << job;
    EXPECT_NE(Host({"jobs", "list"}).find("completed"), std::string::npos);
}

// ipps://: the same over an encrypted connection.
TEST_F(ServerQueueTest, EncryptedQueue) {
    const auto keychain = root() / "server/ssl";
    ASSERT_TRUE(std::filesystem::is_empty(keychain));
    const std::string uri = "ipps://" + server_->Address() + "/printers/Q";
    Host({"printer", "add", kPrinter, "--ppd", DemoPpd(), "--port", uri});
    Host({"print", kPrinter});
    EXPECT_EQ(device_.NextJob(), JobBytes(1));
    const json job = Job(1);
    EXPECT_EQ(job["status"], "sent") << job;
    EXPECT_EQ(job["server"]["queue"], uri);
    // The scheduler made its certificate for the encrypted connection.
    EXPECT_FALSE(std::filesystem::is_empty(keychain));
}

// --from: the printer's description is the queue's PPD file, byte for byte, and its
// port the queue; a PPD file the driver refuses is refused with its reason.
TEST_F(ServerQueueTest, FromInstallsTheQueuesPpd) {
    const std::string ppd = std::string(PPDUI_FIXTURES) + "/ppd/model-7350.ppd";
    ASSERT_EQ(server_->AddQueue("Model", device_.port(), ppd), "");
    const json added = HostJson({"printer", "add", "M", "--from", server_->QueueUri("Model")});
    EXPECT_EQ(added["port"], server_->QueueUri("Model"));
    const json shown = HostJson({"printer", "show", "M"});
    EXPECT_EQ(shown["port"], server_->QueueUri("Model"));
    const std::string dataFile = shown["driverFiles"]["dataFile"];
    EXPECT_TRUE(dataFile.ends_with("\\Model.ppd")) << dataFile;
    EXPECT_EQ(ReadAll(ppdui::HostPathOf(ppdui::ToUtf16(dataFile))), ReadAll(ppd));

    // Hexadecimal text that the server's reader takes and the driver's does not.
    const std::string refused = (root() / "refused.ppd").string();
    std::ofstream(refused) << "*PPD-Adobe: \"4.3\"\n*NickName: \"Refused\"\n"
                           << "*PageSize A4/A4 <414>: \"x\"\n";
    ASSERT_EQ(server_->AddQueue("Refused", device_.port(), refused), "");
    const std::string out =
        Host({"printer", "add", "R", "--from", server_->QueueUri("Refused")}, 1);
    EXPECT_NE(out.find("the driver refuses the PPD file"), std::string::npos) << out;
    EXPECT_NE(out.find("cannot be decoded"), std::string::npos) << out;
    Host({"printer", "show", "R"}, 1);
}

// The server stopped: ending the document does not wait for it, the job is kept with
// the reason, and jobs resend delivers it once the server is back.
TEST_F(ServerQueueTest, ServerDownThenResend) {
    AddPrinter();
    server_->Stop();
    Host({"print", kPrinter});
    json job = Job(1);
    EXPECT_EQ(job["status"], "waiting");
    EXPECT_NE(job["error"].get<std::string>().find("cannot be reached"), std::string::npos) << job;
    EXPECT_TRUE(job["server"]["jobId"].is_null());
    EXPECT_EQ(Host({"jobs", "resend", "1"}, 1).find("ppdui: job 1 was not sent: the server"), 0u);

    std::string why;
    ASSERT_TRUE(server_->Start(why)) << why;
    job = HostJson({"jobs", "resend", "1"});
    EXPECT_EQ(job["status"], "sent");
    EXPECT_TRUE(job["error"].is_null());
    EXPECT_EQ(device_.NextJob(), JobBytes(1));

    // A resend that fails keeps what the server said of the job it took before.
    const json sent = job["server"];
    server_->Stop();
    Host({"jobs", "resend", "1"}, 1);
    job = Job(1);
    EXPECT_EQ(job["status"], "waiting");
    EXPECT_EQ(job["server"]["jobId"], sent["jobId"]);
    EXPECT_EQ(job["error"], "the server " + server_->Address() +
                                " cannot be reached (nothing answers at that address)");
}

// A stopped queue would hold the job at the server: it waits here instead, and goes
// once the queue runs again.
TEST_F(ServerQueueTest, StoppedQueueKeepsTheJob) {
    AddPrinter();
    ASSERT_EQ(server_->Client("cupsdisable", {"Q"}), 0);
    Host({"print", kPrinter});
    json job = Job(1);
    EXPECT_EQ(job["status"], "waiting");
    EXPECT_EQ(job["error"].get<std::string>().rfind("the queue Q is stopped", 0), 0u) << job;

    ASSERT_EQ(server_->Client("cupsenable", {"Q"}), 0);
    EXPECT_EQ(HostJson({"jobs", "resend", "1"})["status"], "sent");
    EXPECT_EQ(device_.NextJob(), JobBytes(1));
}

// An address that names no queue of the server, a queue without a PPD file, and a
// queue that asks for a password.
TEST_F(ServerQueueTest, RefusedQueues) {
    AddPrinter("NOPE");
    Host({"print", kPrinter});
    EXPECT_EQ(Job(1)["error"], "the server " + server_->Address() + " has no queue NOPE");
    const std::string out = Host({"printer", "add", "X", "--from", server_->QueueUri("NOPE")}, 1);
    EXPECT_NE(out.find("has no queue NOPE"), std::string::npos) << out;
    Host({"printer", "show", "X"}, 1);
    // A raw queue has no PPD file to install from.
    EXPECT_NE(Host({"printer", "add", "X", "--from", server_->QueueUri("Q")}, 1)
                  .find("the queue Q has no PPD file"),
              std::string::npos);

    ASSERT_EQ(server_->AddQueue("Locked", device_.port(), {}, "password"), "");
    AddPrinter("Locked", "Locked printer");
    Host({"print", "Locked printer"});
    const json job = Job(2);
    EXPECT_EQ(job["status"], "waiting");
    EXPECT_EQ(job["error"], "authentication required");
}

// Only a whole document is sent: a job whose document is still open is not resent.
TEST_F(ServerQueueTest, OpenDocumentIsNotResent) {
    AddPrinter();
    const std::u16string name = ppdui::ToUtf16(kPrinter);
    HANDLE printer = nullptr;
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(name.c_str()), &printer, nullptr));
    DOC_INFO_1W doc{const_cast<LPWSTR>(u"open"), nullptr, const_cast<LPWSTR>(u"RAW")};
    const DWORD id = StartDocPrinterW(printer, 1, reinterpret_cast<LPBYTE>(&doc));
    ASSERT_NE(id, 0u);
    std::string error;
    EXPECT_FALSE(ppdui::ResendJob(id, error));
    EXPECT_EQ(error, "the document of job " + std::to_string(id) + " is still open");

    // Ending it hands it over.
    DWORD written = 0;
    ASSERT_TRUE(WritePrinter(printer, const_cast<char*>("abc"), 3, &written));
    ASSERT_TRUE(EndDocPrinter(printer));
    ClosePrinter(printer);
    EXPECT_EQ(device_.NextJob(), "abc");
    EXPECT_EQ(Job(static_cast<int>(id))["status"], "sent");
}

// A server that takes the connection and never answers: ending the document waits
// no longer than the hand-over's deadline, then the job waits with the reason.
TEST_F(ServerQueueTest, SilentServerMeetsTheDeadline) {
    Listener silent;
    const std::string uri = "ipp://127.0.0.1:" + std::to_string(silent.port()) + "/printers/Q";
    Host({"printer", "add", kPrinter, "--ppd", DemoPpd(), "--port", uri});
    const auto start = std::chrono::steady_clock::now();
    Host({"print", kPrinter});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(25));
    const json job = Job(1);
    EXPECT_EQ(job["status"], "waiting");
    EXPECT_EQ(job["error"], "the server 127.0.0.1:" + std::to_string(silent.port()) +
                                " did not answer within 10 seconds");
}

}  // namespace
