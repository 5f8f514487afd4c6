// The display-name tables: option keywords and paper codes to the numbers of the
// texts that the lists and pages show.
#pragma once

#include <cstdint>

namespace description {

// Text number of a PageSize option keyword, 0 when it has none.
std::uint32_t PaperDisplayText(const char* keyword);
// Text number of a paper code's two-line description, 3064 ("undefined") when the
// code is not in the table; PaperCodeName gives the row's short name (null then).
std::uint32_t PaperCodeText(std::uint32_t code);
const char* PaperCodeName(std::uint32_t code);
// Text number of a media type, paper source or other option keyword, 0 when none.
std::uint32_t OptionDisplayText(const char* keyword);

}  // namespace description
