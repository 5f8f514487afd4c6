// ppdui forms list|add|delete
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <nlohmann/json.hpp>

#include "command.h"
#include "platform/spooler.h"
#include "platform/text.h"
#include "spooler_util.h"
#include "text_table.h"

namespace host {
namespace {

// Lists, adds and deletes the print server's forms. Run validates the verb, opens the server and
// either passes its handle to Change for add and delete, or enumerates the forms into a table and
// a JSON array. Sizes are held in micrometres; the command line and the table use millimetres, so
// two helpers convert in each direction.
const char kHelp[] =
    "usage: ppdui forms list [--json]\n"
    "       ppdui forms add NAME WIDTH HEIGHT [--printer]\n"
    "       ppdui forms delete NAME\n\n"
    "list   the machine's forms: the built-in ones, user forms and printer forms,\n"
    "       with their sizes in millimetres (JSON: micrometres, and the imageable area)\n"
    "add    adds a user form (--printer: a printer form) of WIDTH by HEIGHT\n"
    "       millimetres (a tenth at most: 215.9), imageable to its edges\n"
    "delete deletes a user or printer form; built-in forms stay\n";

// Compares the whole flags value, not single bits, so whatever is neither exactly FORM_BUILTIN nor
// exactly FORM_PRINTER is called "user".
const char* Kind(DWORD flags) {
    return flags == FORM_BUILTIN ? "builtin" : flags == FORM_PRINTER ? "printer" : "user";
}

// Micrometres as millimetres to a tenth: 215900 as "215.9".
std::string MillimetresOfMicrons(LONG microns) {
    // Adding 50 before the division rounds to the nearest tenth: 215960 becomes 216010, then 2160
    // tenths.
    return Millimetres((static_cast<long>(microns) + 50) / 100);
}

// Millimetres given on the command line ("215.9") as micrometres.
LONG MicronsOfMillimetres(const std::string& text) {
    char* end = nullptr;
    const double mm = std::strtod(text.c_str(), &end);
    // Writing !(mm > 0) also refuses NaN, which would pass a test for mm <= 0. Infinity falls to
    // the upper limit, and that limit keeps the result at 10000000 or less, within a LONG.
    if (text.empty() || *end != '\0' || !(mm > 0) || mm > 10000)
        throw UsageError{"'" + text + "' is not a length in millimetres"};
    // Rounds to whole tenths first and scales afterwards: 215.94 gives 2159 tenths and so 215900.
    return static_cast<LONG>(std::lround(mm * 10) * 100);
}

// Relies on Run having let through just "add" or "delete" with at least one word after it, because
// the name is read before expect is called.
int Change(Args& args, HANDLE server) {
    const std::string verb = args.rest()[0];
    const std::u16string name = ppdui::ToUtf16(args.rest()[1]);
    if (verb == "delete") {
        args.expect(2, 2, "ppdui forms delete NAME");
        if (!DeleteFormW(server, name.c_str()))
            throw Failure{SpoolerError(GetLastError(), args.rest()[1])};
        return 0;
    }
    const bool printerForm = args.flag("printer");
    args.expect(4, 4, "ppdui forms add NAME WIDTH HEIGHT [--printer]");
    // The name is checked on adding; a delete passes the name to the spooler as given.
    if (const std::string what = ForbiddenNameCharacter(name, u""); !what.empty())
        throw UsageError{"invalid form name: it holds " + what + " (no control characters)"};
    const LONG w = MicronsOfMillimetres(args.rest()[2]);
    const LONG h = MicronsOfMillimetres(args.rest()[3]);
    // FORM_INFO_1W holds a non-const pointer to the name, hence this copy, which must live until
    // AddFormW returns.
    std::u16string stored = name;
    // The second rectangle is the imageable area; from 0, 0 to w, h it covers the full sheet.
    FORM_INFO_1W form{static_cast<DWORD>(printerForm ? FORM_PRINTER : FORM_USER),
                      stored.data(),
                      {w, h},
                      {0, 0, w, h}};
    if (!AddFormW(server, 1, reinterpret_cast<LPBYTE>(&form)))
        throw Failure{SpoolerError(GetLastError(), args.rest()[1])};
    return 0;
}

int Run(Args& args) {
    bool json = args.flag("json");
    if (args.rest().empty()) throw UsageError{"ppdui forms list|add|delete ..."};
    const std::string verb = args.rest()[0];
    if (verb != "list" && verb != "add" && verb != "delete")
        throw UsageError{"unknown forms command '" + verb + "'"};
    if (verb == "list") args.expect(1, 1, "ppdui forms list [--json]");
    if (verb != "list" && args.rest().size() < 2)
        throw UsageError{"ppdui forms " + verb + " needs a form name"};
    HANDLE server = nullptr;
    // A null printer name opens the print server itself, and the form calls below work on that
    // handle.
    if (!OpenPrinterW(nullptr, &server, nullptr))
        throw Failure{"the print server cannot be opened"};
    // Stays in scope until Run returns or throws, so it outlasts Change as well as the listing.
    Printer closer(server);
    if (verb != "list") return Change(args, server);
    DWORD count = 0, error = 0;
    const SpoolerBlock block = FetchSpoolerBlock(
        [&](LPBYTE b, DWORD n, LPDWORD need) { return EnumFormsW(server, 1, b, n, need, &count); },
        &error);
    // The error comes from the variable that FetchSpoolerBlock filled, not from a later
    // GetLastError.
    if (!block) throw Failure{SpoolerError(error, "forms")};
    auto* forms = reinterpret_cast<const FORM_INFO_1W*>(block.get());
    nlohmann::ordered_json j = nlohmann::ordered_json::array();
    TextTable table{{"FORM", "KIND", "WIDTH MM", "HEIGHT MM"}, {}, {false, false, true, true}};
    for (DWORD i = 0; i < count; ++i) {
        const auto& f = forms[i];
        j.push_back({{"name", Utf8(f.pName)},
                     {"kind", Kind(f.Flags)},
                     {"flags", f.Flags},
                     {"widthMicrons", f.Size.cx},
                     {"heightMicrons", f.Size.cy},
                     {"imageableAreaMicrons",
                      {{"left", f.ImageableArea.left},
                       {"top", f.ImageableArea.top},
                       {"right", f.ImageableArea.right},
                       {"bottom", f.ImageableArea.bottom}}}});
        // The cells must keep the order of the headings above. Widths here are rounded to a tenth,
        // while the JSON carries the exact micrometres.
        table.rows.push_back({Utf8(f.pName), Kind(f.Flags), MillimetresOfMicrons(f.Size.cx),
                              MillimetresOfMicrons(f.Size.cy)});
    }
    if (json)
        std::printf("%s\n", j.dump(2).c_str());
    else
        PrintTable(table);
    return 0;
}

const RegisterCommand kRegister{{"forms", "list, add and delete the machine's forms", kHelp, Run}};

}  // namespace
}  // namespace host
