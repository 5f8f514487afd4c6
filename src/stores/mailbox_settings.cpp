/*
 * Brings the mailbox configuration chosen for a port into the settings and tells a separate
 * manager program about changes. The port's "PreDef" leads to a location, whose values are read
 * and then corrected by the destination rules; the users table is filled only for a page.
 * Destinations are remembered per printer in the per-user file, under keys that both readers and
 * the writer build with ChoiceKey. The manager gets "1" or "0" as its argument, and its own
 * section in that file holds a port and a printer.
 */
#include "stores/mailbox_settings.h"

#include <iterator>
#include <string>

#include "config/profile_text.h"
#include "platform/text.h"
#include "settings/settings_text.h"
#include "stores/destination_rules.h"

using namespace basics;
using namespace settings;
using namespace config;

namespace stores {

namespace {

constexpr char16_t kManagerSection[] = u":KVQV5000:";
constexpr char16_t kManagerClass[] = u"KVQV5000";
constexpr char16_t kPredefKey[] = u"PreDef";
// "PreDef" holds a setting's name (at most 80 characters) and a mark.
constexpr DWORD kPredefChars = kSettingNameChars + 4;

// The key of a configuration in the printer's section.
std::u16string ChoiceKey(const std::u16string& section, bool admin, bool named) {
    std::u16string key;
    if (named) {
        key = section;
    } else {
        // Only the part up to the first comma is dropped: "Mailbox,LPT1:" becomes "LPT1:", and a
        // comma within the port name stays.
        const std::size_t comma = section.find(u',');
        key = comma == std::u16string::npos ? section : section.substr(comma + 1);
    }
    // Choices for both kinds of setting share the printer's section, so a user's "Office" and an
    // administrators' "Office;" need different keys.
    if (admin) {
        key += u';';
    }
    return key;
}

// Runs the manager of the driver folder with its one argument, "1" or "0". The
// command line is the quoted program path and our own argument, nothing else.
void RunManager(const char* argument) {
    const std::u16string path = DriverSubfolderFile(u"KVQV5000.EXE");
    char line[MAX_PATH * 2 + 8] = {};
    // With an explicit length the call adds no terminator, so the command is built from the
    // returned count. Twice MAX_PATH leaves room for two-byte characters; a path that still does
    // not fit gives 0, and nothing is run.
    const int n = WideCharToMultiByte(CP_ACP, 0, path.c_str(), static_cast<int>(path.size()), line,
                                      MAX_PATH * 2, nullptr, nullptr);
    if (n <= 0) {
        return;
    }
    std::string command = "\"";
    command.append(line, static_cast<std::size_t>(n));
    command += "\" ";
    command += argument;
    WinExec(command.c_str(), SW_SHOWNORMAL);
}

// The configuration "PreDef" chooses when it names one that exists, else the port's
// own; a "PreDef" naming a setting without "QV5000" is removed.
MailboxLocation ChosenLocation(const std::u16string& portName, const std::u16string& predef) {
    const MailboxLocation port = PortLocation(portName);
    if (predef.empty()) return port;
    const std::size_t n = predef.size();
    // Both forms of the mark are two characters long, so "Office *" and "Office;0" are each cut to
    // the section "Office" in the shared file.
    const bool admin = predef.back() == u'*' || (n >= 2 && predef[n - 2] == u';');
    MailboxLocation chosen{admin ? SharedMailboxFile() : kUserMailboxFile,
                           admin ? predef.substr(0, n >= 2 ? n - 2 : 0) : predef, admin, true};
    // A "PreDef" of just "*" leaves an empty section name, which is ruled out before the file is
    // asked.
    if (chosen.section.empty() || ProfileText(chosen.file, chosen.section, u"QV5000").empty()) {
        DeleteProfileKey(kUserMailboxFile, port.section, kPredefKey);
        return port;
    }
    return chosen;
}

// Steps common to every read: the trays, the range, the destination remembered
// when monitoring, the FULL choice, then the settings-level rules.
void ReadChosen(const MailboxLocation& at, PrivateDevmode& p, const std::u16string& printerName) {
    p.mailboxBins = static_cast<BYTE>(ProfileInt(at.file, at.section, u"QV5000", 0));
    p.mailboxProtect = static_cast<SHORT>(ProfileInt(at.file, at.section, u"Protect", 0));
    // Without monitoring, the destination already in the settings stays and goes through the same
    // validation below.
    if (p.mailboxMonitor) {
        p.outputDestination = ReadDestinationChoice(at.section, printerName, at.admin, at.named);
    }
    p.avoidFull = static_cast<SHORT>(ProfileInt(at.file, at.section, u"AvoidFull", 1));
    // This sets the tray count from the installed options and fits the range to it, so it has to
    // come before ValidateDestination, which tests against both. A remembered tray 7 on a family-1
    // printer with only the 5-tray unit thus ends as 0.
    ApplyInstalledMailboxes(p);
    ValidateDestination(p);
}

// The users table of the configuration, and whose mailbox the destination is.
void ReadUsers(const MailboxLocation& at, PrivateDevmode& p, const std::u16string& portName,
               const std::u16string& printerName, const MailboxPage& page) {
    MailboxUsers& users = page.users;
    // Cleared first, so that a name from an earlier configuration does not remain when no entry
    // matches.
    SetWideField(users.currentUser, u"");
    const std::vector<std::u16string> values = ReadUserValues(at.file, at.section);
    if (!p.mailboxMonitor) {
        // The record keeps 16 characters of the name: a full field also matches the
        // longer name it is the start of, and then the table's whole name is kept.
        const std::u16string_view recorded = WideField(p.mailboxUser);
        const bool cut = recorded.size() == std::size(p.mailboxUser) - 1;
        // The loop does not stop at a match, so the last matching entry decides. A recorded
        // "ConstantinopleWe" fills all 16 characters and therefore also matches
        // "ConstantinopleWest", provided that entry has the chosen tray.
        for (const std::u16string& value : values) {
            const UserEntry entry = ParseUserValue(value);
            const std::u16string_view name = entry.name;
            if (recorded.empty() || entry.tray != p.outputDestination ||
                value.find(u';') == std::u16string::npos)
                continue;
            if (ppdui::EqualsNoCase(name, recorded))
                SetWideField(users.currentUser, recorded);
            else if (cut && name.size() > recorded.size() &&
                     ppdui::EqualsNoCase(name.substr(0, recorded.size()), recorded))
                SetWideField(users.currentUser, entry.name);
        }
    }
    SetWideField(users.portName, portName);
    if (p.mailboxMonitor) {
        // When monitoring, ReadChosen took the destination from the remembered choice, so the user
        // is taken from the same choice and the two belong together.
        SetWideField(users.currentUser,
                     ReadDestinationUser(at.section, printerName, at.admin, at.named));
    }
    std::vector<UserEntry> entries;
    for (const std::u16string& value : values)
        entries.push_back(ParseUserValue(value));
    SetUsers(users, page.heap, entries);
}

}  // namespace

// The window is looked up by class alone; the null title matches any title.
bool MailboxManagerRunning() {
    return FindWindowW(kManagerClass, nullptr) != nullptr;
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
    // An empty user deletes the key, or the user of an earlier choice would be read back with the
    // new destination.
    if (currentUser.empty()) {
        DeleteProfileKey(kUserMailboxFile, printerName, key + u"_");
    } else {
        WriteProfileText(kUserMailboxFile, printerName, key + u"_", currentUser);
    }
}

void StartMailboxManager(const PrivateDevmode& p) {
    // A manager that is already running gets "1" even without monitoring, because
    // ReadMailboxSettings has just written a new port and printer to its section.
    if ((p.mailboxMonitor && p.mailboxBins != 0) || MailboxManagerRunning()) {
        RunManager("1");
    }
}

void TellMailboxManager(const PrivateDevmode& p) {
    if (p.mailboxMonitor && p.mailboxBins != 0) {
        RunManager("1");
        return;
    }
    // The port is emptied before the "0" is sent. The next read without a page then finds a
    // different port and writes both values again. A manager that is not running is not started
    // just to receive "0".
    WriteProfileText(kUserMailboxFile, kManagerSection, u"Port", u"");
    if (MailboxManagerRunning()) RunManager("0");
}

std::u16string ReadMailboxSettings(const std::u16string& portName, PrivateDevmode& p,
                                   const std::u16string& printerName, const MailboxPage* page) {
    const std::u16string portSection = PortSection(portName);
    if (p.mailboxMonitor && p.mailboxBins != 0) {
        WriteProfileInt(kUserMailboxFile, portSection, u"QV5000", p.mailboxBins);
    }
    const std::u16string predef =
        ProfileText(kUserMailboxFile, portSection, kPredefKey, {}, kPredefChars);
    // Only a read without a page deals with the manager, and it does so before ReadChosen changes
    // the tray count, so these tests see the values the caller passed in.
    if (!page) {
        const std::u16string port = ProfileText(kUserMailboxFile, kManagerSection, u"Port");
        const std::u16string printer = ProfileText(kUserMailboxFile, kManagerSection, u"Printer");
        // A changed port or printer is written before the manager is run; an unchanged pair only
        // starts a manager that should be running and is not.
        if (!ppdui::EqualsNoCase(port, portName) || !ppdui::EqualsNoCase(printer, printerName)) {
            WriteProfileText(kUserMailboxFile, kManagerSection, u"Port", portName);
            WriteProfileText(kUserMailboxFile, kManagerSection, u"Printer", printerName);
            StartMailboxManager(p);
        } else if (p.mailboxMonitor && p.mailboxBins != 0 && !MailboxManagerRunning()) {
            RunManager("1");
        }
    }
    const MailboxLocation at = ChosenLocation(portName, predef);
    ReadChosen(at, p, printerName);
    // This follows ReadChosen because the users are matched against the destination as validated
    // there.
    if (page) ReadUsers(at, p, portName, printerName, *page);
    // The text is returned as it was read, even if ChosenLocation has just deleted the key;
    // PredefinedEntry answers 0 for a name that is not in the list.
    return predef;
}

// Applies the chosen configuration as ReadMailboxSettings does, but leaves the manager, the stored
// tray count and the users table alone.
void ApplyPredefinedMailboxChoice(const std::u16string& portName, PrivateDevmode& p,
                                  const std::u16string& printerName) {
    const std::u16string predef =
        ProfileText(kUserMailboxFile, PortSection(portName), kPredefKey, {}, kPredefChars);
    ReadChosen(ChosenLocation(portName, predef), p, printerName);
}

}  // namespace stores
