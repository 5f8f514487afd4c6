// ppdui device set|show|remove: the simulated printer behind a printer's port, which
// the detection tool stand-in asks for installed options, memory, trays and macros.
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "command.h"
#include "device_file.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/text.h"

namespace host {
namespace {

const char kHelp[] =
    "usage: ppdui device set NAME [--clear] [--option SECTION:KEY=VALUE]...\n"
    "                        [--memory KB] [--tray KEY=PAPER,ID]... [--macro ID=NAME]...\n"
    "                        [--model TEXT] [--delay MS] [--answer yes|no]\n"
    "       ppdui device show NAME [--json]\n"
    "       ppdui device remove NAME\n\n"
    "The printer named NAME as the detection tool finds it (REZUREZA.EXE answers from\n"
    "it). set changes it (--clear starts from an empty printer):\n"
    "  --option SECTION:KEY=VALUE  an installed option: SECTION is INTRAY, OUTTRAY, DX or\n"
    "                              STORAGE, KEY its name, VALUE a list with one item per\n"
    "                              unit (INTRAY:GS-6000=1,2); an empty VALUE removes it\n"
    "  --memory KB                 memory reported as STORAGECONFIG DIMM = 1,KB,x\n"
    "  --tray KEY=PAPER,ID         a source: KEY Tray1-Tray4, TfTray1-TfTray7 or MPTray,\n"
    "                              PAPER a paper name (A4, LETTER...), ID a number or\n"
    "                              UNKNOWN; written as INTRAYCONFIG KEY = 1,PAPER,ID\n"
    "  --macro ID=NAME             a stored macro (0-32767); an empty NAME removes it\n"
    "  --model TEXT                the model the printer reports\n"
    "  --delay MS                  how long the tool takes to answer\n"
    "  --answer no                 the tool never answers (the driver times out)\n"
    "show prints the simulated printer; remove takes it away.\n";

using Json = nlohmann::ordered_json;

const WCHAR* kAllSections[] = {u"Device",  u"INTRAY",        u"OUTTRAY",      u"DX",
                               u"STORAGE", u"STORAGECONFIG", u"INTRAYCONFIG", u"MACROCONFIG"};

void Write(const std::u16string& file, const WCHAR* section, const std::u16string& key,
           const std::u16string& value) {
    if (!WritePrivateProfileStringW(section, key.c_str(), value.empty() ? nullptr : value.c_str(),
                                    file.c_str()))
        throw Failure{"cannot write the simulated printer's file"};
}

// "LEFT<sep>RIGHT" split at the first separator.
std::pair<std::string, std::string> Split(const std::string& text, char sep,
                                          const std::string& what) {
    auto at = text.find(sep);
    if (at == std::string::npos || at == 0) throw UsageError{"bad " + what + " '" + text + "'"};
    return {text.substr(0, at), text.substr(at + 1)};
}

bool AllDigits(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

bool ValidTrayKey(const std::string& key) {
    if (key == "MPTray") return true;
    if (key.size() == 5 && key.starts_with("Tray")) return key[4] >= '1' && key[4] <= '4';
    if (key.size() == 7 && key.starts_with("TfTray")) return key[6] >= '1' && key[6] <= '7';
    return false;
}

// Profile keys and values cannot hold line breaks, and keys no "=".
void CheckText(const std::string& text, bool key, const std::string& what) {
    if (text.find_first_of(key ? "=\r\n[]" : "\r\n") != std::string::npos)
        throw UsageError{"bad " + what + " '" + text + "'"};
}

int Set(Args& args, const std::string& name) {
    const std::u16string file = companion::DeviceFilePath(ppdui::ToUtf16(name));
    struct Change {
        const WCHAR* section;
        std::u16string key, value;
    };
    std::vector<Change> changes;
    bool clear = args.flag("clear");
    while (auto o = args.option("option")) {
        auto [where, value] = Split(*o, '=', "option");
        auto [section, key] = Split(where, ':', "option");
        const WCHAR* s = nullptr;
        for (const WCHAR* known : {u"INTRAY", u"OUTTRAY", u"DX", u"STORAGE"})
            if (ppdui::ToUtf16(section) == known) s = known;
        if (!s) throw UsageError{"option section must be INTRAY, OUTTRAY, DX or STORAGE"};
        CheckText(key, true, "option name");
        CheckText(value, false, "option value");
        changes.push_back({s, ppdui::ToUtf16(key), ppdui::ToUtf16(value)});
    }
    if (auto m = args.option("memory")) {
        if (!AllDigits(*m) || m->size() > 9) throw UsageError{"--memory takes kilobytes"};
        changes.push_back({u"STORAGECONFIG", u"DIMM", ppdui::ToUtf16("1," + *m + ",x")});
    }
    while (auto t = args.option("tray")) {
        auto [key, value] = Split(*t, '=', "tray");
        if (!ValidTrayKey(key)) throw UsageError{"tray must be Tray1-4, TfTray1-7 or MPTray"};
        auto [paper, id] = Split(value, ',', "tray");
        CheckText(paper, true, "paper");
        if (id != "UNKNOWN" && !AllDigits(id))
            throw UsageError{"tray ID must be a number or UNKNOWN"};
        changes.push_back({u"INTRAYCONFIG", ppdui::ToUtf16(key), ppdui::ToUtf16("1," + value)});
    }
    while (auto m = args.option("macro")) {
        auto [id, macro] = Split(*m, '=', "macro");
        if (!AllDigits(id) || id.size() > 5 || std::stol(id) > 32767)
            throw UsageError{"macro ID must be 0-32767"};
        CheckText(macro, false, "macro name");
        changes.push_back(
            {u"MACROCONFIG", ppdui::ToUtf16(std::to_string(std::stol(id))), ppdui::ToUtf16(macro)});
    }
    if (auto model = args.option("model")) {
        CheckText(*model, false, "model");
        changes.push_back({u"Device", u"Model", ppdui::ToUtf16(*model)});
    }
    if (auto delay = args.option("delay")) {
        if (!AllDigits(*delay) || delay->size() > 5) throw UsageError{"--delay takes milliseconds"};
        changes.push_back({u"Device", u"Delay", ppdui::ToUtf16(*delay)});
    }
    if (auto answer = args.option("answer")) {
        if (*answer != "yes" && *answer != "no") throw UsageError{"--answer takes yes or no"};
        changes.push_back({u"Device", u"Answer", ppdui::ToUtf16(*answer)});
    }
    args.expect(2, 2, "ppdui device set NAME [OPTIONS]");
    CreateDirectoryW(companion::kDeviceFolder, nullptr);
    if (clear) DeleteFileW(file.c_str());
    // The file exists from now on: the printer is there, even without options.
    Write(file, u"Device", u"Printer", ppdui::ToUtf16(name));
    for (const Change& c : changes)
        Write(file, c.section, c.key, c.value);
    std::printf("simulated printer '%s' updated\n", name.c_str());
    return 0;
}

int Show(const std::string& name, bool json) {
    const std::u16string file = companion::DeviceFilePath(ppdui::ToUtf16(name));
    if (GetFileAttributesW(file.c_str()) == INVALID_FILE_ATTRIBUTES)
        throw Failure{"no simulated printer '" + name + "'"};
    Json j = Json::object();
    for (const WCHAR* section : kAllSections) {
        Json s = Json::object();
        for (const auto& key : companion::SectionKeys(file, section))
            s[ppdui::ToUtf8(key)] = ppdui::ToUtf8(companion::SectionValue(file, section, key));
        if (!s.empty()) j[ppdui::ToUtf8(section)] = s;
    }
    if (json) {
        std::printf("%s\n", j.dump(2).c_str());
        return 0;
    }
    for (const auto& [section, keys] : j.items()) {
        std::printf("[%s]\n", section.c_str());
        for (const auto& [key, value] : keys.items())
            std::printf("%s=%s\n", key.c_str(), value.get<std::string>().c_str());
    }
    return 0;
}

int Run(Args& args) {
    const bool json = args.flag("json");
    if (args.rest().size() < 2) throw UsageError{"usage: ppdui device set|show|remove NAME ..."};
    const std::string verb = args.rest()[0];
    const std::string name = args.rest()[1];
    if (name.empty()) throw UsageError{"the printer name must not be empty"};
    if (verb == "set") return Set(args, name);
    args.expect(2, 2, "ppdui device " + verb + " NAME");
    if (verb == "show") return Show(name, json);
    if (verb == "remove") {
        const std::u16string file = companion::DeviceFilePath(ppdui::ToUtf16(name));
        if (!DeleteFileW(file.c_str())) throw Failure{"no simulated printer '" + name + "'"};
        return 0;
    }
    throw UsageError{"usage: ppdui device set|show|remove NAME ..."};
}

const RegisterCommand kRegister{
    {"device", "the simulated printer the detection tool answers from", kHelp, Run}};

}  // namespace
}  // namespace host
