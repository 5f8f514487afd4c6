/*
 * Gathers the files of a printer driver and copies them into the driver directory. Listing comes
 * first: it finds the built libraries relative to the running program and throws if one is
 * missing, before anything has been copied. Installing then takes that list in order and undoes
 * its new files if a later copy fails.
 */
#include "driver_files.h"

#include <filesystem>
#include <system_error>

#include "command.h"
#include "file_replace.h"
#include "platform/spooler.h"
#include "platform/spooler_admin.h"
#include "platform/text.h"

namespace host {

namespace {

// The build puts the module and its resource module into lib/ beside the bin/
// folder of this program.
std::string BuiltLibrary(const char* name) {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) throw Failure{"cannot find the folder of this program"};
    // Two steps up from the program and down into lib: /x/bin/ppdui leads to /x/lib/PPDUI.DLL. The
    // link in /proc names the running file, so the current directory does not matter.
    std::filesystem::path file = self.parent_path().parent_path() / "lib" / name;
    if (!std::filesystem::is_regular_file(file, ec))
        throw Failure{"the driver file '" + file.string() + "' is missing; build it first"};
    return file.string();
}

}  // namespace

std::vector<DriverFile> DriverFilesToInstall(const std::string& ppdPath) {
    return {{DriverFileRole::DataFile, ppdPath},
            {DriverFileRole::ConfigFile, BuiltLibrary("PPDUI.DLL")},
            {DriverFileRole::Dependent, BuiltLibrary("KVLKP00B.DLL")}};
}

std::vector<std::string> InstallDriverFiles(const std::vector<DriverFile>& files) {
    WCHAR dir[MAX_PATH];
    DWORD needed = 0;
    if (!GetPrinterDriverDirectoryW(nullptr, nullptr, 1, reinterpret_cast<LPBYTE>(dir), sizeof dir,
                                    &needed))
        throw Failure{"the printer-driver directory cannot be had"};
    // The directory comes back as a platform path; the subfolder is appended in that form and the
    // whole is then translated to a host path.
    std::filesystem::path target = ppdui::HostPathOf(std::u16string(dir) + u"\\3");
    std::error_code ec;
    std::filesystem::create_directories(target, ec);
    std::vector<std::string> names;
    std::vector<std::filesystem::path> made;
    for (const DriverFile& f : files) {
        std::string name = std::filesystem::path(f.source).filename().string();
        std::filesystem::path to = target / name;
        // Must be asked before the copy, since afterwards the file exists in either case. Only
        // names new to the folder enter `made`, so undoing never deletes a file that was already
        // there.
        bool existed = std::filesystem::exists(to, ec);
        // Running processes may have the module loaded: it is replaced, never rewritten.
        const std::string error = InstallCopy(f.source, to);
        if (!error.empty()) {
            // If the third copy fails, the first two are removed where they were new. Errors of
            // the removal go into `ec` and do not replace the copy error, which is the one
            // reported.
            for (const auto& m : made)
                std::filesystem::remove(m, ec);
            throw Failure{"cannot install '" + f.source + "' into the driver directory: " + error};
        }
        if (!existed) made.push_back(to);
        names.push_back(name);
    }
    return names;
}

}  // namespace host
