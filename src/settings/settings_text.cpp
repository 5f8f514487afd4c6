/*
 * Writes and reads fixed-width text fields, keeping written fields zero-terminated and padded.
 */
#include "settings/settings_text.h"

#include <algorithm>

namespace settings {

void SetWideField(WCHAR* field, std::size_t count, std::u16string_view text) {
    // Checked first because count - 1 would wrap around for an empty field.
    if (count == 0) {
        return;
    }
    const std::size_t n = std::min(text.size(), count - 1);
    std::copy_n(text.data(), n, field);
    std::fill(field + n, field + count, u'\0');
}

std::u16string_view WideField(const WCHAR* field, std::size_t count) {
    // A field without a zero yields its full width, so the view may be unterminated.
    const WCHAR* end = std::find(field, field + count, u'\0');
    return std::u16string_view(field, static_cast<std::size_t>(end - field));
}

void SetSpoolerProgram(JobTicket& ticket, bool needed) {
    SetWideField(ticket.spoolerProgram, needed ? kSpoolerProgram : std::u16string_view());
}

}  // namespace settings
