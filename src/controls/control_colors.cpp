/*
 * Turns a control's stored color into a drawable one, asking the system at each call so that
 * changed system colors take effect.
 */
#include "controls/control_colors.h"

#include "platform/syscolors.h"

namespace controls {

COLORREF ControlColors::Resolve(int index) const {
    // The order must match the indexes of values; an index outside the table gives 0, which is
    // black.
    static constexpr int kSystemIndex[kColorCount] = {COLOR_BTNFACE, COLOR_BTNTEXT, COLOR_BTNSHADOW,
                                                      COLOR_BTNHIGHLIGHT, COLOR_WINDOWFRAME};
    if (index < 0 || index >= kColorCount) return 0;
    const LONG value = values[index];
    return value == kSystemColor ? GetSysColor(kSystemIndex[index]) : static_cast<COLORREF>(value);
}

}  // namespace controls
