/*
 * Turns a binding offset between a whole number of steps and the text in the edit, and between the
 * two units. A step is 0.1 mm or 0.01 inch, so no floating point is used. Typed text goes through
 * ParseOffset and then OffsetInRange, because parsing alone accepts negative and too large values.
 */
#include "sheets/advanced/binding_offset.h"

namespace sheets {
namespace {

// numerator / denominator rounded to the nearest integer, halves away from zero.
int DivideRounded(long numerator, long denominator) {
    // Integer division cuts towards zero, so half the denominator is added or, below zero,
    // subtracted: -254 / 100 becomes -304 / 100 = -3.
    const long half = denominator / 2;
    return static_cast<int>(numerator >= 0 ? (numerator + half) / denominator
                                           : (numerator - half) / denominator);
}

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

}  // namespace

std::u16string OffsetText(int value, OffsetUnit unit) {
    // The sign is written separately because -5 / 10 is 0 and would lose it; -5 tenths gives
    // "-0.5".
    const bool negative = value < 0;
    const long magnitude = negative ? -static_cast<long>(value) : value;
    std::u16string text = negative ? u"-" : u"";
    const long steps = unit == OffsetUnit::kMillimetre ? 10 : 100;
    for (char c : std::to_string(magnitude / steps))
        text += static_cast<char16_t>(c);
    text += u'.';
    const long fraction = magnitude % steps;
    if (unit == OffsetUnit::kMillimetre) {
        text += static_cast<char16_t>(u'0' + fraction);
    } else {
        text += static_cast<char16_t>(u'0' + fraction / 10);
        // In inches 735 gives "7.35", 705 gives "7.05" and 730 gives "7.3".
        if (fraction % 10) text += static_cast<char16_t>(u'0' + fraction % 10);
    }
    return text;
}

std::optional<int> ParseOffset(const std::u16string& text, OffsetUnit unit) {
    std::size_t at = 0;
    while (at < text.size() && text[at] == u' ')
        ++at;
    bool negative = false;
    if (at < text.size() && text[at] == u'-') {
        negative = true;
        ++at;
        while (at < text.size() && text[at] == u' ')
            ++at;
    }
    long whole = 0;
    for (; at < text.size() && text[at] != u'.'; ++at) {
        if (!IsDigit(text[at])) return std::nullopt;
        whole = whole * 10 + (text[at] - u'0');
        // Also keeps the later multiplication by up to 100 within a 32-bit long.
        if (whole > 100000) return std::nullopt;  // far outside every range
    }
    const int decimals = unit == OffsetUnit::kMillimetre ? 1 : 2;
    long value = whole;
    if (at < text.size()) ++at;  // the '.'
    // Missing decimals count as 0, so "7.3" in inches goes 7, 73, 730. An empty text gives 0.
    for (int i = 0; i < decimals; ++i, ++at) {
        int digit = 0;
        if (at < text.size()) {
            if (!IsDigit(text[at])) return std::nullopt;
            digit = text[at] - u'0';
        }
        value = value * 10 + digit;
    }
    return static_cast<int>(negative ? -value : value);
}

bool OffsetInRange(int value, OffsetUnit unit) {
    const int most =
        unit == OffsetUnit::kMillimetre ? kMaxOffsetTenthsMm : kMaxOffsetHundredthsInch;
    return value >= 0 && value <= most;
}

int TenthsMmFromHundredthsInch(int hundredths) {
    // An inch is 254 tenths of a millimetre, so 800 gives 2032.
    return DivideRounded(static_cast<long>(hundredths) * 254, 100);
}

int HundredthsInchFromTenthsMm(int tenths) {
    return DivideRounded(static_cast<long>(tenths) * 100, 254);
}

}  // namespace sheets
