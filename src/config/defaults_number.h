// Numbers in the defaults data file "KP735def.dat".
#pragma once

#include <string_view>

#include "platform/types.h"

namespace config {

// The file's own number rule: decimal digits; "x" or "X" restarts the value in
// base 16, where only the lowercase letters a-f count; a "-" anywhere makes the
// result negative; every other character is skipped.
LONG DefaultsFileNumber(std::u16string_view text);

// The "Accessories" value: low and high halves of the installed-option bits,
// separated by the first comma; without a comma the high half is 0.
struct AccessoryDefaults {
    LONG low = 0;
    LONG high = 0;
};
AccessoryDefaults ParseAccessoryDefaults(std::u16string_view text);

}  // namespace config
