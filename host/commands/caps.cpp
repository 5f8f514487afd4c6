// ppdui caps NAME CAPABILITY [--devmode FILE] [--json]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "command.h"
#include "module_library.h"
#include "platform/printer_driver_ui.h"
#include "platform/text.h"
#include "settings_file.h"
#include "ppd_verdict.h"
#include "spooler_util.h"

namespace host {
namespace {

const char kHelp[] =
    "usage: ppdui caps NAME CAPABILITY [--devmode FILE] [--json]\n\n"
    "Asks the printer's driver module a device capability, as an application does,\n"
    "optionally in the light of the settings record in FILE. CAPABILITY is a number\n"
    "or a name (papers, papersize, papernames, bins, binnames, enumresolutions,\n"
    "copies, orientation, ...); 'all' asks every one. Any number is passed to the\n"
    "driver, and its result printed; the lists it fills in are decoded beside it\n"
    "(JSON: result and list), packed extents as width and height; -1 means not\n"
    "answered.\n";

enum class Shape { Number, Extent, Words, Points, Names };

struct Capability {
    const char* name;
    WORD number;
    Shape shape;
    int nameChars = 0;  // width of one name in characters
};

const Capability kCapabilities[] = {
    {"fields", DC_FIELDS, Shape::Number},
    {"papers", DC_PAPERS, Shape::Words},
    {"papersize", DC_PAPERSIZE, Shape::Points},
    {"minextent", DC_MINEXTENT, Shape::Extent},
    {"maxextent", DC_MAXEXTENT, Shape::Extent},
    {"bins", DC_BINS, Shape::Words},
    {"duplex", DC_DUPLEX, Shape::Number},
    {"size", DC_SIZE, Shape::Number},
    {"extra", DC_EXTRA, Shape::Number},
    {"version", DC_VERSION, Shape::Number},
    {"driver", DC_DRIVER, Shape::Number},
    {"binnames", DC_BINNAMES, Shape::Names, 24},
    {"enumresolutions", DC_ENUMRESOLUTIONS, Shape::Points},
    {"filedependencies", DC_FILEDEPENDENCIES, Shape::Names, 64},
    {"truetype", DC_TRUETYPE, Shape::Number},
    {"papernames", DC_PAPERNAMES, Shape::Names, 64},
    {"orientation", DC_ORIENTATION, Shape::Number},
    {"copies", DC_COPIES, Shape::Number},
    {"binadjust", DC_BINADJUST, Shape::Number},
    {"emfcompliant", DC_EMF_COMPLIANT, Shape::Number},
    {"datatypeproduced", DC_DATATYPE_PRODUCED, Shape::Number},
    {"collate", DC_COLLATE, Shape::Number},
    {"manufacturer", DC_MANUFACTURER, Shape::Number},
    {"model", DC_MODEL, Shape::Number},
    {"personality", DC_PERSONALITY, Shape::Number},
    {"printrate", DC_PRINTRATE, Shape::Number},
    {"printrateunit", DC_PRINTRATEUNIT, Shape::Number},
    {"printermem", DC_PRINTERMEM, Shape::Number},
    {"mediaready", DC_MEDIAREADY, Shape::Names, 64},
    {"staple", DC_STAPLE, Shape::Number},
    {"printrateppm", DC_PRINTRATEPPM, Shape::Number},
    {"colordevice", DC_COLORDEVICE, Shape::Number},
    {"nup", DC_NUP, Shape::Number},
};

using DeviceCapabilitiesFn = DWORD (*)(HANDLE, LPWSTR, WORD, void*, DEVMODEW*);

// The capability a word names: a known name or number, else any other number,
// which the driver answers itself (-1 when it does not know it).
std::optional<Capability> Find(const std::string& word) {
    for (const Capability& c : kCapabilities)
        if (word == c.name) return c;
    if (word.empty() || word.size() > 5 ||
        word.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const long number = std::strtol(word.c_str(), nullptr, 10);
    if (number > 0xFFFF) return std::nullopt;
    for (const Capability& c : kCapabilities)
        if (c.number == number) return c;
    static std::vector<std::string> names;  // the names of numbers asked, kept alive
    names.push_back(word);
    return Capability{names.back().c_str(), static_cast<WORD>(number), Shape::Number};
}

std::size_t ElementSize(const Capability& c) {
    switch (c.shape) {
        case Shape::Words:
            return 2;
        case Shape::Points:
            return 8;
        case Shape::Names:
            return static_cast<std::size_t>(c.nameChars) * 2;
        default:
            return 0;
    }
}

nlohmann::ordered_json Ask(DeviceCapabilitiesFn caps, HANDLE printer, LPWSTR device,
                           const Capability& c, DEVMODEW* settings) {
    LONG count = static_cast<LONG>(caps(printer, device, c.number, nullptr, settings));
    if (c.shape == Shape::Number || count < 0) return count;
    // A list: the driver's result, and the list it fills in decoded beside it.
    if (c.shape == Shape::Extent)
        return {{"width", count & 0xFFFF}, {"height", (count >> 16) & 0xFFFF}};
    // Room for the count the first call gave, and a little more for names.
    std::vector<std::uint64_t> buffer(
        (ElementSize(c) * static_cast<std::size_t>(count + 1) + 7) / 8 + 1);
    count = static_cast<LONG>(caps(printer, device, c.number, buffer.data(), settings));
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(buffer.data());
    for (LONG i = 0; i < count; ++i) {
        const std::uint8_t* at = bytes + ElementSize(c) * static_cast<std::size_t>(i);
        if (c.shape == Shape::Words) {
            WORD w;
            std::memcpy(&w, at, 2);
            list.push_back(w);
        } else if (c.shape == Shape::Points) {
            LONG xy[2];
            std::memcpy(xy, at, 8);
            list.push_back({xy[0], xy[1]});
        } else {
            std::u16string name(reinterpret_cast<const char16_t*>(at),
                                static_cast<std::size_t>(c.nameChars));
            name.resize(std::u16string_view(name.c_str()).size());
            list.push_back(ppdui::ToUtf8(name));
        }
    }
    return {{"result", count}, {"list", list}};
}

int Run(Args& args) {
    bool json = args.flag("json");
    std::optional<std::string> devmodeFile = args.option("devmode");
    args.noMoreOptions();
    args.expect(2, 2, "ppdui caps NAME CAPABILITY [--devmode FILE] [--json]");
    const std::string& name = args.rest()[0];
    const std::string& which = args.rest()[1];
    std::vector<Capability> asked;
    if (which == "all") {
        asked.assign(std::begin(kCapabilities), std::end(kCapabilities));
    } else if (auto c = Find(which)) {
        asked.push_back(*c);
    } else {
        throw UsageError{"unknown capability '" + which + "' (a name or a number from 0 to 65535)"};
    }
    std::vector<std::uint8_t> settings;
    if (devmodeFile) settings = ReadSettingsFile(*devmodeFile);
    auto* record = settings.empty() ? nullptr : reinterpret_cast<DEVMODEW*>(settings.data());

    Printer printer(name);
    RequirePrinterDescription(printer.get(), name);
    ModuleLibrary module(printer.get());
    auto caps = module.entry<DeviceCapabilitiesFn>("DrvDeviceCapabilities");
    std::u16string device = ppdui::ToUtf16(name);
    nlohmann::ordered_json all;
    for (const Capability& c : asked)
        all[c.name] = Ask(caps, printer.get(), device.data(), c, record);
    if (json) {
        std::printf("%s\n", (asked.size() == 1 ? all.front() : all).dump(2).c_str());
        return 0;
    }
    for (auto it = all.begin(); it != all.end(); ++it) {
        if (it->is_object() && it->contains("list")) {
            std::printf("%-16s %s\n", it.key().c_str(), (*it)["result"].dump().c_str());
            for (const auto& item : (*it)["list"])
                std::printf("  %s\n", item.is_string() ? item.get<std::string>().c_str()
                                                       : item.dump().c_str());
        } else {
            std::printf("%-16s %s\n", it.key().c_str(), it->dump().c_str());
        }
    }
    return 0;
}

const RegisterCommand kRegister{
    {"caps", "ask the printer's driver a device capability", kHelp, Run}};

}  // namespace
}  // namespace host
