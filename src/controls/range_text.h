// The three numbers a custom control takes from its creation text: "1,999,1" gives
// 1, 999 and 1.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace controls {

struct RangeText {
    bool complete = false;  // all three fields were present
    std::int16_t first = 0;
    std::int16_t second = 0;
    std::int16_t third = 0;
};

// Reads up to three comma-separated fields; a field made of anything but the digits
// 0-9 reads as -1. A null text reads as no fields.
RangeText ReadRangeText(LPCWSTR text);

}  // namespace controls
