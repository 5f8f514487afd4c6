// The date and time stamp's rules as plain functions.
#include "sheets/device_options/date_time_rules.h"

#include <algorithm>
#include <cstring>

#include "basics/resource_texts.h"
#include "description/queries.h"
#include "platform/codepage.h"
#include "resource_ids.h"

using namespace settings;

namespace sheets::stamp {
namespace {

constexpr DWORD kDefaultFlags = 6;
constexpr LONG kDefaultHeight = 14;
constexpr BYTE kDefaultCharSet = 1;
constexpr COLORREF kWhite = 0xFFFFFF;

constexpr std::u16string_view kBuiltInDays[7] = {u"Sun", u"Mon", u"Tue", u"Wed",
                                                 u"Thu", u"Fri", u"Sat"};
constexpr std::u16string_view kBuiltInMonths[12] = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                                    u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};

// A value missing from the table gives 0, so the result is always a valid list position. Date bits
// of 0x4000, for example, match no entry and show as the first format.
int IndexIn(const DWORD (&table)[kFormatCount], DWORD value) {
    for (int i = 0; i < kFormatCount; ++i)
        if (table[i] == value) return i;
    return 0;
}

}  // namespace

int DateFormatIndex(DWORD flags) {
    return IndexIn(kDateFormats, flags & kDateMask);
}

int TimeFormatIndex(DWORD flags) {
    return IndexIn(kTimeFormats, flags & kTimeMask);
}

std::u16string PreviewText(DWORD flags, const std::u16string& date, const std::u16string& time) {
    std::u16string text;
    // Only the last table value means "None". The bits are compared directly rather than through
    // DateFormatIndex, so an unlisted value still counts as having a date.
    if ((flags & kDateMask) != kDateFormats[kFormatCount - 1]) text = date;
    if ((flags & kTimeMask) != kTimeFormats[kFormatCount - 1]) {
        if (!text.empty()) text += u" & ";
        text += time;
    }
    return text;
}

COLORREF DarknessBackground(long darkness) {
    const long d = std::clamp(darkness, 0L, 100L);
    // Integer division rounds the subtracted part down: darkness 0 gives 255, 30 gives 255 - 76 =
    // 179 and 100 gives 0.
    const auto g = static_cast<BYTE>(255 - d * 255 / 100);
    return RGB(g, g, g);
}

// Reverses DarknessBackground. The weights 5, 9 and 2 add up to 16, so a grey keeps its own value
// as lightness. For 179, c is 70 and g is 255 - 76 = 179, which gives 30 again. For 254, c rounds
// down to 99 and g is 253; being darker than the real background, it lowers the result from 1 to
// 0.
int DarknessOf(COLORREF background) {
    const int lightness =
        (5 * GetRValue(background) + 9 * GetGValue(background) + 2 * GetBValue(background)) / 16;
    const int c = lightness * 100 / 255;
    const int g = 255 - (100 - c) * 255 / 100;
    int shown = 100 - c;
    if (g < lightness) --shown;
    if (g > lightness) ++shown;
    return shown;
}

void DefaultStamp(PrivateDevmode& p, std::u16string_view face) {
    p.dateTimeFlags = kDefaultFlags;
    // Clearing the whole font first also terminates the face name, since at most LF_FACESIZE - 1
    // characters are copied into it below.
    std::memset(&p.dateTimeFont, 0, sizeof p.dateTimeFont);
    p.dateTimeFont.lfHeight = kDefaultHeight;
    p.dateTimeFont.lfCharSet = kDefaultCharSet;
    const std::u16string_view name = face.empty() ? std::u16string_view(u"Arial") : face;
    const std::size_t n = std::min<std::size_t>(name.size(), LF_FACESIZE - 1);
    std::copy_n(name.begin(), n, p.dateTimeFont.lfFaceName);
    p.dateTimeColor = 0;
    p.dateTimeBackground = kWhite;
}

void StoreAbbreviation(char (&field)[6], std::u16string_view text, std::u16string_view builtIn) {
    std::u16string shown(text.empty() ? builtIn : text.substr(0, 4));
    // Zeroing the field leaves no remains of an earlier, longer abbreviation after the new one.
    std::memset(field, 0, sizeof field);
    const int n = description::WideToAnsi(field, shown.c_str(), sizeof field);
    // A double-byte character cut in half by the 5-byte limit is dropped whole.
    int lead = 0;
    // Walks the bytes in pairs, skipping the trail byte of each complete character. With five
    // bytes holding two double-byte characters and half of a third, the lead byte at index 4 has
    // no partner, so lead becomes 5 and field[4] is cleared. Storing the index plus one lets 0
    // mean that nothing was cut.
    for (int i = 0; i < n; ++i) {
        if (IsDBCSLeadByte(static_cast<BYTE>(field[i])) && i + 1 < n) {
            ++i;
        } else if (IsDBCSLeadByte(static_cast<BYTE>(field[i]))) {
            lead = i + 1;
        }
    }
    if (lead) field[lead - 1] = 0;
}

// The resource ids must be consecutive, from Sunday and from January, to match the built-in
// tables. An empty resource text falls back to the English name inside StoreAbbreviation.
void FillDateNames(DriverDevmode& settings) {
    JobTicket& t = settings.priv.ticket;
    for (int i = 0; i < 7; ++i)
        StoreAbbreviation(t.weekdayNames[i],
                          basics::LoadResourceText(ids::IDS_DAY_SUN + static_cast<UINT>(i)),
                          kBuiltInDays[i]);
    for (int i = 0; i < 12; ++i)
        StoreAbbreviation(t.monthNames[i],
                          basics::LoadResourceText(ids::IDS_MONTH_JAN + static_cast<UINT>(i)),
                          kBuiltInMonths[i]);
}

}  // namespace sheets::stamp
