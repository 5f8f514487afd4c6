#include "config/printer_values.h"

#include "config/printer_data_record.h"
#include "config/spooler_info.h"

using namespace basics;

namespace config {

namespace {

LPWSTR Name(const WCHAR* name) {
    // The spooler's calls take the value name as a modifiable string; they do not
    // change it.
    return const_cast<LPWSTR>(name);
}

struct BlockNames {
    const WCHAR* size;
    const WCHAR* data;
    DWORD largest;  // the largest record the value may hold
};

BlockNames NamesOf(PrinterBlock which) {
    if (which == PrinterBlock::TrayFormTable) {
        // The table states its own size in a 16-bit word.
        return {u"TrayFormSize", u"TrayFormTable", 0xFFFF};
    }
    return {u"PrinterDataSize", u"PrinterData", sizeof(PrinterData)};
}

struct PrinterHandle {
    HANDLE handle = nullptr;
    ~PrinterHandle() {
        if (handle) {
            ClosePrinter(handle);
        }
    }
};

}  // namespace

bool ReadPrinterDword(HANDLE printer, const WCHAR* name, DWORD& value) {
    DWORD type = 0;
    DWORD needed = 0;
    DWORD buffer = 0;
    if (GetPrinterDataW(printer, Name(name), &type, reinterpret_cast<LPBYTE>(&buffer),
                        sizeof buffer, &needed) != 0) {
        return false;
    }
    value = buffer;
    return true;
}

bool SetPrinterValue(HANDLE printer, const WCHAR* name, DWORD type, const void* data, DWORD size) {
    return SetPrinterDataW(printer, Name(name), type, static_cast<LPBYTE>(const_cast<void*>(data)),
                           size) == 0;
}

bool SetPrinterDword(HANDLE printer, const WCHAR* name, DWORD value) {
    return SetPrinterValue(printer, name, REG_DWORD, &value, sizeof value);
}

bool WritePrinterValue(HANDLE printer, const WCHAR* name, DWORD type, const void* data,
                       DWORD size) {
    auto info = GetPrinterInfo2(printer);
    if (!info || !info->pPrinterName) {
        return false;
    }
    WCHAR raw[] = u"RAW";
    PRINTER_DEFAULTSW defaults{raw, nullptr, PRINTER_ALL_ACCESS};
    PrinterHandle full;
    if (!OpenPrinterW(info->pPrinterName, &full.handle, &defaults)) {
        full.handle = nullptr;
        return false;
    }
    return SetPrinterValue(full.handle, name, type, data, size);
}

bool WritePrinterDword(HANDLE printer, const WCHAR* name, DWORD value) {
    return WritePrinterValue(printer, name, REG_DWORD, &value, sizeof value);
}

std::optional<std::vector<BYTE>> ReadPrinterBlock(HANDLE printer, PrinterBlock which) {
    const BlockNames names = NamesOf(which);
    DWORD size = 0;
    // A stored size is outside input: nothing larger than the record is allocated.
    if (!ReadPrinterDword(printer, names.size, size) || size == 0 || size > names.largest) {
        return std::nullopt;
    }
    std::vector<BYTE> block(size);
    DWORD type = 0;
    DWORD needed = 0;
    if (GetPrinterDataW(printer, Name(names.data), &type, block.data(), size, &needed) != 0) {
        return std::nullopt;
    }
    // A stored value shorter than its size value holds only what was read.
    if (needed < size) {
        block.resize(needed);
    }
    return block;
}

bool WritePrinterBlock(HANDLE printer, PrinterBlock which, const void* data, DWORD size) {
    const BlockNames names = NamesOf(which);
    return SetPrinterDword(printer, names.size, size) &&
           SetPrinterValue(printer, names.data, REG_BINARY, data, size);
}

}  // namespace config
