// ppdui jobs list|show|resend
#include <cstdio>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "command.h"
#include "platform/spooler_admin.h"
#include "spooler_util.h"
#include "text_table.h"

namespace host {
namespace {

// Shows the jobs the spooler kept, writes out a job's data, or queues a job again. Run chooses by
// verb. The show and resend verbs find their job through NamedJob and print it with PrintJob,
// which flattens the same JSON that --json prints. The list and show verbs refresh the server
// states before printing, whereas raw output skips both the refresh and the JSON.
const char kHelp[] =
    "usage: ppdui jobs list [--json]\n"
    "       ppdui jobs show ID [--json] [--raw]\n"
    "       ppdui jobs resend ID [--json]\n\n"
    "Lists the jobs the spooler kept, or shows one; --raw writes the job's bytes,\n"
    "unchanged, to standard output. A job of a printer on a print server's queue\n"
    "shows the queue, the server's job id and state (asked of the server while the\n"
    "job has not ended there) and, while it waits, why the server did not take it.\n"
    "resend hands a kept job to its printer's queue again.\n";

// null for a value that is not there.
nlohmann::ordered_json Optional(const std::string& text) {
    return text.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(text);
}
// Zero stands for "no number", so a job without a server job id gets null and not 0.
nlohmann::ordered_json Optional(std::uint32_t number) {
    return number ? nlohmann::ordered_json(number) : nlohmann::ordered_json(nullptr);
}

// The "server" member is null for a job without a queue and an object otherwise. PrintJob depends
// on that shape when it splits objects into lines.
nlohmann::ordered_json JobJson(const ppdui::JobRecord& j) {
    return {
        {"id", j.id},
        {"printer", j.printer},
        {"document", j.document},
        {"datatype", j.datatype},
        {"status", j.status},
        {"sizeBytes", j.size},
        {"outputFile", j.outputFile.empty() ? nlohmann::ordered_json(nullptr)
                                            : nlohmann::ordered_json(j.outputFile)},
        {"file", j.file},
        {"server", j.queue.empty() ? nlohmann::ordered_json(nullptr)
                                   : nlohmann::ordered_json{{"queue", j.queue},
                                                            {"jobId", Optional(j.serverJobId)},
                                                            {"state", Optional(j.serverState)}}},
        {"error", Optional(j.error)}};
}

// The job with the id the argument gives.
ppdui::JobRecord NamedJob(const std::string& text) {
    // Nine digits at most give 999999999, which fits 32 bits, so neither stoul nor the cast can
    // overflow. Signs and spaces, which stoul itself would accept, are refused here.
    if (text.empty() || text.size() > 9 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        throw UsageError{"bad job id '" + text + "'"};
    auto job = ppdui::FindJob(static_cast<std::uint32_t>(std::stoul(text)));
    if (!job) throw Failure{"no job " + text};
    return *job;
}

// A value as one word of the text output: "-" where JSON has null.
std::string Shown(const nlohmann::ordered_json& v) {
    // Strings are taken out with get, because dump would put quotes around them; numbers go
    // through dump.
    return v.is_string() ? v.get<std::string>() : v.is_null() ? "-" : v.dump();
}

void PrintJob(const ppdui::JobRecord& job, bool json) {
    const auto fields = JobJson(job);
    if (json) {
        std::printf("%s\n", fields.dump(2).c_str());
        return;
    }
    for (const auto& [k, v] : fields.items()) {
        if (!v.is_object()) {
            std::printf("%-12s %s\n", k.c_str(), Shown(v).c_str());
            continue;
        }
        // Members of an object get a dotted name, such as "server.queue" and "server.jobId". A
        // null server is no object and prints as one line, "server" with "-".
        for (const auto& [member, value] : v.items())
            std::printf("%-12s %s\n", (k + "." + member).c_str(), Shown(value).c_str());
    }
}

int Run(Args& args) {
    bool json = args.flag("json");
    bool raw = args.flag("raw");
    if (args.rest().empty()) throw UsageError{"usage: ppdui jobs list|show|resend ..."};
    const std::string verb = args.rest()[0];
    if (verb == "list") {
        args.expect(1, 1, "ppdui jobs list [--json]");
        nlohmann::ordered_json all = nlohmann::ordered_json::array();
        TextTable table{
            {"ID", "PRINTER", "DOCUMENT", "TYPE", "BYTES", "STATUS", "SERVER JOB", "SERVER STATE"},
            {},
            {true, false, false, false, true, false, true, false}};
        auto jobs = ppdui::ListJobs();
        // Placed before the servers are asked and before any output, so a failure reported here
        // ends the command without a partial list.
        RequireMachineStore();
        // Updates the records in place, which is why it must run before the loop copies them into
        // the rows.
        ppdui::RefreshServerStates(jobs);
        for (const auto& j : jobs) {
            all.push_back(JobJson(j));
            // A server job id of 0 leaves the cell blank, where the JSON has null.
            table.rows.push_back(
                {std::to_string(j.id), j.printer, j.document, j.datatype, std::to_string(j.size),
                 j.status, j.serverJobId ? std::to_string(j.serverJobId) : "", j.serverState});
        }
        if (json)
            std::printf("%s\n", all.dump(2).c_str());
        else
            PrintTable(table);
        return 0;
    }
    if (verb == "show") {
        args.expect(2, 2, "ppdui jobs show ID [--json] [--raw]");
        const std::string& text = args.rest()[1];
        const ppdui::JobRecord job = NamedJob(text);
        // Takes precedence over --json. Nothing but the job's data goes to standard output, so it
        // can be piped or redirected.
        if (raw) {
            std::ifstream in(job.file, std::ios::binary);
            if (!in) throw Failure{"the data of job " + text + " cannot be read"};
            char buf[8192];
            // The last read usually comes up short and fails, yet its bytes still count, hence the
            // gcount test. A file of 10000 bytes gives 8192, then 1808, then 0, which ends the
            // loop.
            while (in.read(buf, sizeof buf) || in.gcount() > 0)
                std::fwrite(buf, 1, static_cast<std::size_t>(in.gcount()), stdout);
            return 0;
        }
        // RefreshServerStates works on a list and changes its records, so the const job is copied
        // into a list of one.
        std::vector<ppdui::JobRecord> one{job};
        ppdui::RefreshServerStates(one);
        PrintJob(one[0], json);
        return 0;
    }
    if (verb == "resend") {
        args.expect(2, 2, "ppdui jobs resend ID [--json]");
        const ppdui::JobRecord job = NamedJob(args.rest()[1]);
        std::string error;
        if (!ppdui::ResendJob(job.id, error))
            throw Failure{"job " + std::to_string(job.id) + " was not sent: " + error};
        // Looks the job up again to print the record as it stands after the resend, not the copy
        // taken before it.
        PrintJob(*ppdui::FindJob(job.id), json);
        return 0;
    }
    throw UsageError{"unknown jobs command '" + verb + "'"};
}

const RegisterCommand kRegister{
    {"jobs", "list the jobs the spooler kept, and send them again", kHelp, Run}};

}  // namespace
}  // namespace host
