// Named values in the printer's data store.
#pragma once

#include <optional>
#include <vector>

#include "basics/platform_records.h"

namespace config {

// Reads a 32-bit value (4-byte buffer); false when it is missing or larger.
bool ReadPrinterDword(HANDLE printer, const WCHAR* name, DWORD& value);

// Writes a value through the caller's handle.
bool SetPrinterValue(HANDLE printer, const WCHAR* name, DWORD type, const void* data, DWORD size);
bool SetPrinterDword(HANDLE printer, const WCHAR* name, DWORD value);

// Writes a value through a second handle on the printer with full access: the write
// path for values an ordinary user may be refused.
bool WritePrinterValue(HANDLE printer, const WCHAR* name, DWORD type, const void* data, DWORD size);
bool WritePrinterDword(HANDLE printer, const WCHAR* name, DWORD value);

// The two blocks stored with their size in a separate value.
enum class PrinterBlock { TrayFormTable = 1, PrinterData = 2 };
std::optional<std::vector<BYTE>> ReadPrinterBlock(HANDLE printer, PrinterBlock which);
bool WritePrinterBlock(HANDLE printer, PrinterBlock which, const void* data, DWORD size);

}  // namespace config
