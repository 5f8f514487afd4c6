// Reading the detection tool's answers from the result file: the installed options,
// the memory ("DIMM") and the paper size and tray ID of each tray.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/driver_devmode.h"

namespace sheets {

// The comma-separated fields of an answer: a field runs up to a comma or a control
// character (which ends the text); after a comma the next field must begin with a
// letter or a digit, else the text ends there. At most `maxFields` fields, each cut
// to `maxChars` characters.
std::vector<std::u16string> AnswerFields(std::u16string_view text, std::size_t maxFields,
                                         std::size_t maxChars);

// The memory in MB of a "DIMM" answer (its second field in KB, rounded up); none
// when it has fewer than three fields.
std::optional<WORD> DimmMemory(std::u16string_view dimm);

// The paper code of a paper name of the tray answers; -1 for a name not known.
LONG TrayAnswerPaper(std::u16string_view name);

// The tray record of a tray answer ("n,PAPER,ID") for the model family; none when
// its third field is empty.
std::optional<settings::TrayRecord> TrayAnswer(std::u16string_view text, int family);

// `installed` with the bits that key `key` of the option section `section` of the
// result file adds: one bit for each unit its value lists.
WORD ResolveOptionKey(const WCHAR* resultFile, const WCHAR* section, const std::u16string& key,
                      WORD installed);

// What an option query's answers change: with "Model"/"OptResult" non-zero the
// installed options (bits refused by the tower-feeder rule cleared) and the memory;
// then in every case the tray records from the options and, while the tray sizes
// are pending, from the tray answers. True when the tool answered.
bool ApplyOptionAnswers(settings::DriverDevmode& s, const WCHAR* resultFile, WORD towerSupport);

}  // namespace sheets
