// The saved user-defined paper sizes of a printer: the working table the User
// Defined Size dialog edits and the text form kept in the printer data value
// "CstPaper" ("name,unit,width,length;" per record, in table order).
#pragma once

#include <cstddef>
#include <string>

#include "platform/types.h"

namespace stores {

constexpr DWORD kMaxCustomSizes = 16;
constexpr std::size_t kCustomNameChars = 16;
// Bytes of the "CstPaper" value that are read.
constexpr std::size_t kCustomSizesValueBytes = 1120;

struct CustomSizeRecord {
    WCHAR name[18];  // at most 16 characters, zero-terminated
    DWORD unit;      // 0 millimetres, 1 inches
    DWORD width;     // tenths of a millimetre
    DWORD length;    // tenths of a millimetre
};

struct CustomSizeTable {
    DWORD count;
    CustomSizeRecord records[kMaxCustomSizes];
};

static_assert(sizeof(CustomSizeRecord) == 48);
static_assert(offsetof(CustomSizeRecord, unit) == 36);
static_assert(offsetof(CustomSizeRecord, width) == 40);
static_assert(offsetof(CustomSizeRecord, length) == 44);
static_assert(sizeof(CustomSizeTable) == 772);
static_assert(offsetof(CustomSizeTable, records) == 4);

// Reads the text form into a zeroed table: the name runs to the first ',' (past 16
// characters it is cut), then the unit (any character other than '0' makes it 1),
// width and length as decimal numbers ended by ',', ',' and ';'. Only the ';'
// completes a record; at most 16 are read and a zero character ends the text.
void ReadCustomSizes(std::u16string_view text, CustomSizeTable& table);

// The text form of the table (empty for an empty table), without a terminator.
std::u16string CustomSizesText(const CustomSizeTable& table);

// The position of the last record named exactly `name`, -1 when none.
int FindCustomSize(const CustomSizeTable& table, std::u16string_view name);

// Stores a size: the first record with the same name is overwritten, else one is
// appended. Returns false when the table is full (nothing stored).
bool SaveCustomSize(CustomSizeTable& table, std::u16string_view name, DWORD unit, DWORD width,
                    DWORD length);

// Removes the last record named `name` (later ones move up); false when none.
bool DeleteCustomSize(CustomSizeTable& table, std::u16string_view name);

}  // namespace stores
