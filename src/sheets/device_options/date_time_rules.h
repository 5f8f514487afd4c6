// The rules of the date and time stamp as plain functions: the format tables, the
// preview text, the darkness of the background, the defaults and the weekday and
// month abbreviations handed to the printing side.
#pragma once

#include <string>

#include "settings/driver_devmode.h"

namespace sheets::stamp {

// dateTimeFlags bits.
constexpr DWORD kPositionMask = 0x3;  // 0 left, 1 centre, 2 right
constexpr DWORD kBottom = 0x4;
constexpr DWORD kOpaque = 0x8;
constexpr DWORD kEnabled = 0x80;
constexpr DWORD kTimeMask = 0x1F00;
constexpr DWORD kDateMask = 0xE000;

// Format values in list order; the last of each is "None".
constexpr DWORD kDateFormats[5] = {0, 0x2000, 0x8000, 0xA000, 0xE000};
constexpr DWORD kTimeFormats[5] = {0, 0x100, 0x1000, 0x1100, 0x1F00};
constexpr int kFormatCount = 5;

// The list position of the flags' date or time format (0 when not in the table).
int DateFormatIndex(DWORD flags);
int TimeFormatIndex(DWORD flags);

// The preview's text: `date` when there is a date, " & " and `time` when there is a
// time (the separator only after a date).
std::u16string PreviewText(DWORD flags, const std::u16string& date, const std::u16string& time);

// Darkness 0-100 (limited) as the grey background; and the darkness a background
// shows as.
COLORREF DarknessBackground(long darkness);
int DarknessOf(COLORREF background);

// The stamp's defaults: flags 6 (bottom right, transparent, first formats), the
// font (`face`, else "Arial"), black on white. The enable bit is not set here.
void DefaultStamp(settings::PrivateDevmode& p, std::u16string_view face);

// One abbreviation as the printing side reads it: at most 4 characters of `text`
// (or `builtIn` when text is empty), in the 8-bit code page, cut to 5 bytes and
// terminated.
void StoreAbbreviation(char (&field)[6], std::u16string_view text, std::u16string_view builtIn);

// Writes the weekday and month abbreviations of the resource module (or the
// built-in English ones) into the settings.
void FillDateNames(settings::DriverDevmode& settings);

}  // namespace sheets::stamp
