// The settings-level rules of the output destination.
#pragma once

#include "settings/private_devmode.h"

// Trays of the installed mailbox unit and the mailbox range that fits them.
void ApplyInstalledMailboxes(PrivateDevmode& p);

// Keeps outputDestination among the destinations the printer has.
void ValidateDestination(PrivateDevmode& p);

bool HasFinisher(const PrivateDevmode& p);
