// The machine this platform runs: its root folder and its settings. These are
// helpers of this platform for the host and the tests; the module never calls them.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ppdui {

// The machine root: $PPDUI_ROOT, else $XDG_DATA_HOME/ppdui, else ~/.local/share/ppdui.
std::string MachineRoot();
// Points this process (and the programs it starts) at another machine root and
// forgets every cached connection to the old one.
void SetMachineRoot(const std::string& dir);

// Why the machine store last failed in this process (it could not be opened, its
// schema not be made, or a statement not be prepared), and forgets it; empty when it
// has not failed since the last call. The store's calls only fail; the host prints this.
std::string TakeMachineStoreError();

// Machine settings by key: country, codepage, user, computer, admin, clock.
// Get gives the stored value or the default; Set checks the value and returns an
// error text when it is refused.
std::optional<std::string> SetMachineSetting(const std::string& key, const std::string& value);
std::string GetMachineSetting(const std::string& key);
std::vector<std::pair<std::string, std::string>> MachineSettings();
const std::vector<std::string>& MachineSettingKeys();

// The platform path under which the module sees a host file: a file inside the
// machine root keeps its drive letter, any other is on drive Z:.
std::u16string PlatformPathOf(const std::string& hostPath);

// The machine's log: what programs asked of the help engine ("help") and the shell
// ("shell"), one entry each, oldest first.
struct MachineLogEntry {
    long long id;
    std::string time;  // local time of the machine, 2026-12-15T08:30:00
    long long pid;
    std::string kind;
    std::string text;
};
bool AppendMachineLog(const std::string& kind, const std::string& text);
std::vector<MachineLogEntry> MachineLog();

}  // namespace ppdui
