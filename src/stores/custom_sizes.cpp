/*
 * Converts a fixed table of sizes to and from one line of text and edits it in memory. The reader
 * is a state machine that fills the slot just past the count and raises the count at ';', and the
 * writer puts the same fields back in the same order. Reading does not compare names, so one name
 * can occur twice; saving then updates the first of them, while finding and deleting take the
 * last.
 */
#include "stores/custom_sizes.h"

#include <algorithm>
#include <cstring>

namespace stores {
namespace {

// Clearing the whole field first removes the tail of a longer old name and leaves a terminator,
// since at most 16 of the 18 places are filled.
void SetName(CustomSizeRecord& record, std::u16string_view name) {
    std::memset(record.name, 0, sizeof record.name);
    std::copy_n(name.begin(), std::min(name.size(), kCustomNameChars), record.name);
}

// Takes digits from the low end and puts each in front: 215 gives "5", "15", "215". The test comes
// last so that 0 still yields "0".
std::u16string Decimal(DWORD value) {
    std::u16string digits;
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
        value /= 10;
    } while (value);
    return digits;
}

std::u16string_view NameOf(const CustomSizeRecord& record) {
    std::size_t n = 0;
    while (n < kCustomNameChars && record.name[n])
        ++n;
    return {record.name, n};
}

}  // namespace

void ReadCustomSizes(std::u16string_view text, CustomSizeTable& table) {
    std::memset(&table, 0, sizeof table);
    enum class Field { Name, Unit, Width, Length } field = Field::Name;
    std::size_t nameLength = 0;
    for (char16_t ch : text) {
        // This must come before the slot is taken: after sixteen complete records the count would
        // index past the array.
        if (ch == 0 || table.count >= kMaxCustomSizes) break;
        CustomSizeRecord& r = table.records[table.count];
        switch (field) {
            case Field::Name:
                if (ch == u',') {
                    field = Field::Unit;
                } else if (nameLength < kCustomNameChars) {
                    r.name[nameLength++] = ch;
                }
                break;
            case Field::Unit:
                if (ch == u',')
                    field = Field::Width;
                else if (ch != u'0')
                    r.unit = 1;
                break;
            // Each digit shifts the value built so far, so "2100," passes through 2, 21 and 210 to
            // 2100, starting from the zeroed record.
            case Field::Width:
                if (ch == u',')
                    field = Field::Length;
                else
                    r.width = r.width * 10 + static_cast<DWORD>(ch - u'0');
                break;
            case Field::Length:
                if (ch == u';') {
                    ++table.count;
                    field = Field::Name;
                    nameLength = 0;
                } else {
                    r.length = r.length * 10 + static_cast<DWORD>(ch - u'0');
                }
                break;
        }
    }
    // A record the text left unfinished is not kept.
    if (table.count < kMaxCustomSizes)
        std::memset(&table.records[table.count], 0, sizeof(CustomSizeRecord));
}

std::u16string CustomSizesText(const CustomSizeTable& table) {
    std::u16string text;
    for (DWORD i = 0; i < std::min(table.count, kMaxCustomSizes); ++i) {
        const CustomSizeRecord& r = table.records[i];
        text += NameOf(r);
        text += u',' + Decimal(r.unit) + u',' + Decimal(r.width) + u',' + Decimal(r.length) + u';';
    }
    return text;
}

int FindCustomSize(const CustomSizeTable& table, std::u16string_view name) {
    // The index is signed so that the walk can end below 0; an empty table starts at -1 and skips
    // the loop.
    for (int i = static_cast<int>(std::min(table.count, kMaxCustomSizes)) - 1; i >= 0; --i)
        if (NameOf(table.records[i]) == name) return i;
    return -1;
}

bool SaveCustomSize(CustomSizeTable& table, std::u16string_view name, DWORD unit, DWORD width,
                    DWORD length) {
    // The name is cut before the search because stored names are cut too; otherwise saving the
    // same long name twice would append two records.
    name = name.substr(0, kCustomNameChars);
    DWORD at = 0;
    while (at < table.count && NameOf(table.records[at]) != name)
        ++at;
    if (at == table.count) {
        if (table.count >= kMaxCustomSizes) return false;
        ++table.count;
    }
    CustomSizeRecord& r = table.records[at];
    SetName(r, name);
    r.unit = unit;
    r.width = width;
    r.length = length;
    return true;
}

bool DeleteCustomSize(CustomSizeTable& table, std::u16string_view name) {
    const int at = FindCustomSize(table, name);
    if (at < 0) return false;
    // With five records and at = 1, records 2 to 4 move to 1 to 3, and the freed slot 4 is then
    // zeroed.
    std::move(table.records + at + 1, table.records + table.count, table.records + at);
    --table.count;
    std::memset(&table.records[table.count], 0, sizeof(CustomSizeRecord));
    return true;
}

}  // namespace stores
