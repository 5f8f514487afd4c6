// ppdui atoms
#include <cstdio>

#include <nlohmann/json.hpp>

#include "command.h"
#include "platform/atoms.h"

namespace host {
namespace {

const char kHelp[] =
    "usage: ppdui atoms [--json]\n\n"
    "Lists the machine's global atoms with their numbers and use counts.\n";

int Run(Args& args) {
    bool json = args.flag("json");
    args.expect(0, 0, "ppdui atoms [--json]");
    auto atoms = ppdui::GlobalAtoms();
    if (json) {
        nlohmann::ordered_json j = nlohmann::ordered_json::array();
        for (const auto& a : atoms)
            j.push_back({{"atom", a.atom}, {"name", a.name}, {"refs", a.refs}});
        std::printf("%s\n", j.dump(2).c_str());
    } else {
        for (const auto& a : atoms)
            std::printf("0x%04X %3d %s\n", a.atom, a.refs, a.name.c_str());
    }
    return 0;
}

const RegisterCommand kRegister{{"atoms", "list the machine's global atoms", kHelp, Run}};

}  // namespace
}  // namespace host
