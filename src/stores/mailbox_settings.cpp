#include "stores/mailbox_settings.h"

#include <string>

#include "config/profile_text.h"
#include "stores/destination_rules.h"
#include "platform/text.h"

using namespace basics;
using namespace settings;
using namespace config;

namespace stores {

namespace {

constexpr char16_t kManagerSection[] = u":KVQV5000:";
constexpr char16_t kManagerClass[] = u"KVQV5000";

bool ManagerRunning() {
    return FindWindowW(kManagerClass, nullptr) != nullptr;
}

// The key of a configuration in the printer's section.
std::u16string ChoiceKey(const std::u16string& section, bool admin, bool named) {
    std::u16string key;
    if (named) {
        key = section;
    } else {
        const std::size_t comma = section.find(u',');
        key = comma == std::u16string::npos ? section : section.substr(comma + 1);
    }
    if (admin) {
        key += u';';
    }
    return key;
}

void RunManager(const char* argument) {
    // The program path in the system's 8-bit text; the argument is one of ours.
    const std::u16string path = DriverSubfolderFile(u"KVQV5000.EXE");
    char line[MAX_PATH * 2 + 8] = {};
    const int n = WideCharToMultiByte(CP_ACP, 0, path.c_str(), static_cast<int>(path.size()), line,
                                      MAX_PATH * 2, nullptr, nullptr);
    if (n <= 0) {
        return;
    }
    std::string command(line, static_cast<std::size_t>(n));
    command += ' ';
    command += argument;
    WinExec(command.c_str(), SW_SHOWNORMAL);
}

// Reads the chosen configuration (a named setting when "PreDef" names one that
// exists, else the port's own) into the settings and applies the destination rules.
void ReadConfiguration(const std::u16string& portName, PrivateDevmode& p,
                       const std::u16string& printerName) {
    const std::u16string portSection = PortSection(portName);
    const std::u16string predef = ProfileText(kUserMailboxFile, portSection, u"PreDef");
    std::u16string file = kUserMailboxFile;
    std::u16string section = portSection;
    bool named = false;
    bool admin = false;
    if (!predef.empty()) {
        const std::size_t n = predef.size();
        const bool adminSetting = predef.back() == u'*' || (n >= 2 && predef[n - 2] == u';');
        const std::u16string chosenFile = adminSetting ? SharedMailboxFile() : kUserMailboxFile;
        const std::u16string chosen = adminSetting ? predef.substr(0, n >= 2 ? n - 2 : 0) : predef;
        if (ProfileText(chosenFile, chosen, u"QV5000").empty()) {
            DeleteProfileKey(kUserMailboxFile, portSection, u"PreDef");
        } else {
            file = chosenFile;
            section = chosen;
            named = true;
            admin = adminSetting;
        }
    }
    p.mailboxBins = static_cast<BYTE>(ProfileInt(file, section, u"QV5000", 0));
    p.mailboxProtect = static_cast<SHORT>(ProfileInt(file, section, u"Protect", 0));
    if (p.mailboxMonitor) {
        p.outputDestination = ReadDestinationChoice(section, printerName, admin, named);
    }
    p.avoidFull = static_cast<SHORT>(ProfileInt(file, section, u"AvoidFull", 1));
    ApplyInstalledMailboxes(p);
    ValidateDestination(p);
}

}  // namespace

std::u16string SharedMailboxFile() {
    return DriverSubfolderFile(u"kvqv5000.ini");
}

std::u16string PortSection(const std::u16string& portName) {
    return u"Mailbox," + portName;
}

SHORT ReadDestinationChoice(const std::u16string& section, const std::u16string& printerName,
                            bool admin, bool named) {
    return static_cast<SHORT>(
        ProfileInt(kUserMailboxFile, printerName, ChoiceKey(section, admin, named), 0));
}

std::u16string ReadDestinationUser(const std::u16string& section, const std::u16string& printerName,
                                   bool admin, bool named) {
    return ProfileText(kUserMailboxFile, printerName, ChoiceKey(section, admin, named) + u"_", {},
                       32);
}

void WriteDestinationChoice(const std::u16string& section, const std::u16string& printerName,
                            bool admin, bool named, SHORT destination,
                            const std::u16string& currentUser) {
    const std::u16string key = ChoiceKey(section, admin, named);
    WriteProfileInt(kUserMailboxFile, printerName, key, destination);
    if (currentUser.empty()) {
        DeleteProfileKey(kUserMailboxFile, printerName, key + u"_");
    } else {
        WriteProfileText(kUserMailboxFile, printerName, key + u"_", currentUser);
    }
}

void StartMailboxManager(const PrivateDevmode& p) {
    if ((p.mailboxMonitor && p.mailboxBins != 0) || ManagerRunning()) {
        RunManager("1");
    }
}

void ReadMailboxSettings(const std::u16string& portName, PrivateDevmode& p,
                         const std::u16string& printerName) {
    const std::u16string portSection = PortSection(portName);
    if (p.mailboxMonitor && p.mailboxBins != 0) {
        WriteProfileInt(kUserMailboxFile, portSection, u"QV5000", p.mailboxBins);
    }
    const std::u16string port = ProfileText(kUserMailboxFile, kManagerSection, u"Port");
    const std::u16string printer = ProfileText(kUserMailboxFile, kManagerSection, u"Printer");
    if (!ppdui::EqualsNoCase(port, portName) || !ppdui::EqualsNoCase(printer, printerName)) {
        WriteProfileText(kUserMailboxFile, kManagerSection, u"Port", portName);
        WriteProfileText(kUserMailboxFile, kManagerSection, u"Printer", printerName);
        StartMailboxManager(p);
    } else if (p.mailboxMonitor && p.mailboxBins != 0 && !ManagerRunning()) {
        RunManager("1");
    }
    ReadConfiguration(portName, p, printerName);
}

void ApplyPredefinedMailboxChoice(const std::u16string& portName, PrivateDevmode& p,
                                  const std::u16string& printerName) {
    ReadConfiguration(portName, p, printerName);
}

}  // namespace stores
