// ppdui printer default: the machine's default printer, used by the commands that
// work on one printer when the name is left out.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host_printer_test.h"

namespace {

using nlohmann::json;
using testing_support::RunHost;

// These tests run the ppdui command line and compare its exit code and its text or JSON output.
// The calls within a test share the fixture's root, so a printer, default or job made by one
// command is seen by the next, and the order of the commands matters. The first test follows the
// default printer from unset, through use by commands given no name, to its removal. The second
// checks the layout of the printed lists.
class DefaultPrinterTest : public host_test::HostPrinterTest {
  protected:
    // The text includes error messages, so failing commands are compared the same way by passing
    // the exit code they should give. A wrong code is recorded but does not stop the test.
    std::string Out(const std::vector<std::string>& args, int exit = 0) {
        std::string out;
        EXPECT_EQ(RunHost(root(), args, &out), exit) << out;
        return out;
    }
};

TEST_F(DefaultPrinterTest, CommandsWithoutANameUseTheDefaultPrinter) {
    EXPECT_EQ(Out({"printer", "default"}), "no default printer\n");
    // A missing name ends with code 2, while a name that matches no printer, as below, ends with
    // 1.
    EXPECT_EQ(Out({"print"}, 2),
              "ppdui: no printer named and no default printer (ppdui printer default NAME)\n");
    EXPECT_EQ(Out({"printer", "default", "Ghost"}, 1), "ppdui: unknown printer 'Ghost'\n");

    Host({"printer", "add", "Second", "--ppd",
          std::string(PPDUI_SOURCE_DIR) + "/host/demo/CV7350.PPD"});
    Out({"printer", "default", "Second"});
    EXPECT_EQ(json::parse(Out({"printer", "default", "--json"})),
              json({{"defaultPrinter", "Second"}}));
    const json job = json::parse(Out({"print", "--json"}));
    EXPECT_EQ(job["printer"], "Second");
    EXPECT_EQ(json::parse(Out({"jobs", "list", "--json"}))[0]["printer"], "Second");
    EXPECT_EQ(json::parse(Out({"options", "--json"}))["printer"], "Second");
    EXPECT_EQ(json::parse(Out({"printer", "show", "--json"}))["name"], "Second");
    EXPECT_EQ(json::parse(Out({"caps", "copies", "--json"}))["result"], 99);
    // Goes through every printer, so the default must be marked on Second and on no other.
    for (const json& p : json::parse(Out({"printer", "list", "--json"})))
        EXPECT_EQ(p["isDefault"], p["name"] == "Second") << p.dump();

    // A removed printer is no default any more.
    Out({"printer", "remove", "Second"});
    // Removing the printer clears the setting to null; it does not pass to another printer.
    EXPECT_EQ(json::parse(Out({"printer", "default", "--json"}))["defaultPrinter"], nullptr);
    EXPECT_EQ(Out({"options"}, 2),
              "ppdui: no printer named and no default printer (ppdui printer default NAME)\n");
}

// The lists a person reads: a header line, then columns that start where the
// header's do.
TEST_F(DefaultPrinterTest, ListsHaveAHeaderAndAlignedColumns) {
    Out({"printer", "default", "P"});
    // Puts a job in the queue, so that the jobs list has a row to check.
    Out({"print", "P"});
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> header;
        std::string row;  // the first row
    } cases[] = {
        {{"printer", "list"},
         {"PRINTER", "DRIVER", "PORT", "PROCESSOR", "DEFAULT"},
         "P        Corvale PL-7350  USB001  KvPrint    yes"},
        {{"forms", "list"}, {"FORM", "KIND", "WIDTH MM", "HEIGHT MM"}, ""},
        {{"jobs", "list"}, {"ID", "PRINTER", "DOCUMENT", "TYPE", "BYTES", "STATUS"}, ""},
        {{"caps", "P", "papers"},
         {"CODE", "NAME", "WIDTH MM", "HEIGHT MM"},
         "   9  A4               209.9        297"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.args[0]);
        const std::string out = Out(k.args);
        const std::string header = out.substr(0, out.find('\n'));
        std::size_t at = 0;
        for (const auto& column : k.header) {
            // Each search starts where the last one matched, so the column names must appear in
            // the given order.
            at = header.find(column, at);
            ASSERT_NE(at, std::string::npos) << column << " in " << header;
        }
        std::istringstream lines(out.substr(header.size() + 1));
        std::string first;
        std::getline(lines, first);
        if (!k.row.empty()) {
            EXPECT_EQ(first, k.row) << out;
        }
        // Every column of every row starts under its header.
        for (std::string line = first; !line.empty(); std::getline(lines, line)) {
            // Starts at 1 because the check looks at the character before a column's start, which
            // the first column does not have.
            for (std::size_t i = 1; i < k.header.size(); ++i) {
                const std::size_t start = header.find(k.header[i]);
                // Skips cells that are empty or right-aligned: a number padded with blanks has
                // blanks here and no text to place.
                if (line.size() <= start || (line[start] == ' ' && line[start - 1] == ' '))
                    continue;
                // Text at the column's start needs a blank before it; otherwise the cell on the
                // left has run into this one, or this one began too early.
                EXPECT_EQ(line[start - 1], ' ') << "column " << k.header[i] << ": " << line;
            }
        }
    }
}

}  // namespace
