// The tray records of the settings and the installed-option bits that decide them.
#pragma once

#include "settings/private_devmode.h"

namespace config {

// Tray records 0..11 reset: tray 1 installed, the others not, the MP tray installed
// without a tray code; defaultSource 7.
void ResetTrays(settings::PrivateDevmode& p);

// Marks the tray records that the default installed-option bits install.
void InstallTraysForDefaults(settings::PrivateDevmode& p);

// The number of mailbox bins the installed options give for the model family.
BYTE MailboxBinsFor(DWORD installedOptions, int family);

}  // namespace config
