// The printer-wide record "PrinterData" and the configuration written with it.
#pragma once

#include <optional>
#include <span>

#include "config/printer_data_record.h"
#include "settings/description_facts.h"

namespace config {

// A fresh record for the printer.
PrinterData DefaultPrinterData(HANDLE printer, const settings::DescriptionFacts& description);

// The stored record, or the defaults when there is none; the installable
// selections are reset to the description's when the PPD file changed.
PrinterData LoadPrinterData(HANDLE printer, const settings::DescriptionFacts& description);

// Writes the record with the values derived from it and from the defaults data
// file. Returns the result of writing the record.
bool SavePrinterConfiguration(HANDLE printer, const settings::DescriptionFacts& description,
                              const PrinterData& record, DWORD size);

// Re-bases an older record to the current size and version and saves it; true
// whenever a record could be loaded.
bool RebasePrinterData(HANDLE printer, const settings::DescriptionFacts& description);

// Keeps the stored user and computer names in line with the current ones.
void SyncUserAndComputerName(HANDLE printer);

// The stored-record rule of LoadPrinterData on a block already read: nothing when
// the block is too short to be a record.
std::optional<PrinterData> PrinterDataFromBlock(std::span<const BYTE> block);

}  // namespace config
