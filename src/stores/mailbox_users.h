// The mailbox users of a configuration: a name and a personal tray for each, kept in
// the configuration's section as "user%d" = "name;tray".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "basics/platform_records.h"

namespace stores {

constexpr int kUserNameChars = 32;  // 31 characters and the terminator

struct MailboxUser {
    WCHAR name[kUserNameChars];
    WORD tray;
};

// The mailbox data of a printer context. `users` is a block on the context's heap,
// replaced whenever the table is reloaded.
struct MailboxUsers {
    MailboxUser* users;
    WORD userCount;
    WCHAR currentUser[kUserNameChars];  // whose mailbox the Destination list shows chosen
    WCHAR portName[292];                // the port, after the server name and a backslash
    DWORD adminFlags;
};

// adminFlags bits.
constexpr DWORD kAdminMode = 0x01;     // settings are saved for administrators
constexpr DWORD kAdminOffered = 0x10;  // "Save As Administrators" is offered

struct UserEntry {
    std::u16string name;
    WORD tray;
};

// "name;tray": the name is the text up to the first ';' (cut to 31 characters), the
// tray the number after it (0 when there is none).
UserEntry ParseUserValue(std::u16string_view value);
// The stored form "%s;%d".
std::u16string UserValue(std::u16string_view name, int tray);

// The "user%d" values of a section.
std::vector<std::u16string> ReadUserValues(const std::u16string& file,
                                           const std::u16string& section);
// Replaces the section's "user%d" keys by the table.
void WriteUsers(const std::u16string& file, const std::u16string& section,
                const MailboxUsers& users);

// The table as entries, and a table made from entries on `heap` (the old block is
// released). False when the block cannot be had; the table is then empty.
std::vector<UserEntry> UsersOf(const MailboxUsers& users);
bool SetUsers(MailboxUsers& users, HANDLE heap, const std::vector<UserEntry>& entries);
void ReleaseUsers(MailboxUsers& users, HANDLE heap);

}  // namespace stores
