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
#include "default_printer.h"
#include "module_library.h"
#include "platform/printer_driver_ui.h"
#include "platform/text.h"
#include "ppd_verdict.h"
#include "settings_file.h"
#include "spooler_util.h"
#include "text_table.h"

namespace host {
namespace {

const char kHelp[] =
    "usage: ppdui caps [NAME] CAPABILITY [--devmode FILE] [--json]\n\n"
    "Asks the printer's driver module a device capability, as an application does,\n"
    "optionally in the light of the settings record in FILE. CAPABILITY is a number\n"
    "or a name (papers, papersize, papernames, bins, binnames, enumresolutions,\n"
    "copies, orientation, ...); 'all' asks every one. Any number is passed to the\n"
    "driver, and its result printed; the lists it fills in are decoded beside it\n"
    "(JSON: result and list), packed extents as width and height in tenths of a\n"
    "millimetre; -1 (JSON null) means not answered. 'papers' prints one table of the\n"
    "papers: code, name and size in millimetres.\n"
    "The name may be left out for the default printer (then CAPABILITY comes first).\n";

enum class Shape { Number, Extent, Words, Points, Names };

struct Capability {
    const char* name;
    WORD number;
    Shape shape;
    int nameChars = 0;  // width of one name in characters
    // The keys of a pair of a Points list.
    const char* first = nullptr;
    const char* second = nullptr;
};

const Capability kCapabilities[] = {
    {"fields", DC_FIELDS, Shape::Number},
    {"papers", DC_PAPERS, Shape::Words},
    {"papersize", DC_PAPERSIZE, Shape::Points, 0, "widthTenthsMm", "heightTenthsMm"},
    {"minextent", DC_MINEXTENT, Shape::Extent},
    {"maxextent", DC_MAXEXTENT, Shape::Extent},
    {"bins", DC_BINS, Shape::Words},
    {"duplex", DC_DUPLEX, Shape::Number},
    {"size", DC_SIZE, Shape::Number},
    {"extra", DC_EXTRA, Shape::Number},
    {"version", DC_VERSION, Shape::Number},
    {"driver", DC_DRIVER, Shape::Number},
    {"binnames", DC_BINNAMES, Shape::Names, 24},
    {"enumresolutions", DC_ENUMRESOLUTIONS, Shape::Points, 0, "xDpi", "yDpi"},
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

using Json = nlohmann::ordered_json;

// The driver's answer: {"result": n} (null when not answered), with the extent's
// two sizes, or the list the driver filled in decoded beside the count.
Json Ask(DeviceCapabilitiesFn caps, HANDLE printer, LPWSTR device, const Capability& c,
         DEVMODEW* settings) {
    LONG count = static_cast<LONG>(caps(printer, device, c.number, nullptr, settings));
    Json answer{{"result", count == -1 ? Json(nullptr) : Json(count)}};
    if (c.shape == Shape::Number || count < 0) return answer;
    if (c.shape == Shape::Extent) {
        answer["widthTenthsMm"] = count & 0xFFFF;
        answer["heightTenthsMm"] = (count >> 16) & 0xFFFF;
        return answer;
    }
    // Room for the count the first call gave, and a little more for names.
    std::vector<std::uint64_t> buffer(
        (ElementSize(c) * static_cast<std::size_t>(count + 1) + 7) / 8 + 1);
    count = static_cast<LONG>(caps(printer, device, c.number, buffer.data(), settings));
    Json list = Json::array();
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
            list.push_back({{c.first, xy[0]}, {c.second, xy[1]}});
        } else {
            std::u16string name(reinterpret_cast<const char16_t*>(at),
                                static_cast<std::size_t>(c.nameChars));
            name.resize(std::u16string_view(name.c_str()).size());
            list.push_back(ppdui::ToUtf8(name));
        }
    }
    answer["result"] = count == -1 ? Json(nullptr) : Json(count);
    answer["list"] = list;
    return answer;
}

// A size of an answer in millimetres; empty when the driver gave none.
std::string Millimetres(const Json& tenths) {
    return tenths.is_number() ? host::Millimetres(tenths.get<long>()) : "";
}

// The papers in one table: code, name and size.
void PrintPapers(DeviceCapabilitiesFn caps, HANDLE printer, LPWSTR device, DEVMODEW* settings) {
    const Json codes = Ask(caps, printer, device, *Find("papers"), settings);
    const Json names = Ask(caps, printer, device, *Find("papernames"), settings);
    const Json sizes = Ask(caps, printer, device, *Find("papersize"), settings);
    if (codes["result"].is_null()) {
        std::printf("papers: not answered\n");
        return;
    }
    TextTable table{{"CODE", "NAME", "WIDTH MM", "HEIGHT MM"}, {}, {true, false, true, true}};
    const Json none = Json::array();
    const Json& nameList = names.contains("list") ? names["list"] : none;
    const Json& sizeList = sizes.contains("list") ? sizes["list"] : none;
    for (std::size_t i = 0; i < codes["list"].size(); ++i) {
        const bool sized = i < sizeList.size();
        table.rows.push_back({codes["list"][i].dump(),
                              i < nameList.size() ? nameList[i].get<std::string>() : "",
                              sized ? Millimetres(sizeList[i]["widthTenthsMm"]) : "",
                              sized ? Millimetres(sizeList[i]["heightTenthsMm"]) : ""});
    }
    PrintTable(table);
}

int Run(Args& args) {
    bool json = args.flag("json");
    std::optional<std::string> devmodeFile = args.option("devmode");
    args.noMoreOptions();
    args.expect(1, 2, "ppdui caps [NAME] CAPABILITY [--devmode FILE] [--json]");
    const std::string name =
        args.rest().size() == 2 ? args.rest()[0] : PrinterNameOrDefault(args.rest(), 1);
    const std::string& which = args.rest().back();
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
    if (!json && which == "papers") {
        PrintPapers(caps, printer.get(), device.data(), record);
        return 0;
    }
    Json all;
    for (const Capability& c : asked)
        all[c.name] = Ask(caps, printer.get(), device.data(), c, record);
    if (json) {
        std::printf("%s\n", (asked.size() == 1 ? all.front() : all).dump(2).c_str());
        return 0;
    }
    for (auto it = all.begin(); it != all.end(); ++it) {
        const Json& a = *it;
        std::string result = a["result"].is_null() ? "not answered" : a["result"].dump();
        if (a.contains("widthTenthsMm"))
            result += " (" + Millimetres(a["widthTenthsMm"]) + " x " +
                      Millimetres(a["heightTenthsMm"]) + " mm)";
        std::printf("%-16s %s\n", it.key().c_str(), result.c_str());
        if (!a.contains("list")) continue;
        for (const auto& item : a["list"]) {
            if (item.is_string())
                std::printf("  %s\n", item.get<std::string>().c_str());
            else if (item.is_object())
                std::printf("  %s x %s\n", item.front().dump().c_str(), item.back().dump().c_str());
            else
                std::printf("  %s\n", item.dump().c_str());
        }
    }
    return 0;
}

const RegisterCommand kRegister{
    {"caps", "ask the printer's driver a device capability", kHelp, Run}};

}  // namespace
}  // namespace host
