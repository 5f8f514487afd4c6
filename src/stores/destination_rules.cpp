/*
 * Makes the mailbox, finisher and destination fields of the settings agree with the installed
 * options. The two Apply functions set the tray count first, because the range is then fitted to
 * it. ValidateDestination reads both the count and the range, so it belongs after them. A value
 * that does not fit becomes 0 and is not reported.
 */
#include "stores/destination_rules.h"

#include "config/trays.h"

using namespace settings;
using namespace config;

namespace stores {
namespace {

// The mailbox range that fits the trays: none without trays, tray 1 on the 4-tray
// unit, none when it starts beyond the last tray.
void FitMailboxRange(PrivateDevmode& p) {
    const BYTE bins = p.mailboxBins;
    // With 5 trays a range of 3 stays and a range of 6 becomes 0; with 4 trays a range of 3
    // becomes 1.
    if (bins == 0) {
        p.mailboxProtect = 0;
    } else if (bins == 4 && p.mailboxProtect != 0) {
        p.mailboxProtect = 1;
    } else if (p.mailboxProtect > bins) {
        p.mailboxProtect = 0;
    }
}

}  // namespace

bool HasFinisher(const PrivateDevmode& p) {
    return ModelFamily(p) == 2 && (p.installedOptions & kOptionFinisher);
}

void ApplyInstalledMailboxes(PrivateDevmode& p) {
    const int family = ModelFamily(p);
    BYTE bins = 0;
    if (family == 1) {
        bins = (p.installedOptions & kOptionMailbox10)  ? 10
               : (p.installedOptions & kOptionMailbox5) ? 5
                                                        : 0;
    } else if (family == 2) {
        bins = (p.installedOptions & kOptionMailbox4) ? 4 : 0;
    }
    p.mailboxBins = bins;
    FitMailboxRange(p);
}

void ApplyPageMailboxRules(PrivateDevmode& p) {
    p.mailboxBins = MailboxBinsFor(p.installedOptions, ModelFamily(p));
    FitMailboxRange(p);
    const SHORT d = p.outputDestination;
    // Destination -3 is left out here because it depends on the finisher, not on trays;
    // DropMissingFinisher settles it next.
    if (p.mailboxBins == 0 && (d == -1 || d == -2 || (d >= 1 && d <= 10))) p.outputDestination = 0;
    DropMissingFinisher(p);
}

void DropMissingFinisher(PrivateDevmode& p) {
    if (HasFinisher(p)) return;
    p.staple = 0;
    p.jobOffset = 0;
    if (p.outputDestination == -3) p.outputDestination = 0;
}

void ValidateDestination(PrivateDevmode& p) {
    if (ModelFamily(p) == 0) {
        p.outputDestination = 0;
        return;
    }
    const SHORT d = p.outputDestination;
    bool keep;
    if (d == -3) {
        keep = HasFinisher(p);
    } else if (d == -1 || d == -2) {
        // Below 5 trays a range in use rules out both destinations: 4 trays with range 1 give 0,
        // while 5 trays with range 1 keep -1 or -2.
        keep = !(p.mailboxBins == 0 || (p.mailboxProtect > 0 && p.mailboxBins < 5));
    } else {
        keep = d >= 0 && d <= p.mailboxBins;
    }
    if (!keep) {
        p.outputDestination = 0;
    }
}

}  // namespace stores
