// The width and length of the user-defined size in the unit the user sees: the
// text of the edits, their limits and the conversions between the units.
#pragma once

#include <optional>
#include <string>

#include "platform/types.h"

namespace sheets {

enum class SizeUnit : WORD { Millimetres = 0, Inches = 1 };
enum class SizeSide { Width, Length };

// A value shown in `unit`: tenths of a millimetre or hundredths of an inch.
struct SizeLimits {
    DWORD low, high;
};
SizeLimits LimitsOf(SizeSide side, SizeUnit unit);

// The edit text of a value: "73.5" for millimetres; "8.5" or "2.89" for inches (two
// decimals only when the hundredths digit is not 0).
std::u16string SizeText(DWORD value, SizeUnit unit);
// Reads an edit text: one decimal in millimetres, two in inches; digits beyond
// those are ignored. Empty or malformed text gives nothing.
std::optional<DWORD> ParseSize(std::u16string_view text, SizeUnit unit);

// Tenths of a millimetre from hundredths of an inch (x 254 / 100, rounded). With
// `snap` the inch limits become the exact millimetre limits, as on a unit switch.
DWORD InchesToTenthMm(DWORD hundredths, SizeSide side, bool snap);
// Hundredths of an inch from tenths of a millimetre (x 100 / 254, rounded).
DWORD TenthMmToInches(DWORD tenths);

}  // namespace sheets
