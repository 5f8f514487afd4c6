// The known macro IDs and names kept in the detection result file: section "MACROS"
// with keys "IDLIST0", "IDLIST1", ... (ten ascending IDs each) and section
// "MACROCONFIG" with the names by ID.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

namespace settings {
struct PrivateDevmode;
}

namespace events {

constexpr int kMacroIdsPerKey = 10;

// The IDs of the "IDLIST%d" keys in order, up to the first missing key.
std::vector<DWORD> ReadMacroIdList(const WCHAR* resultFile);

// The list texts for the IDs, ten per key.
std::vector<std::u16string> MacroIdListTexts(const std::vector<DWORD>& ids);

// Adds the settings' macro ID (when new) and its name to the lists.
void RecordMacro(const settings::PrivateDevmode& settings);

}  // namespace events
