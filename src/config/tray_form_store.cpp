/*
 * Loads the tray-to-form table from the printer data and upgrades the older layout in place.
 * Reading accepts only the current layout, so an old table yields nothing until
 * ConvertTrayFormTable has rewritten it.
 */
#include "config/tray_form_store.h"

#include "config/printer_values.h"
#include "config/tray_form_table.h"

using namespace basics;

namespace config {

// Checks the block again on each call; the pointer leads into block_ and must not outlive it.
const WCHAR* TrayFormTableBlock::entries() const {
    return ValidTrayFormEntries(block_);
}

std::optional<TrayFormTableBlock> ReadTrayFormTable(HANDLE printer) {
    auto block = ReadPrinterBlock(printer, PrinterBlock::TrayFormTable);
    if (!block || !ValidTrayFormEntries(*block)) {
        return std::nullopt;
    }
    return TrayFormTableBlock(std::move(*block));
}

bool ConvertTrayFormTable(HANDLE printer) {
    auto block = ReadPrinterBlock(printer, PrinterBlock::TrayFormTable);
    // No readable table, or one already converted, counts as success, so repeating the upgrade
    // does no harm.
    if (!block || IsCurrentTrayFormTable(*block)) {
        return true;
    }
    auto converted = ConvertOldTrayFormTable(*block);
    if (!converted) {
        return false;
    }
    WritePrinterBlock(printer, PrinterBlock::TrayFormTable, converted->data(),
                      static_cast<DWORD>(converted->size()));
    return true;
}

}  // namespace config
