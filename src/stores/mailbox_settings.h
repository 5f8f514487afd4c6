// Mailbox configurations kept in profile files and the mailbox manager companion:
// the operations that need no page.
#pragma once

#include <string>

#include "settings/private_devmode.h"

namespace stores {

// Reads the mailbox configuration of the port (or the chosen named setting) into
// the settings, and tells the mailbox manager which port and printer to watch.
void ReadMailboxSettings(const std::u16string& portName, settings::PrivateDevmode& p,
                         const std::u16string& printerName);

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

inline const std::u16string kUserMailboxFile = u"kvqv5001.ini";
std::u16string SharedMailboxFile();
std::u16string PortSection(const std::u16string& portName);

}  // namespace stores
