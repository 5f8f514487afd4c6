// The calls a print processor library exports to the spooler, and their records.
#pragma once

#include "platform/devmode.h"
#include "platform/types.h"

struct DATATYPES_INFO_1W {
    LPWSTR pName;
};

// What the spooler tells a print processor when it opens it for a printer.
struct PRINTPROCESSOROPENDATA {
    DEVMODEW* pDevMode;
    LPWSTR pDatatype;
    LPWSTR pParameters;
    LPWSTR pDocumentName;
    DWORD JobId;
    LPWSTR pOutputFile;
    LPWSTR pPrinterName;
};

// Commands of ControlPrintProcessor.
constexpr DWORD JOB_CONTROL_PAUSE = 1;
constexpr DWORD JOB_CONTROL_RESUME = 2;
constexpr DWORD JOB_CONTROL_CANCEL = 3;

using PFNENUMPRINTPROCESSORDATATYPESW = BOOL (*)(LPWSTR pName, LPWSTR pPrintProcessorName,
                                                 DWORD Level, LPBYTE pDatatypes, DWORD cbBuf,
                                                 LPDWORD pcbNeeded, LPDWORD pcReturned);
using PFNOPENPRINTPROCESSOR = HANDLE (*)(LPWSTR pPrinterName,
                                         PRINTPROCESSOROPENDATA* pPrintProcessorOpenData);
using PFNPRINTDOCUMENTONPRINTPROCESSOR = BOOL (*)(HANDLE hPrintProcessor, LPWSTR pDocumentName);
using PFNCLOSEPRINTPROCESSOR = BOOL (*)(HANDLE hPrintProcessor);
using PFNCONTROLPRINTPROCESSOR = BOOL (*)(HANDLE hPrintProcessor, DWORD Command);
