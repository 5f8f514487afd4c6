// Text fields of the settings record: fixed arrays of UTF-16 characters.
#pragma once

#include <cstddef>
#include <string_view>

#include "settings/job_ticket.h"

namespace settings {

// Copies at most count - 1 characters of text into field and fills the rest of the
// field with zero characters.
void SetWideField(WCHAR* field, std::size_t count, std::u16string_view text);

// The text of a field up to its first zero character (or its whole width).
std::u16string_view WideField(const WCHAR* field, std::size_t count);

template <std::size_t N>
void SetWideField(WCHAR (&field)[N], std::u16string_view text) {
    SetWideField(field, N, text);
}
template <std::size_t N>
std::u16string_view WideField(const WCHAR (&field)[N]) {
    return WideField(field, N);
}

// Names the job spooler program in the ticket, or empties the name.
void SetSpoolerProgram(JobTicket& ticket, bool needed);

inline constexpr std::u16string_view kSpoolerProgram = u"ZUDIR00A.EXE";

}  // namespace settings
