// The printer-wide record kept in the printer data value "PrinterData".
#pragma once

#include <cstddef>

#include "platform/types.h"

namespace config {

struct PrinterData {
    WORD version;  // 321
    WORD size;     // 108
    DWORD flags;
    DWORD freeMemory;  // bytes
    DWORD jobTimeout;
    DWORD waitTimeout;
    WORD languageIndex;
    BYTE reserved22[18];
    WORD ppdChecksum;
    WORD optionCount;
    BYTE optionSelections[64];
};

static_assert(sizeof(PrinterData) == 108);
// The named fields of the record in order with their offsets, F(name, offset); the
// list drives the offset checks below and every field-by-field view of a record.
#define PPDUI_PRINTER_DATA_FIELDS(F) \
    F(version, 0)                    \
    F(size, 2)                       \
    F(flags, 4)                      \
    F(freeMemory, 8)                 \
    F(jobTimeout, 12)                \
    F(waitTimeout, 16)               \
    F(languageIndex, 20)             \
    F(ppdChecksum, 40)               \
    F(optionCount, 42)               \
    F(optionSelections, 44)

#define PPDUI_PRINTER_DATA_AT(field, offset) \
    static_assert(offsetof(PrinterData, field) == (offset), #field);
PPDUI_PRINTER_DATA_FIELDS(PPDUI_PRINTER_DATA_AT)
#undef PPDUI_PRINTER_DATA_AT

constexpr WORD kPrinterDataVersion = 321;
constexpr WORD kPrinterDataSize = 108;

// flags bits.
constexpr DWORD kPrinterDataMetricCountry = 0x01;
constexpr DWORD kPrinterDataHalftone = 0x02;
constexpr DWORD kPrinterDataNot1252 = 0x04;

// The smallest free memory a printer is assumed to have.
constexpr DWORD kMinimumFreeMemory = 102400;

}  // namespace config
