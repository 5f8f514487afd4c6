// ppdui devmode dump FILE [--json]
#include <cstdio>

#include "command.h"
#include "settings_file.h"
#include "settings_json.h"

namespace host {
namespace {

const char kHelp[] =
    "usage: ppdui devmode dump FILE [--json]\n\n"
    "Prints every named field of the settings record in FILE: the public part, and\n"
    "for this driver's records the private part and its job ticket. The file must\n"
    "pass the platform's validity check first.\n";

int Dump(Args& args, bool json) {
    args.expect(2, 2, "ppdui devmode dump FILE [--json]");
    std::vector<std::uint8_t> bytes = ReadSettingsFile(args.rest()[1]);
    const auto& record = *reinterpret_cast<const DEVMODEW*>(bytes.data());
    nlohmann::ordered_json j = SettingsRecordJson(record, bytes.size());
    if (json)
        std::printf("%s\n", j.dump(2).c_str());
    else
        PrintFlat(j);
    return 0;
}

int Run(Args& args) {
    bool json = args.flag("json");
    args.noMoreOptions();
    if (args.rest().empty()) throw UsageError{"usage: ppdui devmode dump FILE [--json]"};
    const std::string& verb = args.rest()[0];
    if (verb == "dump") return Dump(args, json);
    throw UsageError{"unknown devmode command '" + verb + "'"};
}

const RegisterCommand kRegister{{"devmode", "show settings records kept in files", kHelp, Run}};

}  // namespace
}  // namespace host
