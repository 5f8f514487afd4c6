// The status monitor: reading its state file and atom, its command line, and
// starting it (or telling Quick Print Setup the wanted state instead).
#include "events/status_monitor.h"

#include <new>
#include <vector>

#include "config/profile_text.h"
#include "platform/atoms.h"
#include "platform/dialog.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/registry.h"
#include "platform/spooler.h"
#include "platform/strings.h"
#include "settings/private_devmode.h"

using namespace basics;
using namespace settings;
using namespace config;

namespace events {

namespace {

constexpr WCHAR kQuickPrintFile[] = u"rozizado.ini";
// The lengths are in characters, but kAppPathBytes is in bytes, as the registry counts: 252 bytes
// are 126 characters.
constexpr DWORD kKeyListLength = 2044;
constexpr DWORD kPortValueLength = 256;
constexpr DWORD kMonitorNameLength = 1020;
constexpr DWORD kAppPathBytes = 252;

// The keys of a section of the monitor's state file, one after the other.
std::vector<std::u16string> SectionKeys(const WCHAR* section) {
    // The two extra zeroed elements keep the list closed by an empty string even when it fills the
    // whole length.
    std::vector<WCHAR> buffer(kKeyListLength + 2, u'\0');
    GetPrivateProfileStringW(section, nullptr, u"", buffer.data(), kKeyListLength,
                             kMonitorStateFile);
    std::vector<std::u16string> keys;
    // Keys lie back to back, each with its own terminator, and an empty one ends the list.
    for (const WCHAR* key = buffer.data(); *key; key += lstrlenW(key) + 1)
        keys.emplace_back(key);
    return keys;
}

// The section's keys; a section left behind by a monitor that is not running is
// deleted and reads as empty.
std::vector<std::u16string> LiveSectionKeys(const WCHAR* section) {
    std::vector<std::u16string> keys = SectionKeys(section);
    // The running monitor is recognised by its global atom. Without it the entries are out of date
    // and would make a port look watched.
    if (!keys.empty() && GlobalFindAtomW(kMonitorAtom) == 0) {
        WritePrivateProfileStringW(section, nullptr, nullptr, kMonitorStateFile);
        keys.clear();
    }
    return keys;
}

bool IsFilePort(const WCHAR* port) {
    return lstrcmpiW(port, u"FILE:") == 0 || lstrcmpiW(port, u"FILE") == 0;
}

// Quick Print Setup looks after the monitor when its model file says so for the
// installation's language; then only the wanted state is recorded for it.
bool HandOverToQuickPrintSetup(const WCHAR* printerName, const WCHAR* wantedState) {
    WCHAR model[33] = {};
    WCHAR language[17] = {};
    GetPrivateProfileStringW(printerName, u"Model", u"", model, 33, kQuickPrintFile);
    GetPrivateProfileStringW(printerName, u"Lang", u"", language, 17, kQuickPrintFile);
    // Without a model name there is no model file to ask (the path would be the
    // driver folder itself).
    if (model[0] == 0) return false;
    const std::u16string modelFile = DriverSubfolderFile(model);
    // Only the value 1 hands the monitor over. A missing file, section or key reads as 0, and the
    // caller starts the monitor itself.
    if (GetPrivateProfileIntW(language, u"Plover", 0, modelFile.c_str()) != 1) return false;
    WritePrivateProfileStringW(printerName, u"13", lstrcmpW(wantedState, u"+") == 0 ? u"1" : u"0",
                               kQuickPrintFile);
    return true;
}

// Taken by value because CreateProcessW may write into the command line it is given.
void StartMonitor(std::u16string command) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return;
    // Waits at most two seconds for the monitor to be ready for input. Closing the handles
    // afterwards does not end the program.
    WaitForInputIdle(process.hProcess, 2000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

// A program folder read from the registry is used only on a drive of the machine
// (a fixed drive, named from its root: "C:\..."); the host's own file system, a
// relative folder or a network path never names the program to start.
bool IsMachineFolder(std::u16string_view folder) {
    if (folder.size() < 3 || folder[1] != u':' || folder[2] != u'\\' ||
        folder.find(u'"') != std::u16string_view::npos)
        return false;
    const WCHAR drive[] = {folder[0], u':', u'\\', 0};
    return GetDriveTypeW(drive) == DRIVE_FIXED;
}

}  // namespace

std::u16string QuotedArgument(std::u16string_view word) {
    if (!word.empty() && word.find_first_of(u" \t\"") == std::u16string_view::npos)
        return std::u16string(word);
    // Inside quotes, backslashes count only before a quote: those are doubled, and
    // the quote itself is escaped.
    std::u16string quoted = u"\"";
    std::size_t backslashes = 0;
    for (char16_t c : word) {
        if (c == u'\\') {
            ++backslashes;
            continue;
        }
        if (c == u'"') {
            quoted.append(2 * backslashes + 1, u'\\');
        } else {
            quoted.append(backslashes, u'\\');
        }
        backslashes = 0;
        quoted.push_back(c);
    }
    quoted.append(2 * backslashes, u'\\');
    quoted.push_back(u'"');
    return quoted;
}

std::u16string MonitorFolder() {
    HKEY key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kMonitorAppPathKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return {};
    WCHAR path[kAppPathBytes / sizeof(WCHAR) + 1] = {};
    DWORD size = kAppPathBytes;
    DWORD type = 0;
    const LSTATUS status =
        RegQueryValueExW(key, u"Path", nullptr, &type, reinterpret_cast<LPBYTE>(path), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS || type != REG_SZ) return {};
    std::u16string folder(path, lstrlenW(path));
    return IsMachineFolder(folder) ? folder : std::u16string();
}

const WCHAR* WantedMonitorState(const PrivateDevmode& settings) {
    // Both low bits must be set: 3 and 7 give "+", while 1 and 2 give "-".
    return (settings.statusMonitor & 3) == 3 ? u"+" : u"-";
}

// Compares whether the port is watched now with what is wanted. A launch is needed only when the
// two differ, so a watched port with "-" wanted needs one too, to switch the monitor off. watchKey
// is optional and is written only when the port is found.
bool StatusMonitorNeedsLaunch(const WCHAR* portName, const WCHAR* wantedState,
                              std::u16string* watchKey) {
    // Printing to a file has no device to watch.
    if (IsFilePort(portName)) return false;
    bool watched = false;
    // In this section the port is the value of a key, so each value has to be read. In the busy
    // section below, the key itself is the port.
    for (const std::u16string& key : LiveSectionKeys(kWatchedPortsSection)) {
        WCHAR port[kPortValueLength + 1] = {};
        GetPrivateProfileStringW(kWatchedPortsSection, key.c_str(), u"", port, kPortValueLength,
                                 kMonitorStateFile);
        if (lstrcmpW(port, portName) == 0) {
            if (watchKey) *watchKey = key;
            watched = true;
            break;
        }
    }
    if (!watched) {
        for (const std::u16string& key : LiveSectionKeys(kBusyPortsSection)) {
            if (lstrcmpW(key.c_str(), portName) == 0) {
                if (watchKey) *watchKey = key;
                watched = true;
                break;
            }
        }
    }
    const bool wantOn = lstrcmpW(wantedState, u"+") == 0;
    return watched != wantOn;
}

std::u16string BuildMonitorCommand(const WCHAR* printerName, const WCHAR* portName,
                                   const WCHAR* wantedState) {
    const std::u16string folder = MonitorFolder();
    if (folder.empty()) return {};
    std::u16string command = u"\"" + folder + u"\\" + kMonitorProgram + u"\" ";
    if (lstrcmpW(wantedState, u"-") == 0) {
        WCHAR name[kMonitorNameLength + 1] = {};
        GetPrivateProfileStringW(kMonitorNamesSection, portName, printerName, name,
                                 kMonitorNameLength, kMonitorStateFile);
        command += QuotedArgument(u"-" + std::u16string(name));
    } else {
        command += QuotedArgument(printerName);
    }
    command += u" on ";
    command += QuotedArgument(portName);
    return command;
}

void LaunchStatusMonitor(HANDLE printer, const PrivateDevmode& settings) {
    DWORD needed = 0;
    // Called without a buffer only to learn the size. If it stays 0 the printer cannot be read,
    // and nothing is started.
    GetPrinterW(printer, 2, nullptr, 0, &needed);
    if (needed == 0) return;
    BYTE* block = new (std::nothrow) BYTE[needed]();
    if (!block) {
        MessageBoxW(nullptr, u"Memory allocation Error!", nullptr, MB_OK);
        return;
    }
    if (GetPrinterW(printer, 2, block, needed, &needed)) {
        const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(block);
        const WCHAR* wanted = WantedMonitorState(settings);
        // Either name may be null in the record. Both point into the block, so it is freed only
        // after the launch.
        if (info->pPrinterName && info->pPortName &&
            StatusMonitorNeedsLaunch(info->pPortName, wanted, nullptr)) {
            std::u16string command =
                BuildMonitorCommand(info->pPrinterName, info->pPortName, wanted);
            // The order of the tests matters: the wanted state is handed to Quick Print Setup only
            // when a monitor is registered, and the monitor is started here only when that
            // handover did not take place.
            if (!command.empty() && !(settings.quickPrintSetup &&
                                      HandOverToQuickPrintSetup(info->pPrinterName, wanted)))
                StartMonitor(std::move(command));
        }
    }
    delete[] block;
}

}  // namespace events
