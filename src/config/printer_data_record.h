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
static_assert(offsetof(PrinterData, version) == 0);
static_assert(offsetof(PrinterData, size) == 2);
static_assert(offsetof(PrinterData, flags) == 4);
static_assert(offsetof(PrinterData, freeMemory) == 8);
static_assert(offsetof(PrinterData, jobTimeout) == 12);
static_assert(offsetof(PrinterData, waitTimeout) == 16);
static_assert(offsetof(PrinterData, languageIndex) == 20);
static_assert(offsetof(PrinterData, ppdChecksum) == 40);
static_assert(offsetof(PrinterData, optionCount) == 42);
static_assert(offsetof(PrinterData, optionSelections) == 44);

constexpr WORD kPrinterDataVersion = 321;
constexpr WORD kPrinterDataSize = 108;

// flags bits.
constexpr DWORD kPrinterDataMetricCountry = 0x01;
constexpr DWORD kPrinterDataHalftone = 0x02;
constexpr DWORD kPrinterDataNot1252 = 0x04;

// The smallest free memory a printer is assumed to have.
constexpr DWORD kMinimumFreeMemory = 102400;

}  // namespace config
