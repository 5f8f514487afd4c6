// The Advanced page's Duplex sub-page: its operations for the frame.
#include "sheets/sub_pages.h"

namespace sheets {

// Not built yet: the frame shows the group's controls as the template has them.
const SubPageOps kDuplexSubPage{};

}  // namespace sheets
