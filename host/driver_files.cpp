#include "driver_files.h"

#include <filesystem>
#include <system_error>

#include "command.h"
#include "platform/spooler.h"
#include "platform/spooler_admin.h"
#include "platform/text.h"

namespace host {

std::vector<DriverFile> DriverFilesToInstall(const std::string& ppdPath) {
    return {{DriverFileRole::DataFile, ppdPath}};
}

std::vector<std::string> InstallDriverFiles(const std::vector<DriverFile>& files) {
    WCHAR dir[MAX_PATH];
    DWORD needed = 0;
    if (!GetPrinterDriverDirectoryW(nullptr, nullptr, 1, reinterpret_cast<LPBYTE>(dir), sizeof dir,
                                    &needed))
        throw Failure{"the printer-driver directory cannot be had"};
    std::filesystem::path target = ppdui::HostPathOf(std::u16string(dir) + u"\\3");
    std::error_code ec;
    std::filesystem::create_directories(target, ec);
    std::vector<std::string> names;
    std::vector<std::filesystem::path> made;
    for (const DriverFile& f : files) {
        std::string name = std::filesystem::path(f.source).filename().string();
        std::filesystem::path to = target / name;
        bool existed = std::filesystem::exists(to, ec);
        std::filesystem::copy_file(f.source, to, std::filesystem::copy_options::overwrite_existing,
                                   ec);
        if (ec) {
            for (const auto& m : made)
                std::filesystem::remove(m, ec);
            throw Failure{"cannot install '" + f.source + "' into the driver directory"};
        }
        if (!existed) made.push_back(to);
        names.push_back(name);
    }
    return names;
}

}  // namespace host
