#include "sheets/common/mark_accessories.h"

#include "stores/destination_rules.h"

namespace sheets {
namespace {

constexpr SHORT kAutoSelect = 7;

}  // namespace

void MarkAccessoriesChanged(settings::DriverDevmode& settings, BYTE requests) {
    auto& p = settings.priv;
    if (p.installedOptions & settings::kOptionStorageDevices)
        p.storageFlags |= settings::kCollateCapable;
    else
        p.storageFlags &= static_cast<BYTE>(~settings::kCollateCapable);
    BYTE raised = 0;
    if (requests & kMarkSources) {
        p.otherPagesSource = kAutoSelect;
        settings.dm.dmDefaultSource = kAutoSelect;
        raised |= kRefreshSources;
    }
    if (requests & kMarkDuplex) raised |= kRefreshDuplex;
    if (requests & kMarkMemory) raised |= kRefreshMemory;
    if (requests & kMarkDestination) {
        stores::ApplyInstalledMailboxes(p);
        stores::ValidateDestination(p);
        raised |= kRefreshDestination;
    }
    if (requests & kMarkPaperTexts) raised |= kRefreshPaperTexts;
    if (requests & kMarkOutputPapers) raised |= kRefreshOutputPapers;
    p.pendingRefresh |= raised;
}

}  // namespace sheets
