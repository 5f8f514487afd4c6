/*
 * Reads numbers from the defaults file by one left-to-right scan that never fails: unknown
 * characters are skipped, so empty text gives 0. The accessory pair is split first and each half
 * scanned alone.
 */
#include "config/defaults_number.h"

namespace config {

LONG DefaultsFileNumber(std::u16string_view text) {
    DWORD value = 0;
    DWORD base = 10;
    bool negative = false;
    for (char16_t c : text) {
        if (c >= u'0' && c <= u'9') {
            value = value * base + static_cast<DWORD>(c - u'0');
        } else if (c == u'-') {
            negative = true;
        } else if (c == u'x' || c == u'X') {
            // Drops the digits read so far: "0x1f" restarts at 0, then gives 1 and 1 * 16 + 15 =
            // 31.
            value = 0;
            base = 16;
        } else if (base == 16 && c >= u'a' && c <= u'f') {
            value = value * 16 + static_cast<DWORD>(c - u'a' + 10);
        }
    }
    // Negating as unsigned wraps instead of overflowing.
    return static_cast<LONG>(negative ? 0u - value : value);
}

AccessoryDefaults ParseAccessoryDefaults(std::u16string_view text) {
    AccessoryDefaults result;
    const std::size_t comma = text.find(u',');
    if (comma == std::u16string_view::npos) {
        result.low = DefaultsFileNumber(text);
    } else {
        result.low = DefaultsFileNumber(text.substr(0, comma));
        result.high = DefaultsFileNumber(text.substr(comma + 1));
    }
    return result;
}

}  // namespace config
