// ppdui: the host program. It plays the spooler's administrator, the application
// and the desktop for the driver module, on the machine under one root folder.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "command.h"
#include "platform/machine.h"
#include "spooler_util.h"
#include "version.h"

namespace {

void PrintUsage(std::FILE* out) {
    std::fprintf(out,
                 "usage: ppdui [--root DIR] COMMAND [ARGS...]\n\n"
                 "The machine root defaults to $PPDUI_ROOT, else $XDG_DATA_HOME/ppdui.\n"
                 "Every command takes --help (or -h); most take --json. ppdui help COMMAND\n"
                 "shows a command's help, ppdui --version the version.\n\ncommands:\n");
    host::PrintCommandList(out);
}

void UseRoot(const std::string& dir) {
    if (dir.empty()) throw host::UsageError{"--root needs a folder name"};
    ppdui::SetMachineRoot(dir);
}

// Every command keeps its state under the machine root: a root that is no folder or
// cannot be written to is named once, before anything tries to use it. A root that
// cannot be written but holds a store is used as it is: commands that only read work,
// and one that writes fails with the store's reason.
void CheckRoot() {
    const std::string root = ppdui::MachineRoot();
    std::error_code ec;
    if (std::filesystem::exists(root, ec) && !std::filesystem::is_directory(root, ec))
        throw host::Failure{"the machine root '" + root + "' is not a folder"};
    std::filesystem::create_directories(root, ec);
    if (ec) throw host::Failure{"the machine root '" + root + "' cannot be made: " + ec.message()};
    // Asked of the kernel with the process's own rights (a read-only file system
    // included), not by making and deleting a file on every command.
    if (::faccessat(AT_FDCWD, root.c_str(), W_OK, AT_EACCESS) != 0) {
        const int why = errno;
        if (::access((root + "/machine.db").c_str(), R_OK) == 0) return;
        throw host::Failure{"the machine root '" + root +
                            "' cannot be written to: " + std::strerror(why)};
    }
}

int Run(const std::vector<std::string>& words) {
    std::size_t i = 0;
    try {
        while (i < words.size() && words[i].starts_with("--")) {
            if (words[i] == "--help" || words[i] == "-h") {
                PrintUsage(stdout);
                return 0;
            }
            if (words[i] == "--version") {
                std::printf("%s\n", host::VersionText().c_str());
                return 0;
            }
            if (words[i] == "--root" && i + 1 < words.size()) {
                UseRoot(words[i + 1]);
                i += 2;
            } else if (words[i].starts_with("--root=")) {
                UseRoot(words[i].substr(7));
                ++i;
            } else {
                throw host::UsageError{"unknown option " + words[i]};
            }
        }
        if (i == words.size()) {
            PrintUsage(stderr);
            return 2;
        }
        const std::string name = words[i];
        for (const auto& c : host::Commands()) {
            if (name != c.name) continue;
            host::Args args(
                std::vector<std::string>(words.begin() + static_cast<long>(i) + 1, words.end()));
            if (args.flag("help") || args.shortFlag('h')) {
                std::fputs(c.help, stdout);
                return 0;
            }
            CheckRoot();
            const int status = c.run(args);
            host::RequireMachineStore();
            return status;
        }
        throw host::UsageError{"unknown command '" + name + "' (see ppdui --help)"};
    } catch (const host::UsageError& e) {
        std::fprintf(stderr, "ppdui: %s\n", e.message.c_str());
        return 2;
    } catch (const host::Failure& e) {
        // A store that failed is why the command failed ("unknown printer" would be
        // untrue): its words take the place of the command's.
        if (std::string why = ppdui::TakeMachineStoreError(); !why.empty())
            std::fprintf(stderr, "ppdui: cannot use the machine store: %s\n", why.c_str());
        else
            std::fprintf(stderr, "ppdui: %s\n", e.message.c_str());
        return 1;
    } catch (const std::exception& e) {
        // Whatever a command did not foresee still ends in one line.
        std::fprintf(stderr, "ppdui: unexpected error: %s\n", e.what());
        return 1;
    } catch (...) {
        std::fprintf(stderr, "ppdui: unexpected error\n");
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    int status = Run(std::vector<std::string>(argv + 1, argv + argc));
    // The platform's store reports its failures; the program says them.
    if (std::string why = ppdui::TakeMachineStoreError(); !why.empty())
        std::fprintf(stderr, "ppdui store: %s\n", why.c_str());
    return status;
}
