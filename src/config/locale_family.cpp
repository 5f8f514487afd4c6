/*
 * Derives the paper family from the user's country code; an unreadable locale counts as letter,
 * while a non-numeric code reads as 0 and counts as metric.
 */
#include "config/locale_family.h"

#include "basics/platform_records.h"

using namespace basics;

namespace config {

std::optional<int> UserCountryCode() {
    char text[16] = {};
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_ICOUNTRY, text, sizeof text) <= 0) {
        return std::nullopt;
    }
    int value = 0;
    // The bound is checked before each digit, so value never exceeds 999999.
    for (const char* p = text; *p >= '0' && *p <= '9' && value < 100000; ++p) {
        value = value * 10 + (*p - '0');
    }
    return value;
}

bool IsLetterCountry(int code) {
    return code == 1 || code == 2 || (code >= 50 && code <= 59) || (code >= 500 && code <= 599);
}

bool UserLocaleIsMetric() {
    const auto code = UserCountryCode();
    return code && !IsLetterCountry(*code);
}

}  // namespace config
