// The known macro IDs and names kept in the detection result file: section "MACROS"
// with keys "IDLIST0", "IDLIST1", ... (ten ascending IDs each) and section
// "MACROCONFIG" with the names by ID ("B" + ID for a name the printer no longer
// reports, kept while "Keep Macro Item" is on).
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

namespace settings {
struct PrivateDevmode;
}

namespace events {

constexpr int kMacroIdsPerKey = 10;
// Room for one "IDLIST%d" value when a job records its macro and when the macro
// dialog lists the IDs.
constexpr DWORD kRecordListLength = 1000;
constexpr DWORD kDialogListLength = 256;

// The keys of a section of a profile file, read as a key list of at most `count`
// characters (a key cut off at the end of the list is dropped).
std::vector<std::u16string> ProfileKeys(const WCHAR* file, const WCHAR* section, DWORD count);

// The IDs of the "IDLIST%d" keys in order, up to the first missing key, each key
// read with room for `length` characters.
std::vector<DWORD> ReadMacroIdList(const WCHAR* resultFile, DWORD length = kRecordListLength);

// The list texts for the IDs, ten per key.
std::vector<std::u16string> MacroIdListTexts(const std::vector<DWORD>& ids);

// Adds the settings' macro ID (when new) and its name to the lists.
void RecordMacro(const settings::PrivateDevmode& settings);

// A stored macro name whose ID is among the known IDs.
struct MacroName {
    DWORD id;
    std::u16string name;
};

// The names of "MACROCONFIG" whose IDs are in `ids`, in key order, with the section
// brought in line with the IDs: with `keep` ("Keep Macro Item") a name whose ID is
// not known moves to "B" + ID and a kept "B" name whose ID is known again moves back;
// without it a name whose ID is not known is deleted.
std::vector<MacroName> ReconcileMacroNames(const WCHAR* resultFile, const std::vector<DWORD>& ids,
                                           bool keep);

}  // namespace events
