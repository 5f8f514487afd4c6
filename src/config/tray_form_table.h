// The tray-to-form table kept in the printer data value "TrayFormTable": a leading
// uint16 with the table's byte size, then entries of three zero-terminated UTF-16
// names (slot, form, printer form) and a uint16 flag word, ended by an empty slot
// name. The older layout has neither the size nor the flag words.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "platform/types.h"

namespace config {

// Checks a table in the current layout: the leading size equals the block size and
// every entry lies inside the block, ended by the empty name. Returns the first
// entry, or null.
const WCHAR* ValidTrayFormEntries(std::span<const BYTE> block);

// Reads the entry at entry and returns the one after it; the terminating empty name
// is returned unchanged. Only for tables checked by ValidTrayFormEntries.
const WCHAR* NextTrayFormEntry(const WCHAR* entry, const WCHAR** outSlot, const WCHAR** outForm,
                               const WCHAR** outPrinterForm, WORD* outFlag);

// Converts a table in the older layout to the current one; nothing when the old
// table does not end exactly at its last character.
std::optional<std::vector<BYTE>> ConvertOldTrayFormTable(std::span<const BYTE> block);

// Whether a stored table already has the current layout.
bool IsCurrentTrayFormTable(std::span<const BYTE> block);

}  // namespace config
