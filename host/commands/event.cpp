// ppdui event printer NAME initialize|cache-refresh
#include <cstdio>

#include <nlohmann/json.hpp>

#include "command.h"
#include "platform/driver_events.h"
#include "platform/text.h"
#include "printer_events.h"
#include "spooler_util.h"

namespace host {
namespace {

// Sends one of two printer events to a printer's driver module through SendPrinterEvent and
// reports the outcome. Run checks the words, maps the event's name to its constant, and turns the
// result into both the output and the exit status.
const char kHelp[] =
    "usage: ppdui event printer NAME initialize|cache-refresh [--json]\n\n"
    "Sends a printer event to the printer's driver module as the spooler does:\n"
    "initialize when a printer is created (ppdui printer add sends it too),\n"
    "cache-refresh when a connected printer's cache is refreshed. The module brings\n"
    "the printer's stored configuration up to date and selects its print processor.\n";

int Run(Args& args) {
    const bool json = args.flag("json");
    // Comes before the words are indexed, since rest()[0] to rest()[2] are read below.
    args.expect(3, 3, "ppdui event printer NAME initialize|cache-refresh");
    if (args.rest()[0] != "printer") throw UsageError{"usage: ppdui event printer NAME EVENT"};
    const std::string name = args.rest()[1];
    const std::string which = args.rest()[2];
    // Has no starting value; the one branch that does not set it throws.
    int event;
    if (which == "initialize")
        event = PRINTER_EVENT_INITIALIZE;
    else if (which == "cache-refresh")
        event = PRINTER_EVENT_CACHE_REFRESH;
    else
        throw UsageError{"the event is initialize or cache-refresh"};
    const BOOL result = SendPrinterEvent(name, event);
    if (json) {
        // JSON gives the result as true or false, whereas the text form prints the number itself.
        nlohmann::ordered_json j{{"printer", name}, {"event", which}, {"result", result != FALSE}};
        std::printf("%s\n", j.dump(2).c_str());
    } else {
        std::printf("%s event for '%s': %d\n", which.c_str(), name.c_str(), result);
    }
    // A zero result is no exception here: the report is printed as usual, and scripts see exit
    // status 1.
    return result ? 0 : 1;
}

const RegisterCommand kRegister{{"event", "send a printer event to the driver module", kHelp, Run}};

}  // namespace

}  // namespace host
