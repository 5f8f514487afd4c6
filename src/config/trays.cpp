/*
 * Translates installed-option bits into tray records and a mailbox bin count, by model family.
 * Resetting marks the numbered trays as not installed; installing only switches on slots whose
 * option bit is set and leaves the others as they were, so it never removes a tray.
 */
#include "config/trays.h"

using namespace settings;

namespace config {

namespace {

// Both ends are included, so equal bounds mark a single slot.
void Mark(PrivateDevmode& p, int first, int last, LONG trayId) {
    for (int i = first; i <= last; ++i) {
        p.trays[i] = {kTrayUnassigned, trayId};
    }
}

}  // namespace

void ResetTrays(PrivateDevmode& p) {
    p.trays[0] = {kTrayUnassigned, kTrayUnassigned};
    for (int i = 1; i < kMpTraySlot; ++i) {
        p.trays[i] = {kTrayNotInstalled, kTrayNotInstalled};
    }
    p.trays[kMpTraySlot] = {kTrayUnassigned, kTrayNotInstalled};
    p.defaultSource = 7;
}

void InstallTraysForDefaults(PrivateDevmode& p) {
    const WORD bits = p.installedOptions;
    switch (ModelFamily(p)) {
        case 0:
            if (bits & 0x01) {
                Mark(p, 1, 1, kTrayNotInstalled);
            }
            break;
        case 1:
            for (int bit = 0; bit < 3; ++bit) {
                // Bit n belongs to slot n + 1: bits 0x05 mark slots 1 and 3.
                if (bits & (1 << bit)) {
                    Mark(p, bit + 1, bit + 1, kTrayUnassigned);
                }
            }
            // The ranges build on each other: 0x10 marks slots 4 to 6, 0x40 marks 4 to 8 and 0x80
            // marks 4 to 10.
            if (bits & (0x10 | 0x40 | 0x80)) {
                Mark(p, 4, 6, kTrayNotInstalled);
            }
            if (bits & (0x40 | 0x80)) {
                Mark(p, 7, 8, kTrayNotInstalled);
            }
            if (bits & 0x80) {
                Mark(p, 9, 10, kTrayNotInstalled);
            }
            break;
        case 2:
            if (bits & kOptionLowerTrays) {
                Mark(p, 2, 2, kTrayNotInstalled);
            }
            if (bits & 0x02) {
                Mark(p, 3, 3, kTrayNotInstalled);
            }
            if (bits & kOptionMpFeeder) {
                Mark(p, kMpTraySlot, kMpTraySlot, kTrayNotInstalled);
            }
            break;
        default:
            break;
    }
}

BYTE MailboxBinsFor(DWORD installedOptions, int family) {
    if (family == 1) {
        // The five-bin option is tested first and wins if both bits are set.
        if (installedOptions & kOptionMailbox5) {
            return 5;
        }
        return (installedOptions & kOptionMailbox10) ? 10 : 0;
    }
    if (family == 2) {
        return (installedOptions & kOptionMailbox4) ? 4 : 0;
    }
    return 0;
}

}  // namespace config
