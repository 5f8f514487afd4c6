// ppdui jobs list|show
#include <cstdio>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "command.h"
#include "platform/spooler_admin.h"
#include "text_table.h"

namespace host {
namespace {

// Shows the print jobs that the spooler kept, as a list, as the fields of one job or as its raw
// data. Run chooses by verb, and JobJson supplies the one description of a job that the JSON forms
// and the text form of show share. The list's table is filled from the records directly.
const char kHelp[] =
    "usage: ppdui jobs list [--json]\n"
    "       ppdui jobs show ID [--json] [--raw]\n\n"
    "Lists the jobs the spooler kept, or shows one; --raw writes the job's bytes,\n"
    "unchanged, to standard output.\n";

// An empty output file name becomes null, so a reader can tell "no file" from a name. The order of
// the keys here is the order in which show prints them.
nlohmann::ordered_json JobJson(const ppdui::JobRecord& j) {
    return {{"id", j.id},
            {"printer", j.printer},
            {"document", j.document},
            {"datatype", j.datatype},
            {"status", j.status},
            {"sizeBytes", j.size},
            {"outputFile", j.outputFile.empty() ? nlohmann::ordered_json(nullptr)
                                                : nlohmann::ordered_json(j.outputFile)},
            {"file", j.file}};
}

int Run(Args& args) {
    bool json = args.flag("json");
    bool raw = args.flag("raw");
    if (args.rest().empty()) throw UsageError{"usage: ppdui jobs list|show ..."};
    const std::string verb = args.rest()[0];
    if (verb == "list") {
        args.expect(1, 1, "ppdui jobs list [--json]");
        nlohmann::ordered_json all = nlohmann::ordered_json::array();
        // The last list marks the numeric columns, ID and BYTES.
        TextTable table{{"ID", "PRINTER", "DOCUMENT", "TYPE", "BYTES", "STATUS"},
                        {},
                        {true, false, false, false, true, false}};
        // Fills both forms in one pass and prints one of them; with no jobs the JSON is an empty
        // array.
        for (const auto& j : ppdui::ListJobs()) {
            all.push_back(JobJson(j));
            table.rows.push_back({std::to_string(j.id), j.printer, j.document, j.datatype,
                                  std::to_string(j.size), j.status});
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
        // Nine digits reach at most 999999999, which fits 32 bits, so stoul cannot overflow and
        // the cast loses nothing. The digit test also refuses signs and spaces, which stoul would
        // accept.
        if (text.empty() || text.size() > 9 ||
            text.find_first_not_of("0123456789") != std::string::npos)
            throw UsageError{"bad job id '" + text + "'"};
        auto job = ppdui::FindJob(static_cast<std::uint32_t>(std::stoul(text)));
        if (!job) throw Failure{"no job " + text};
        // Tested before `json`, so --raw wins when both are given and nothing else is mixed into
        // the data.
        if (raw) {
            std::ifstream in(job->file, std::ios::binary);
            if (!in) throw Failure{"the data of job " + text + " cannot be read"};
            char buf[8192];
            // The last, short read sets the stream's fail state but still delivers bytes, hence
            // the gcount test. A file of 10000 bytes gives 8192, then 1808, then 0, which ends the
            // loop.
            while (in.read(buf, sizeof buf) || in.gcount() > 0)
                std::fwrite(buf, 1, static_cast<std::size_t>(in.gcount()), stdout);
            return 0;
        }
        if (json) {
            std::printf("%s\n", JobJson(*job).dump(2).c_str());
        } else {
            // Kept in a variable because items() refers to the object, which has to outlive the
            // loop.
            const auto fields = JobJson(*job);
            // Strings print without their JSON quotes, null prints as "-" and numbers print as
            // JSON writes them.
            for (const auto& [k, v] : fields.items())
                std::printf("%-10s %s\n", k.c_str(),
                            v.is_string() ? v.get<std::string>().c_str()
                            : v.is_null() ? "-"
                                          : v.dump().c_str());
        }
        return 0;
    }
    throw UsageError{"unknown jobs command '" + verb + "'"};
}

const RegisterCommand kRegister{{"jobs", "list the jobs the spooler kept", kHelp, Run}};

}  // namespace
}  // namespace host
