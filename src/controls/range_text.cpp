#include "controls/range_text.h"

namespace controls {
namespace {

// One field up to the next comma or the end: its value, or -1 for a non-digit.
std::int16_t ReadField(LPCWSTR& cursor) {
    std::int32_t value = 0;
    bool digitsOnly = true;
    for (; *cursor && *cursor != u','; ++cursor) {
        const WCHAR c = *cursor;
        if (c < u'0' || c > u'9') {
            digitsOnly = false;
        } else {
            // The fields are 16-bit: longer numbers wrap around.
            value = (value * 10 + (c - u'0')) & 0xFFFF;
        }
    }
    return digitsOnly ? static_cast<std::int16_t>(value) : std::int16_t{-1};
}

}  // namespace

RangeText ReadRangeText(LPCWSTR text) {
    RangeText out;
    if (!text || IS_INTRESOURCE(text)) return out;
    std::int16_t fields[3] = {};
    int count = 0;
    LPCWSTR cursor = text;
    while (count < 3) {
        fields[count++] = ReadField(cursor);
        if (*cursor != u',') break;
        ++cursor;
    }
    if (count == 3) {
        out.complete = true;
        out.first = fields[0];
        out.second = fields[1];
        out.third = fields[2];
    }
    return out;
}

}  // namespace controls
