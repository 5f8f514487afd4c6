// The settings-level rules of the output destination.
#pragma once

#include "settings/private_devmode.h"

namespace stores {

// Trays of the installed mailbox unit and the mailbox range that fits them.
void ApplyInstalledMailboxes(settings::PrivateDevmode& p);

// Keeps outputDestination among the destinations the printer has.
void ValidateDestination(settings::PrivateDevmode& p);

bool HasFinisher(const settings::PrivateDevmode& p);

}  // namespace stores
