// The Destination sub-page's apply step: the mailbox configuration saved and the
// mailbox manager told what to watch.
#include "sheets/destination/destination_parts.h"
#include "stores/mailbox_settings.h"

using namespace core;

namespace sheets::destination {

void ApplyMailboxSettings(HWND page, UiContext& c) {
    const auto& p = c.settings.priv;
    if (!c.destinationChanged && !(p.mailboxMonitor && !c.monitorAtStart)) return;
    SaveChosenSetting(page, c, p.mailboxMonitor != 0);
    stores::TellMailboxManager(p);
    // The page stays open after Apply Now: its users table stays too (it goes with
    // the context), and only later changes count for the next apply.
    c.destinationChanged = 0;
    c.monitorAtStart = p.mailboxMonitor;
}

}  // namespace sheets::destination
