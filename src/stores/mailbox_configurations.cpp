/*
 * Keeps mailbox configurations as sections of two profile files and finds them from the entries of
 * the User Setting list. An entry's position and its closing '*' give a MailboxLocation, which
 * loading and saving then use for file and section. A named setting also has a numbered "Define"
 * key in a list section, and the port's "PreDef" key records which setting is chosen. Saving and
 * deleting have to keep section, list and "PreDef" in step.
 */
#include "stores/mailbox_configurations.h"

#include <algorithm>

#include "config/profile_text.h"
#include "platform/text.h"
#include "settings/settings_text.h"
#include "stores/destination_rules.h"
#include "stores/mailbox_settings.h"
#include "stores/profile_lists.h"

using namespace settings;
using namespace config;

namespace stores {
namespace {

constexpr char16_t kUserList[] = u"Secondary:";
constexpr char16_t kAdminList[] = u"Primary:";
constexpr char16_t kDefinePrefix[] = u"Define";
constexpr char16_t kPredefKey[] = u"PreDef";
constexpr BYTE kMostTrays = 10;

std::u16string ListFile(bool admin) {
    return admin ? SharedMailboxFile() : kUserMailboxFile;
}

const char16_t* ListSection(bool admin) {
    return admin ? kAdminList : kUserList;
}

// Windows matches section and key names in profile files without regard to case, so two names that
// differ only in case mean the same section.
bool SameName(std::u16string_view a, std::u16string_view b) {
    return ppdui::EqualsNoCase(a, b);
}

// Writes the name's "Define" key: the key that holds it already, else the first
// free one.
void DefineName(bool admin, const std::u16string& name) {
    const std::vector<std::u16string> names = SettingNames(admin);
    const auto found = std::find_if(names.begin(), names.end(),
                                    [&](const std::u16string& n) { return SameName(n, name); });
    // Without a match, found is the end of the list and the key is its size: three other names
    // give key 3. A match gives its own position, so that key is written again instead of a second
    // one.
    const long key = static_cast<long>(found - names.begin());
    if (key >= kMaxListEntries) return;
    WriteProfileText(ListFile(admin), ListSection(admin), kDefinePrefix + DecimalText(key), name);
}

void WriteConfiguration(const MailboxLocation& at, const PrivateDevmode& p,
                        const MailboxUsers& users) {
    // This key also marks the section as an existing configuration: ChosenLocation drops a
    // "PreDef" whose section has no "QV5000".
    WriteProfileInt(at.file, at.section, u"QV5000", p.mailboxBins);
    WriteProfileInt(at.file, at.section, u"Protect", p.mailboxProtect);
    WriteProfileInt(at.file, at.section, u"AvoidFull", p.avoidFull);
    // The key is deleted when there is no finisher, or a "1" from an earlier save under the same
    // name would stay.
    if (HasFinisher(p))
        WriteProfileText(at.file, at.section, u"Finisher", u"1");
    else
        DeleteProfileKey(at.file, at.section, u"Finisher");
    WriteUsers(at.file, at.section, users);
}

}  // namespace

std::u16string SharedMailboxFile() {
    return DriverSubfolderFile(u"kvqv5000.ini");
}

std::u16string PortSection(const std::u16string& portName) {
    return u"Mailbox," + portName;
}

MailboxLocation PortLocation(const std::u16string& portName) {
    return MailboxLocation{kUserMailboxFile, PortSection(portName), false, false};
}

bool IsAdminEntry(std::u16string_view text) {
    return !text.empty() && text.back() == u'*';
}

std::u16string EntryName(std::u16string_view text) {
    if (!IsAdminEntry(text)) return std::u16string(text);
    // The mark is two characters but IsAdminEntry looks only at the last one, so "Office *"
    // becomes "Office" and a lone "*" becomes empty instead of being cut past its start.
    text.remove_suffix(text.size() >= kAdminMark.size() ? kAdminMark.size() : text.size());
    return std::u16string(text);
}

// DeleteUserSetting removes a whole section by name, so a setting with one of these names could
// take a list or the remembered destinations with it.
bool IsReservedSettingName(std::u16string_view name, std::u16string_view printerName) {
    for (std::u16string_view reserved :
         {std::u16string_view(kUserList), std::u16string_view(kAdminList),
          std::u16string_view(u":KVQV5000:"), printerName})
        if (SameName(name, reserved)) return true;
    return false;
}

std::vector<std::u16string> SettingNames(bool admin) {
    return ReadNumberedList(ListFile(admin), ListSection(admin), kDefinePrefix,
                            kSettingNameChars + 1);
}

std::vector<std::u16string> UserSettingEntries(const std::u16string& portName) {
    // The port has to come first: EntryLocation, SaveUserSetting and DeleteUserSetting take
    // position 0 as the port's own configuration, whatever its text.
    std::vector<std::u16string> entries{portName};
    for (std::u16string& name : SettingNames(false))
        entries.push_back(std::move(name));
    for (const std::u16string& name : SettingNames(true))
        entries.push_back(name + std::u16string(kAdminMark));
    return entries;
}

int PredefinedEntry(const std::vector<std::u16string>& entries, const std::u16string& predef) {
    std::u16string shown = predef;
    // "Office;0" is turned into "Office *", the form UserSettingEntries gives an administrators'
    // setting, so that the two can be compared.
    if (shown.size() >= 2 && shown.compare(shown.size() - 2, 2, u";0") == 0)
        shown.replace(shown.size() - 2, 2, kAdminMark);
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (SameName(entries[i], shown)) return static_cast<int>(i);
    return 0;
}

MailboxLocation EntryLocation(int entry, std::u16string_view text, const std::u16string& portName) {
    // The position is tested before the text, so a port whose name ends in '*' is not taken for an
    // administrators' setting.
    if (entry == 0) return PortLocation(portName);
    const bool admin = IsAdminEntry(text);
    return MailboxLocation{ListFile(admin), EntryName(text), admin, true};
}

void LoadConfiguration(const MailboxLocation& at, const std::u16string& printerName,
                       PrivateDevmode& p, MailboxUsers& users, HANDLE heap) {
    // The trays as stored; a count no unit has, or a range past the trays, reads as none.
    const int bins = ProfileInt(at.file, at.section, u"QV5000", 0);
    // The check is made on the int, before narrowing: a stored 266 would otherwise wrap to 10 in a
    // BYTE and pass as a real count.
    p.mailboxBins = static_cast<BYTE>(bins >= 0 && bins <= kMostTrays ? bins : 0);
    const int protect = ProfileInt(at.file, at.section, u"Protect", 0);
    // The range is compared with the count just accepted, so with 5 trays a stored 6 reads as 0,
    // and with a rejected count any range does.
    p.mailboxProtect = static_cast<SHORT>(protect >= 0 && protect <= p.mailboxBins ? protect : 0);
    p.outputDestination = ReadDestinationChoice(at.section, printerName, at.admin, at.named);
    p.avoidFull = static_cast<SHORT>(ProfileInt(at.file, at.section, u"AvoidFull", 1));
    std::vector<UserEntry> entries;
    for (const std::u16string& value : ReadUserValues(at.file, at.section))
        entries.push_back(ParseUserValue(value));
    SetUsers(users, heap, entries);
    SetWideField(users.currentUser,
                 ReadDestinationUser(at.section, printerName, at.admin, at.named));
}

// The port's own entry, a user's setting and an administrators' setting in administrators' mode
// all go on to WriteConfiguration. An administrators' setting chosen without that mode returns
// early: "PreDef" and the destination are still written to the per-user file, whatever writeChoice
// says, but the shared file and p stay as they were.
void SaveUserSetting(const ChosenSetting& chosen, PrivateDevmode& p, const MailboxUsers& users,
                     bool writeChoice) {
    const bool adminEntry = chosen.entry != 0 && IsAdminEntry(chosen.text);
    const bool adminMode = (chosen.adminFlags & kAdminMode) != 0;
    const std::u16string portSection = PortSection(chosen.portName);
    const std::u16string_view currentUser = WideField(users.currentUser);
    MailboxLocation at = PortLocation(chosen.portName);
    if (chosen.entry == 0) {
        // A missing "PreDef" is how the port's own configuration is chosen; ChosenLocation returns
        // the port's location for an empty text.
        DeleteProfileKey(kUserMailboxFile, portSection, kPredefKey);
    } else {
        const std::u16string name = EntryName(chosen.text);
        if (adminEntry) {
            if (adminMode) DefineName(true, name);
            // The ";0" makes ChosenLocation look in the shared file; without it the name would be
            // taken for a user's setting.
            WriteProfileText(kUserMailboxFile, portSection, kPredefKey, name + u";0");
            if (!adminMode) {
                // Only administrators change their settings; a user keeps the choice.
                WriteDestinationChoice(name, chosen.printerName, true, true, p.outputDestination,
                                       std::u16string(currentUser));
                return;
            }
        } else {
            DefineName(false, name);
            WriteProfileText(kUserMailboxFile, portSection, kPredefKey, name);
        }
        at = MailboxLocation{ListFile(adminEntry), name, adminEntry, true};
    }
    WriteConfiguration(at, p, users);
    // The name goes into the settings as well because, when the mailbox is not monitored,
    // ReadUsers finds the current user by comparing this field with the users table.
    SetWideField(p.mailboxUser, currentUser);
    if (writeChoice)
        WriteDestinationChoice(at.section, chosen.printerName, at.admin, at.named,
                               p.outputDestination, std::u16string(currentUser));
}

void DeleteUserSetting(const ChosenSetting& chosen) {
    if (chosen.entry == 0) return;
    const bool adminEntry = IsAdminEntry(chosen.text);
    // A setting is removed from its own file: a user's from the per-user file, an
    // administrators' from the shared file and only in administrators' mode.
    if (!adminEntry || (chosen.adminFlags & kAdminMode)) {
        const std::u16string name = EntryName(chosen.text);
        const std::u16string file = ListFile(adminEntry);
        // A null key makes the call delete the whole section with all its keys.
        WritePrivateProfileStringW(name.c_str(), nullptr, nullptr, file.c_str());
        std::vector<std::u16string> names = SettingNames(adminEntry);
        std::erase_if(names, [&](const std::u16string& n) { return SameName(n, name); });
        // DefineName uses a name's position as its key number, so the list is written anew without
        // the name instead of losing just one key.
        WriteNumberedList(file, ListSection(adminEntry), kDefinePrefix, names);
    }
    // This runs even when an administrators' setting was left in place, so the port returns to its
    // own configuration either way.
    DeleteProfileKey(kUserMailboxFile, PortSection(chosen.portName), kPredefKey);
}

}  // namespace stores
