// ppdui forms list
#include <cstdio>
#include <memory>

#include <nlohmann/json.hpp>

#include "command.h"
#include "platform/spooler.h"
#include "spooler_util.h"

namespace host {
namespace {

const char kHelp[] =
    "usage: ppdui forms list [--json]\n\n"
    "Lists the machine's forms: the built-in ones, user forms and printer forms,\n"
    "with their sizes in micrometres.\n";

const char* Kind(DWORD flags) {
    return flags == FORM_BUILTIN ? "builtin" : flags == FORM_PRINTER ? "printer" : "user";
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
    for (DWORD i = 0; i < count; ++i) {
        const auto& f = forms[i];
        if (json) {
            j.push_back({{"name", Utf8(f.pName)},
                         {"kind", Kind(f.Flags)},
                         {"flags", f.Flags},
                         {"width", f.Size.cx},
                         {"height", f.Size.cy},
                         {"imageable",
                          {f.ImageableArea.left, f.ImageableArea.top, f.ImageableArea.right,
                           f.ImageableArea.bottom}}});
        } else {
            std::printf("%-28s %-8s %8d x %-8d\n", Utf8(f.pName).c_str(), Kind(f.Flags),
                        static_cast<int>(f.Size.cx), static_cast<int>(f.Size.cy));
        }
    }
    if (json) std::printf("%s\n", j.dump(2).c_str());
    return 0;
}

const RegisterCommand kRegister{{"forms", "list the machine's forms", kHelp, Run}};

}  // namespace
}  // namespace host
