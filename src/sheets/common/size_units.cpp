#include "sheets/common/size_units.h"

namespace sheets {
namespace {

std::u16string Decimal(DWORD value) {
    std::u16string digits;
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
        value /= 10;
    } while (value);
    return digits;
}

}  // namespace

SizeLimits LimitsOf(SizeSide side, SizeUnit unit) {
    const bool width = side == SizeSide::Width;
    if (unit == SizeUnit::Millimetres)
        return width ? SizeLimits{735, 2159} : SizeLimits{1160, 4050};
    return width ? SizeLimits{289, 850} : SizeLimits{457, 1594};
}

std::u16string SizeText(DWORD value, SizeUnit unit) {
    if (unit == SizeUnit::Millimetres) return Decimal(value / 10) + u'.' + Decimal(value % 10);
    std::u16string text = Decimal(value / 100) + u'.' + Decimal(value / 10 % 10);
    if (value % 10) text += Decimal(value % 10);
    return text;
}

std::optional<DWORD> ParseSize(std::u16string_view text, SizeUnit unit) {
    const int decimals = unit == SizeUnit::Millimetres ? 1 : 2;
    DWORD whole = 0, fraction = 0;
    int fractionDigits = 0;
    bool point = false, digits = false;
    for (char16_t ch : text) {
        if (ch == u'.' && !point) {
            point = true;
        } else if (ch >= u'0' && ch <= u'9') {
            digits = true;
            if (!point) {
                if (whole > 100000) return std::nullopt;
                whole = whole * 10 + static_cast<DWORD>(ch - u'0');
            } else if (fractionDigits < decimals) {
                fraction = fraction * 10 + static_cast<DWORD>(ch - u'0');
                ++fractionDigits;
            }
        } else {
            return std::nullopt;
        }
    }
    if (!digits) return std::nullopt;
    for (; fractionDigits < decimals; ++fractionDigits)
        fraction *= 10;
    return whole * (decimals == 1 ? 10 : 100) + fraction;
}

DWORD InchesToTenthMm(DWORD hundredths, SizeSide side, bool snap) {
    if (snap) {
        const SizeLimits inches = LimitsOf(side, SizeUnit::Inches);
        const SizeLimits mm = LimitsOf(side, SizeUnit::Millimetres);
        if (hundredths == inches.low) return mm.low;
        if (hundredths == inches.high) return mm.high;
    }
    return (hundredths * 254 + 50) / 100;
}

DWORD TenthMmToInches(DWORD tenths) {
    return (tenths * 100 + 127) / 254;
}

}  // namespace sheets
