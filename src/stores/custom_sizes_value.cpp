/*
 * Moves the size table between memory and a data value of the printer. Loading fetches the bytes,
 * cuts them to a fixed length and has ReadCustomSizes parse them; storing renders the table with
 * CustomSizesText and passes the text to the config writer.
 */
#include "stores/custom_sizes_value.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "basics/platform_records.h"
#include "config/printer_values.h"

namespace stores {
namespace {

// GetPrinterDataW takes the name through a non-const pointer, which a string literal cannot
// supply, hence the static array.
WCHAR* ValueName() {
    static WCHAR name[] = u"CstPaper";
    return name;
}

}  // namespace

bool LoadCustomSizes(HANDLE printer, CustomSizeTable& table) {
    std::memset(&table, 0, sizeof table);
    DWORD type = 0;
    DWORD needed = 0;
    std::vector<BYTE> bytes(kCustomSizesValueBytes);
    DWORD result = GetPrinterDataW(printer, ValueName(), &type, bytes.data(),
                                   static_cast<DWORD>(bytes.size()), &needed);
    if (result == ERROR_MORE_DATA && needed > bytes.size()) {
        bytes.resize(needed);
        result = GetPrinterDataW(printer, ValueName(), &type, bytes.data(), needed, &needed);
    }
    if (result != 0) return false;
    // The limit is in bytes, so 1120 of them give 560 characters; an odd last byte is dropped.
    const std::size_t used = std::min<std::size_t>(needed, kCustomSizesValueBytes) / 2;
    std::u16string text(used, u'\0');
    std::memcpy(text.data(), bytes.data(), used * 2);
    ReadCustomSizes(text, table);
    return true;
}

bool StoreCustomSizes(HANDLE printer, const CustomSizeTable& table) {
    const std::u16string text = CustomSizesText(table);
    // The extra character is the terminator that c_str() supplies, so an empty table is stored as
    // 2 bytes.
    const auto size = static_cast<DWORD>((text.size() + 1) * sizeof(char16_t));
    return config::WritePrinterValue(printer, ValueName(), REG_BINARY, text.c_str(), size);
}

}  // namespace stores
