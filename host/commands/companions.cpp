// ppdui companions [list|stop NAME|stop --all] [--json]
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "command.h"
#include "platform/atoms.h"
#include "platform/machine.h"
#include "platform/text.h"

namespace host {
namespace {

const char kHelp[] =
    "usage: ppdui companions [list] [--json]\n"
    "       ppdui companions stop NAME|PID|--all [--json]\n\n"
    "list  the programs running from the machine root's files (the companion\n"
    "      programs that the driver, the sheets and print started): process id,\n"
    "      program file and command line\n"
    "stop  ends the running programs of that file name (without regard to case,\n"
    "      \".exe\" may be left out) or that process id, or all of them: each is asked\n"
    "      to end (SIGTERM) and ended (SIGKILL) when it has not within two seconds;\n"
    "      then the atoms it holds while it runs are taken away for it, so that the\n"
    "      program can be started again\n";

struct Running {
    int pid;
    std::string program;  // file name
    std::string file;     // relative to the root
    std::string commandLine;
};

// Empty when it cannot be read: a file of /proc fails the read (the stream throws)
// when its process ends meanwhile, which any process may do at any moment.
std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    try {
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    } catch (const std::ios_base::failure&) {
        return {};
    }
}

// A process that has ended but was not yet collected counts as ended.
bool Alive(int pid) {
    const std::string stat = ReadWhole("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
}

std::vector<Running> RunningPrograms() {
    std::error_code ec;
    const std::filesystem::path root = std::filesystem::canonical(ppdui::MachineRoot(), ec);
    std::vector<Running> found;
    if (ec) return found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code linkError;
        std::string exe = std::filesystem::read_symlink(entry.path() / "exe", linkError).string();
        if (linkError) continue;
        // A program whose file was replaced runs on from the old one.
        const std::string deleted = " (deleted)";
        if (exe.ends_with(deleted)) exe.resize(exe.size() - deleted.size());
        const std::filesystem::path relative = std::filesystem::path(exe).lexically_relative(root);
        if (relative.empty() || *relative.begin() == "..") continue;
        const int pid = std::stoi(name);
        if (!Alive(pid)) continue;
        std::string commandLine = ReadWhole(entry.path() / "cmdline");
        if (commandLine.empty()) continue;  // it has ended since
        while (!commandLine.empty() && commandLine.back() == '\0')
            commandLine.pop_back();
        for (char& c : commandLine)
            if (c == '\0') c = ' ';
        found.push_back({pid, relative.filename().string(), relative.string(), commandLine});
    }
    return found;
}

bool Matches(const Running& r, const std::string& which) {
    if (which.find_first_not_of("0123456789") == std::string::npos)
        return std::to_string(r.pid) == which;
    const std::u16string program = ppdui::ToUtf16(r.program);
    const std::u16string wanted = ppdui::ToUtf16(which);
    return ppdui::EqualsNoCase(program, wanted) || ppdui::EqualsNoCase(program, wanted + u".exe");
}

void Stop(const std::vector<Running>& programs) {
    for (const Running& r : programs)
        ::kill(r.pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (const Running& r : programs) {
        while (Alive(r.pid) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (Alive(r.pid)) ::kill(r.pid, SIGKILL);
    }
}

// The global atoms a companion holds while it runs and takes away when it ends: the
// atom that marks the running instance (taken away once) and the request to end
// (taken away whole).
struct HeldAtoms {
    const char16_t* program;
    const char16_t* running;
    const char16_t* stop;
};
constexpr HeldAtoms kHeldAtoms[] = {
    {u"KVQV5000.EXE", u"KVQV5000 running", u"KVQV5000 stop"},
    {u"ROZIZADO.EXE", u"ROZIZADO running", u"ROZIZADO stop"},
    {u"zazozedi.exe", u"ZaZozEdiAtom", nullptr},
};

// Takes away what the ended programs would have taken away themselves, for each
// program of which no instance runs any more.
void ReleaseHeldAtoms(const std::vector<Running>& ended) {
    const std::vector<Running> still = RunningPrograms();
    for (const HeldAtoms& held : kHeldAtoms) {
        auto same = [&](const Running& r) {
            return ppdui::EqualsNoCase(ppdui::ToUtf16(r.program), held.program);
        };
        if (std::none_of(ended.begin(), ended.end(), same) ||
            std::any_of(still.begin(), still.end(), same))
            continue;
        if (ATOM atom = GlobalFindAtomW(held.running)) GlobalDeleteAtom(atom);
        if (!held.stop) continue;
        while (ATOM atom = GlobalFindAtomW(held.stop))
            if (GlobalDeleteAtom(atom) != 0) break;
    }
}

nlohmann::ordered_json ListJson(const std::vector<Running>& programs) {
    nlohmann::ordered_json j = nlohmann::ordered_json::array();
    for (const Running& r : programs)
        j.push_back({{"pid", r.pid},
                     {"program", r.program},
                     {"file", r.file},
                     {"commandLine", r.commandLine}});
    return j;
}

int Run(Args& args) {
    const bool json = args.flag("json");
    const bool all = args.flag("all");
    args.expect(0, 2, "ppdui companions [list|stop NAME|stop --all] [--json]");
    const auto& words = args.rest();
    const std::string verb = words.empty() ? "list" : words[0];
    std::vector<Running> programs = RunningPrograms();
    if (verb == "list") {
        if (words.size() > 1 || all) throw UsageError{"usage: ppdui companions list [--json]"};
        if (json) {
            std::printf("%s\n", ListJson(programs).dump(2).c_str());
            return 0;
        }
        for (const Running& r : programs)
            std::printf("%7d %-14s %s\n", r.pid, r.program.c_str(), r.commandLine.c_str());
        return 0;
    }
    if (verb != "stop") throw UsageError{"unknown companions command '" + verb + "'"};
    if (all == (words.size() == 2)) throw UsageError{"usage: ppdui companions stop NAME|PID|--all"};
    std::vector<Running> chosen;
    for (const Running& r : programs)
        if (all || Matches(r, words[1])) chosen.push_back(r);
    if (!all && chosen.empty()) throw Failure{"no running program '" + words[1] + "'"};
    Stop(chosen);
    ReleaseHeldAtoms(chosen);
    if (json)
        std::printf("%s\n", nlohmann::ordered_json{{"stopped", ListJson(chosen)}}.dump(2).c_str());
    else
        std::printf("stopped %zu program(s)\n", chosen.size());
    return 0;
}

const RegisterCommand kRegister{
    {"companions", "list and end the programs running from the machine root", kHelp, Run}};

}  // namespace
}  // namespace host
