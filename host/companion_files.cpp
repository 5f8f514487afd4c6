/*
 * Copies helper programs from the host program's own folder to the platform folders where they are
 * expected, then records the monitor's folder in the registry. Each target is built as a platform
 * path and translated to a host path only for the copy. A folder that cannot be determined comes
 * back as an empty string, which makes the copy loop pass over its programs, while a failed copy
 * stops everything with Failure.
 */
#include "companion_files.h"

#include <filesystem>
#include <system_error>

#include "command.h"
#include "file_replace.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/spooler.h"
#include "platform/spooler_admin.h"
#include "platform/text.h"

namespace host {
namespace {

std::u16string SystemDirectory() {
    WCHAR dir[MAX_PATH];
    UINT n = GetSystemDirectoryW(dir, MAX_PATH);
    // The call returns the length without the terminator, but the needed size when the buffer is
    // too small. Only a count between 1 and MAX_PATH - 1 therefore means that `dir` holds the
    // path.
    return n && n < MAX_PATH ? std::u16string(dir, n) : std::u16string();
}

std::u16string DriverSubfolder() {
    WCHAR dir[MAX_PATH];
    DWORD needed = 0;
    // This call counts its buffer in bytes, hence sizeof and not MAX_PATH.
    if (!GetPrinterDriverDirectoryW(nullptr, nullptr, 1, reinterpret_cast<LPBYTE>(dir), sizeof dir,
                                    &needed))
        return {};
    return std::u16string(dir) + u"\\3";
}

void RegisterMonitorFolder() {
    HKEY key;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE,
                        u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Plover.exe", 0,
                        nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
        throw Failure{"cannot register the status monitor's folder"};
    const std::u16string folder = kMonitorFolder;
    // A REG_SZ value is stored with its terminator and measured in bytes: the folder's 23
    // characters give (23 + 1) * 2 = 48. The status is kept so that the key is closed before a
    // failure is thrown.
    const LSTATUS status =
        RegSetValueExW(key, u"Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                       static_cast<DWORD>((folder.size() + 1) * sizeof(WCHAR)));
    RegCloseKey(key);
    if (status != ERROR_SUCCESS) throw Failure{"cannot register the status monitor's folder"};
}

}  // namespace

std::vector<std::u16string> InstallCompanions() {
    std::error_code ec;
    const std::filesystem::path built =
        std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    if (ec) throw Failure{"cannot find the host program's folder"};
    const struct {
        const char* file;
        std::u16string folder;
    } companions[] = {
        {"zazozedi.exe", kMonitorFolder},
        {"ROZIZADO.EXE", DriverSubfolder()},
        {"KVQV5000.EXE", DriverSubfolder()},
        {"REZUREZA.EXE", SystemDirectory()},
    };
    std::vector<std::u16string> installed;
    for (const auto& c : companions) {
        const std::filesystem::path from = built / c.file;
        // A program that was not built, or whose folder is unknown, is left out without an error;
        // the returned list shows what was really installed.
        if (!std::filesystem::is_regular_file(from, ec) || c.folder.empty()) continue;
        const std::u16string target = c.folder + u"\\" + ppdui::ToUtf16(c.file);
        const std::filesystem::path to = ppdui::HostPathOf(target);
        std::filesystem::create_directories(to.parent_path(), ec);
        // A companion may be running from its file: the new one is renamed over it.
        const std::string error = InstallCopy(from, to);
        if (!error.empty()) throw Failure{std::string("cannot install ") + c.file + ": " + error};
        installed.push_back(target);
    }
    // Done even when the loop installed nothing, and only after every copy has succeeded.
    RegisterMonitorFolder();
    return installed;
}

}  // namespace host
