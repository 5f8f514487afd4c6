// The mailbox configuration chosen for a port, read into the settings, the
// destination remembered per printer, and the mailbox manager companion.
#pragma once

#include <string>

#include "settings/private_devmode.h"
#include "stores/mailbox_configurations.h"
#include "stores/mailbox_users.h"

namespace stores {

// What the Destination sub-page passes when it reads the configuration: the users
// table to fill and the heap that holds it.
struct MailboxPage {
    MailboxUsers& users;
    HANDLE heap;
};

// Reads the mailbox configuration of the port (or the named setting "PreDef"
// chooses) into the settings and applies the settings-level destination rules.
// Without a page the mailbox manager is told which port and printer to watch; with
// one the users table, the chosen user and the port are filled. Returns the
// "PreDef" read (before a stale one is removed).
std::u16string ReadMailboxSettings(const std::u16string& portName, settings::PrivateDevmode& p,
                                   const std::u16string& printerName,
                                   const MailboxPage* page = nullptr);

// Applies the chosen named setting of the port without a page.
void ApplyPredefinedMailboxChoice(const std::u16string& portName, settings::PrivateDevmode& p,
                                  const std::u16string& printerName);

// The destination remembered for a configuration, and the user whose mailbox it is.
SHORT ReadDestinationChoice(const std::u16string& section, const std::u16string& printerName,
                            bool admin, bool named);
std::u16string ReadDestinationUser(const std::u16string& section, const std::u16string& printerName,
                                   bool admin, bool named);
void WriteDestinationChoice(const std::u16string& section, const std::u16string& printerName,
                            bool admin, bool named, SHORT destination,
                            const std::u16string& currentUser);

// Starts the mailbox manager when monitoring is wanted or it is running already.
void StartMailboxManager(const settings::PrivateDevmode& p);
// After the page's changes are applied: the manager watches with monitoring on,
// else it is told that there is nothing to watch and, when running, to end.
void TellMailboxManager(const settings::PrivateDevmode& p);
// A window of the manager's class exists.
bool MailboxManagerRunning();

}  // namespace stores
