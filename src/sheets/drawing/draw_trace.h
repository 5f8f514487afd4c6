// A record of what one draw painted, for whoever wants to know beyond the pixels:
// each bitmap asked for (drawn or missing) and each frame.
#pragma once

#include <vector>

#include "platform/types.h"

namespace sheets {

struct DrawnBitmap {
    int id;
    RECT place;  // where it went, in the item's device context
    bool found;  // false: the module has no such bitmap, nothing was drawn
};

struct DrawnFrame {
    int style;
    RECT rect;
};

struct DrawTrace {
    std::vector<DrawnBitmap> bitmaps;
    std::vector<DrawnFrame> frames;
    std::vector<int> invalidated;  // control ids redrawn after the item
};

}  // namespace sheets
