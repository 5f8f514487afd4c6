// docs/cli.md shows every command's JSON output: each example there is compared with
// the output of the command it documents, key for key and type for type.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host_printer_test.h"

namespace {

using nlohmann::json;
using testing_support::RunHost;

// Reads the whole page through its stream buffer into one string. If the file can't be opened the
// string is empty, no example is found in it, and the test stops at its check for an empty map.
std::string DocText() {
    std::ifstream in(std::string(PPDUI_SOURCE_DIR) + "/docs/cli.md");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The documented examples: the blocks "```json cmd=ID" by their ID.
std::map<std::string, json> DocumentedExamples(const std::string& text) {
    // Cuts each block out by position. For an opening line "```json cmd=atoms" the 12 characters
    // of the opening are skipped, the ID "atoms" runs to the line's end, and the JSON text runs
    // from the next line to the closing fence. If an ID occurs twice, the later block replaces the
    // earlier one.
    std::map<std::string, json> examples;
    const std::string opening = "```json cmd=";
    for (std::size_t at = text.find(opening); at != std::string::npos;
         at = text.find(opening, at + 1)) {
        const std::size_t idEnd = text.find('\n', at);
        const std::string id = text.substr(at + opening.size(), idEnd - at - opening.size());
        // The newline in the search text ties the closing fence to the start of a line, so
        // backticks within a line of the example don't end it.
        const std::size_t close = text.find("\n```", idEnd);
        // With exceptions off, text that is no JSON becomes a discarded value. It stays in the map
        // under its ID, so the test can name the broken block instead of ending in a throw.
        examples[id] = json::parse(text.substr(idEnd + 1, close - idEnd - 1), nullptr, false);
    }
    return examples;
}

// Puts integers and fractions in one kind, so a documented 1 agrees with a printed 2.5. The text
// serves both as the value compared and as the wording of the fault.
const char* Kind(const json& j) {
    if (j.is_number()) return "a number";
    if (j.is_string()) return "a text";
    if (j.is_boolean()) return "true or false";
    if (j.is_array()) return "an array";
    if (j.is_object()) return "an object";
    return "null";
}

// The differences between the documented shape and the output. A documented null
// stands for any value, an output null for "not answered"; "..." admits more keys;
// each element of an array has the shape of one of the documented elements.
void CompareShape(const json& doc, const json& out, const std::string& path,
                  std::vector<std::string>& faults) {
    // Has to come before the comparison of kinds, where null would differ from everything but
    // null.
    if (doc.is_null() || out.is_null()) return;
    // One side is made a std::string so that the texts are compared and not the addresses of two
    // literals.
    if (std::string(Kind(doc)) != Kind(out)) {
        faults.push_back(path + ": " + Kind(doc) + " documented, " + Kind(out) + " printed");
        return;
    }
    // Goes through the keys in both directions. "..." silences the second direction alone: with
    // {"a": 1, "...": 0} documented, {"a": 2, "b": 3} passes, but an output without "a" is still a
    // fault.
    if (doc.is_object()) {
        for (const auto& [key, value] : doc.items()) {
            if (key == "...") continue;
            if (!out.contains(key))
                faults.push_back(path + "." + key + ": documented, not printed");
            else
                CompareShape(value, out[key], path + "." + key, faults);
        }
        if (doc.contains("...")) return;
        for (const auto& [key, value] : out.items())
            if (!doc.contains(key))
                faults.push_back(path + "." + key + ": printed, not documented");
    } else if (doc.is_array() && !doc.empty()) {
        // An empty printed array passes, since there is no element to compare, and an empty
        // documented one accepts whatever is printed.
        for (std::size_t i = 0; i < out.size(); ++i) {
            const std::string at = path + "[" + std::to_string(i) + "]";
            // Each attempt collects its faults apart, so a failed one leaves no trace when another
            // matches. With [1, "x"] documented and ["y"] printed, the first attempt finds a text
            // for a number, the second fits, and nothing is reported. If none fits, the faults
            // against the first documented element are the ones shown.
            std::vector<std::string> first;
            CompareShape(doc[0], out[i], at, first);
            bool matched = first.empty();
            for (std::size_t k = 1; k < doc.size() && !matched; ++k) {
                std::vector<std::string> other;
                CompareShape(doc[k], out[i], at, other);
                matched = other.empty();
            }
            if (!matched) faults.insert(faults.end(), first.begin(), first.end());
        }
    }
}

class JsonStyleTest : public host_test::HostPrinterTest {
  protected:
    std::string File(const char* name) { return (root() / name).string(); }
};

TEST_F(JsonStyleTest, EveryDocumentedOutputHasTheDocumentedKeys) {
    const std::string text = DocText();
    const auto examples = DocumentedExamples(text);
    ASSERT_FALSE(examples.empty());

    // What the commands below read: a job, values, files and scripts.
    const std::string ppd = File("CV7350.PPD");
    std::filesystem::copy_file(std::string(PPDUI_SOURCE_DIR) + "/host/demo/CV7350.PPD", ppd);
    std::ofstream(File("dump.script")) << "dump\n";
    // The value is UTF-8 beyond ASCII. The JSON parser rejects malformed UTF-8, so data-list and
    // data-get must print it intact.
    Host({"data", "set", "P", "Owner", "text", "Zo\xC3\xAB"});
    Host({"profile", "set", "kp.ini", "Options", "Bits", "7"});
    Host({"registry", "set", "SOFTWARE\\corvale", "Dir", "sz", "C:\\corvale"});
    Host({"device", "set", "P", "--memory", "32768"});
    Host({"printer", "default", "P"});
    // jobs-show asks for job 1, so something must have been printed before the table runs.
    Host({"print", "P"});

    // The rows run in this order on one machine, and some need an earlier one: printer-add makes
    // the Q that printer-remove takes away, printer-defaults writes the d.dm that devmode-dump
    // reads, and data-get must come before data-delete.
    struct Case {
        const char* id;
        std::vector<std::string> args;
    } cases[] = {
        {"machine-show", {"machine", "show"}},
        {"machine-log", {"machine", "log"}},
        {"profile-get", {"profile", "get", "kp.ini", "Options", "Bits"}},
        {"profile-list", {"profile", "list", "kp.ini"}},
        {"registry-get", {"registry", "get", "SOFTWARE\\corvale", "Dir"}},
        {"atoms", {"atoms"}},
        {"printer-list", {"printer", "list"}},
        {"printer-show", {"printer", "show", "P"}},
        {"printer-add", {"printer", "add", "Q", "--ppd", ppd}},
        {"printer-remove", {"printer", "remove", "Q"}},
        {"printer-default", {"printer", "default"}},
        {"printer-defaults", {"printer", "defaults", "P", "--out", File("d.dm")}},
        {"devmode-dump", {"devmode", "dump", File("d.dm")}},
        {"settings", {"settings", "P"}},
        {"options-list", {"options", "P"}},
        {"options-set", {"options", "P", "-o", "PageSize=A5"}},
        {"data-list", {"data", "list", "P"}},
        {"data-get", {"data", "get", "P", "Owner"}},
        {"data-delete", {"data", "delete", "P", "Owner"}},
        {"forms-list", {"forms", "list"}},
        {"print", {"print", "P"}},
        {"jobs-list", {"jobs", "list"}},
        {"jobs-show", {"jobs", "show", "1"}},
        {"caps-number", {"caps", "P", "copies"}},
        {"caps-not-answered", {"caps", "P", "99"}},
        {"caps-papers", {"caps", "P", "papers"}},
        {"caps-papernames", {"caps", "P", "papernames"}},
        {"caps-papersize", {"caps", "P", "papersize"}},
        {"caps-resolutions", {"caps", "P", "enumresolutions"}},
        {"caps-extent", {"caps", "P", "minextent"}},
        {"caps-all", {"caps", "P", "all"}},
        {"event", {"event", "printer", "P", "cache-refresh"}},
        {"upgrade", {"upgrade", "P"}},
        {"companions", {"companions"}},
        {"device-show", {"device", "show", "P"}},
        {"ppd-dump", {"ppd", "dump", ppd}},
        {"ppd-load", {"ppd", "load", ppd}},
        {"ppd-check", {"ppd", "check", ppd}},
        {"sheet", {"sheet", "P", "--script", File("dump.script")}},
        {"ui-run", {"ui", "run", File("dump.script")}},
        {"machine-set", {"machine", "set", "country", "81"}},
    };
    std::set<std::string> checked;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.id);
        auto example = examples.find(k.id);
        ASSERT_NE(example, examples.end()) << "docs/cli.md has no block for " << k.id;
        ASSERT_FALSE(example->second.is_discarded()) << "the example is no JSON";
        std::vector<std::string> args = k.args;
        args.push_back("--json");
        std::string out;
        // This holds for caps-not-answered too: a question the driver doesn't answer is still a
        // successful command.
        ASSERT_EQ(RunHost(root(), args, &out), 0) << out;
        const json printed = json::parse(out, nullptr, false);
        ASSERT_FALSE(printed.is_discarded()) << out;
        std::vector<std::string> faults;
        CompareShape(example->second, printed, k.id, faults);
        // Faults are added without stopping, so one run shows the differences of all the commands
        // that ran.
        for (const auto& f : faults)
            ADD_FAILURE() << f << "\n" << out;
        checked.insert(k.id);
    }
    // The opposite direction of the lookup above: a block added to the page without a row in the
    // table fails here.
    for (const auto& [id, example] : examples)
        EXPECT_TRUE(checked.count(id)) << "the block " << id << " is checked by no case";

    // Every command has its JSON documented, or is named among those without.
    const std::string without = text.substr(text.find("### Without JSON output"));
    std::string list;
    ASSERT_EQ(RunHost(root(), {"help"}, &list), 0);
    std::istringstream lines(list);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("  ")) continue;
        const std::string name = line.substr(2, line.find(' ', 2) - 2);
        bool documented = without.find("`ppdui " + name) != std::string::npos;
        // The dash matters: "caps-all" documents caps, while "printer-list" must not count as
        // documentation for print.
        for (const auto& [id, example] : examples)
            documented = documented || id == name || id.starts_with(name + "-");
        EXPECT_TRUE(documented) << name << " is not in docs/cli.md";
    }
}

}  // namespace
