// Switching the status monitor program on or off for a printer's port.
#pragma once

#include <string>

#include "platform/types.h"

namespace settings {
struct PrivateDevmode;
}

namespace events {

// Names shared with the status monitor program.
inline constexpr WCHAR kMonitorProgram[] = u"zazozedi.exe";
inline constexpr WCHAR kMonitorAppPathKey[] =
    u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Plover.exe";
inline constexpr WCHAR kMonitorStateFile[] = u"plover.ini";
inline constexpr WCHAR kMonitorAtom[] = u"ZaZozEdiAtom";
inline constexpr WCHAR kWatchedPortsSection[] = u"PortConfig";
inline constexpr WCHAR kBusyPortsSection[] = u"Busy Port";
inline constexpr WCHAR kMonitorNamesSection[] = u"MonitorOn";

// The monitor program's folder from its registration; empty when missing or when it
// is not a folder of a fixed drive of the machine.
std::u16string MonitorFolder();

// One word of a command line as the platform's command-line rules read it back:
// as it stands when it has no blank, tab or quote, else quoted with its quotes (and
// the backslashes before them) escaped.
std::u16string QuotedArgument(std::u16string_view word);

// The state the settings ask for: u"+" (on) when both low bits of statusMonitor are
// set, otherwise u"-".
const WCHAR* WantedMonitorState(const settings::PrivateDevmode& settings);

// Whether the monitor must be started to reach the wanted state ("+" or "-") for the
// port. With "-" the answer is whether the port is watched now. The key under which
// the port is watched goes into watchKey when given. Entries left by a monitor that
// no longer runs are removed first.
bool StatusMonitorNeedsLaunch(const WCHAR* portName, const WCHAR* wantedState,
                              std::u16string* watchKey);

// The monitor's command line for the printer and port, each name one argument;
// empty when the program's folder is not registered.
std::u16string BuildMonitorCommand(const WCHAR* printerName, const WCHAR* portName,
                                   const WCHAR* wantedState);

// Starts the monitor when the port's watched state differs from what the settings
// ask for, or leaves the wanted state to Quick Print Setup when it looks after the
// monitor.
void LaunchStatusMonitor(HANDLE printer, const settings::PrivateDevmode& settings);

}  // namespace events
