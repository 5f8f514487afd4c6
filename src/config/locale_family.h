// The paper family of the user's locale.
#pragma once

#include <optional>

namespace config {

// The user's country code read as a decimal number (a text that is not a number
// reads as 0); nothing when the locale cannot be asked.
std::optional<int> UserCountryCode();

// The letter-paper countries: 1, 2, 50-59 and 500-599.
bool IsLetterCountry(int code);

// True when the user's locale uses A4 paper; a locale that cannot be read counts as
// a letter-paper one.
bool UserLocaleIsMetric();

}  // namespace config
