// ppdui forms list
#include <cstdio>
#include <memory>

#include <nlohmann/json.hpp>

#include "command.h"
#include "platform/spooler.h"
#include "spooler_util.h"
#include "text_table.h"

namespace host {
namespace {

const char kHelp[] =
    "usage: ppdui forms list [--json]\n\n"
    "Lists the machine's forms: the built-in ones, user forms and printer forms,\n"
    "with their sizes in millimetres (JSON: micrometres, and the imageable area).\n";

const char* Kind(DWORD flags) {
    return flags == FORM_BUILTIN ? "builtin" : flags == FORM_PRINTER ? "printer" : "user";
}

// Micrometres as millimetres to a tenth: 215900 as "215.9".
std::string MillimetresOfMicrons(LONG microns) {
    return Millimetres((static_cast<long>(microns) + 50) / 100);
}

int Run(Args& args) {
    bool json = args.flag("json");
    args.expect(1, 1, "ppdui forms list [--json]");
    if (args.rest()[0] != "list")
        throw UsageError{"unknown forms command '" + args.rest()[0] + "'"};
    HANDLE server = nullptr;
    if (!OpenPrinterW(nullptr, &server, nullptr))
        throw Failure{"the print server cannot be opened"};
    Printer closer(server);
    DWORD needed = 0, count = 0;
    EnumFormsW(server, 1, nullptr, 0, &needed, &count);
    auto block = std::make_unique<std::uint64_t[]>(needed / 8 + 1);
    if (!EnumFormsW(server, 1, reinterpret_cast<LPBYTE>(block.get()), needed, &needed, &count))
        throw Failure{SpoolerError(GetLastError(), "forms")};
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
        table.rows.push_back({Utf8(f.pName), Kind(f.Flags), MillimetresOfMicrons(f.Size.cx),
                              MillimetresOfMicrons(f.Size.cy)});
    }
    if (json)
        std::printf("%s\n", j.dump(2).c_str());
    else
        PrintTable(table);
    return 0;
}

const RegisterCommand kRegister{{"forms", "list the machine's forms", kHelp, Run}};

}  // namespace
}  // namespace host
