// The binding offset as the Duplex sub-page shows and reads it: tenths of a
// millimetre or hundredths of an inch, written with one or two decimals.
#pragma once

#include <optional>
#include <string>

namespace sheets {

enum class OffsetUnit { kMillimetre, kInch };

// The stored range in tenths of a millimetre, and the same in hundredths of an inch.
constexpr int kMaxOffsetTenthsMm = 2032;
constexpr int kMaxOffsetHundredthsInch = 800;

// The text of a value in the unit's steps: millimetres with one decimal (203.2),
// inches with one decimal, or two when the hundredths are not 0 (8.0, 7.35).
std::u16string OffsetText(int value, OffsetUnit unit);

// The value of a typed text in the unit's steps; nothing when the text is not a
// number. Leading blanks and a '-' are allowed; decimals past the unit's are not read.
std::optional<int> ParseOffset(const std::u16string& text, OffsetUnit unit);

// True when the value (in the unit's steps) lies in the allowed range.
bool OffsetInRange(int value, OffsetUnit unit);

// The value in the other unit, rounded to the nearest step (halves away from zero).
int TenthsMmFromHundredthsInch(int hundredths);
int HundredthsInchFromTenthsMm(int tenths);

}  // namespace sheets
