// The sub-pages of the Advanced page by kind.
#include "sheets/advanced/sub_pages.h"

namespace sheets {

// The tables are constants with static lifetime, so the returned reference stays valid. An unknown
// kind gets a table of null pointers, so a caller must test an operation before calling it.
const SubPageOps& SubPageOpsFor(int kind) {
    static const SubPageOps kNone{};
    switch (kind) {
        case kPrintQualityKind:
            return kPrintQualitySubPage;
        case kDuplexKind:
            return kDuplexSubPage;
        case kWatermarkKind:
            return kWatermarkSubPage;
        case kPageSettingKind:
            return kPageSettingSubPage;
        case kDeviceOptionsKind:
            return kDeviceOptionsSubPage;
        case kDestinationKind:
            return kDestinationSubPage;
        default:
            return kNone;
    }
}

}  // namespace sheets
