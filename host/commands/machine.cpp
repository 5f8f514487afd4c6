// ppdui machine show|set KEY VALUE
#include <cstdio>

#include <nlohmann/json.hpp>

#include "command.h"
#include "platform/machine.h"
#include "spooler_util.h"

namespace host {
namespace {

// Shows and changes the simulated machine's settings and prints its log of requests. Run has one
// branch per verb, with the data coming from the ppdui machine functions. Where --json is given,
// settings pass through SettingJson, so show and set give the same key the same JSON type.
const char kHelp[] =
    "usage: ppdui machine show [--json]\n"
    "       ppdui machine set KEY VALUE\n"
    "       ppdui machine log [--json]\n\n"
    "log lists what programs asked of the help engine (help) and the shell (shell).\n\n"
    "Shows or changes the machine's settings:\n"
    "  country   the user's country code (a number, 1 = United States, 81 = Japan)\n"
    "  codepage  the 8-bit code page: 1252 or 932\n"
    "  user      the user name\n"
    "  computer  the computer name\n"
    "  admin     whether the user is an administrator: yes or no\n"
    "  clock     a fixed local time such as 2026-12-15T08:30:00, or real\n";

// A setting as JSON: the numbers as numbers, admin as true or false, the others as
// the texts they are.
nlohmann::ordered_json SettingJson(const std::string& key, const std::string& value) {
    if (key == "country" || key == "codepage") {
        try {
            // Turns "932" into the number 932. A text that stol cannot read, an empty one
            // included, makes it throw, and the value is then passed on as text so that the output
            // still has it.
            return std::stol(value);
        } catch (...) {
            return value;
        }
    }
    // Anything other than exactly "yes" becomes false.
    if (key == "admin") return value == "yes";
    return value;
}

int Run(Args& args) {
    bool json = args.flag("json");
    if (args.rest().empty()) throw UsageError{"usage: ppdui machine show|set|log ..."};
    std::string verb = args.rest()[0];
    if (verb == "show") {
        args.expect(1, 1, "ppdui machine show [--json]");
        auto settings = ppdui::MachineSettings();
        if (json) {
            nlohmann::ordered_json j;
            // Set first because ordered_json keeps the order of insertion, so root leads the
            // output as it does in the text form.
            j["root"] = ppdui::MachineRoot();
            for (const auto& [k, v] : settings)
                j[k] = SettingJson(k, v);
            std::printf("%s\n", j.dump(2).c_str());
        } else {
            std::printf("%-9s %s\n", "root", ppdui::MachineRoot().c_str());
            for (const auto& [k, v] : settings)
                std::printf("%-9s %s\n", k.c_str(), v.c_str());
        }
        return 0;
    }
    if (verb == "set") {
        args.expect(3, 3, "ppdui machine set KEY VALUE");
        // A returned value is an error message; an empty result means the setting was changed.
        // Without --json a successful change prints nothing.
        if (auto err = ppdui::SetMachineSetting(args.rest()[1], args.rest()[2])) {
            RequireMachineStore();  // a store that failed is no fault of the request
            throw UsageError{*err};
        }
        if (json) {
            nlohmann::ordered_json j;
            // Reads the setting back instead of repeating the argument, so the output shows what
            // is now in effect.
            j[args.rest()[1]] =
                SettingJson(args.rest()[1], ppdui::GetMachineSetting(args.rest()[1]));
            std::printf("%s\n", j.dump(2).c_str());
        }
        return 0;
    }
    if (verb == "log") {
        args.expect(1, 1, "ppdui machine log [--json]");
        auto entries = ppdui::MachineLog();
        if (json) {
            nlohmann::ordered_json all = nlohmann::ordered_json::array();
            // The process id appears in the JSON but not in the text lines below.
            for (const auto& e : entries)
                all.push_back(nlohmann::ordered_json{
                    {"time", e.time}, {"pid", e.pid}, {"kind", e.kind}, {"text", e.text}});
            std::printf("%s\n", all.dump(2).c_str());
        } else {
            for (const auto& e : entries)
                std::printf("%s %-5s %s\n", e.time.c_str(), e.kind.c_str(), e.text.c_str());
        }
        return 0;
    }
    // Reached by a verb that none of the branches above returned for.
    throw UsageError{"unknown machine command '" + verb + "'"};
}

const RegisterCommand kRegister{{"machine", "show or change the machine's settings", kHelp, Run}};

}  // namespace
}  // namespace host
