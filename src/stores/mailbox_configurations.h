// Mailbox configurations in profile files: the port's own configuration and the
// named user settings, per user ("kvqv5001.ini", list ["Secondary:"]) or for
// administrators (the shared "kvqv5000.ini", list ["Primary:"]).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "settings/private_devmode.h"
#include "stores/mailbox_users.h"

namespace stores {

inline const std::u16string kUserMailboxFile = u"kvqv5001.ini";
std::u16string SharedMailboxFile();
// "Mailbox,<port>": the port's own configuration in the per-user file.
std::u16string PortSection(const std::u16string& portName);

// Where a configuration lives.
struct MailboxLocation {
    std::u16string file;
    std::u16string section;
    bool admin = false;  // an administrators' setting
    bool named = false;  // a named setting, not the port's own
};

MailboxLocation PortLocation(const std::u16string& portName);

// The mark of an administrators' entry in the User Setting list.
inline constexpr std::u16string_view kAdminMark = u" *";
// Setting names are read with room for this many characters.
constexpr DWORD kSettingNameChars = 80;

bool IsAdminEntry(std::u16string_view text);
// The setting's name: the entry without its " *".
std::u16string EntryName(std::u16string_view text);

// True for a name whose section the files already use for something else: the two
// lists, the manager's section and the printer's section of destination choices.
bool IsReservedSettingName(std::u16string_view name, std::u16string_view printerName);

// The names of this user's settings, or of the administrators'.
std::vector<std::u16string> SettingNames(bool admin);

// The User Setting list: the port, this user's settings, then the administrators'
// settings with " *".
std::vector<std::u16string> UserSettingEntries(const std::u16string& portName);
// The entry that "PreDef" names (";0" at its end reads as " *"), 0 when none.
int PredefinedEntry(const std::vector<std::u16string>& entries, const std::u16string& predef);
// Where the configuration of entry `entry` with text `text` lives.
MailboxLocation EntryLocation(int entry, std::u16string_view text, const std::u16string& portName);

// Reads a configuration into the settings: the trays as stored, the mailbox range,
// the destination remembered for it, the FULL choice, the users and the user whose
// mailbox was chosen.
void LoadConfiguration(const MailboxLocation& at, const std::u16string& printerName,
                       settings::PrivateDevmode& p, MailboxUsers& users, HANDLE heap);

// What a save or delete works on: the chosen entry of the User Setting list.
struct ChosenSetting {
    int entry;            // its position; 0 is the port's own configuration
    std::u16string text;  // its text
    std::u16string portName;
    std::u16string printerName;
    DWORD adminFlags;  // kAdminMode: administrators' settings may be changed
};

// Saves the settings' configuration under the chosen entry; with `writeChoice` the
// destination is remembered for it too.
void SaveUserSetting(const ChosenSetting& chosen, settings::PrivateDevmode& p,
                     const MailboxUsers& users, bool writeChoice);

// Removes the chosen setting (never entry 0) and "PreDef".
void DeleteUserSetting(const ChosenSetting& chosen);

}  // namespace stores
