// The rules of the output destination: which trays and finisher the installed
// options give, and which destinations and mailbox ranges fit them.
#pragma once

#include "settings/private_devmode.h"

namespace stores {

// The settings-level rule: the trays of the installed mailbox unit (a family-1
// printer with both unit bits counts 10) and the mailbox range that fits them.
void ApplyInstalledMailboxes(settings::PrivateDevmode& p);

// The page's rule: the trays as the printer data rule counts them (both family-1
// unit bits count 5), the mailbox range, and no tray, stacker or sorter without
// trays, no finisher, staple or job offset without a finisher.
void ApplyPageMailboxRules(settings::PrivateDevmode& p);

// Without a finisher: no staple, no job offset, and the finisher is no destination.
void DropMissingFinisher(settings::PrivateDevmode& p);

// Keeps outputDestination among the destinations the printer has.
void ValidateDestination(settings::PrivateDevmode& p);

bool HasFinisher(const settings::PrivateDevmode& p);

}  // namespace stores
