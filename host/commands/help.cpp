// ppdui help [COMMAND]
#include <cstdio>

#include "command.h"

namespace host {
namespace {

// Prints the list of registered commands or the stored help text of one, found by name.
const char kHelp[] =
    "usage: ppdui help [COMMAND]\n\n"
    "Lists the commands, or prints the help of one (the same as ppdui COMMAND --help).\n";

int Run(Args& args) {
    args.expect(0, 1, "ppdui help [COMMAND]");
    if (args.rest().empty()) {
        std::printf("usage: ppdui [--root DIR] COMMAND [ARGS...]\n\ncommands:\n");
        PrintCommandList(stdout);
        std::printf("\nppdui help COMMAND shows a command's help.\n");
        return 0;
    }
    // Gives null for a name that is not registered, which is reported as a usage error.
    const Command* c = FindCommand(args.rest()[0]);
    if (!c) throw UsageError{"unknown command '" + args.rest()[0] + "' (see ppdui help)"};
    // fputs writes the text as it is, so a percent sign in it is not read as a format.
    std::fputs(c->help, stdout);
    return 0;
}

const RegisterCommand kRegister{{"help", "list the commands or show one's help", kHelp, Run}};

}  // namespace
}  // namespace host
