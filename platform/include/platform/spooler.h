// The print spooler's calls and records: printers, drivers, printer data, forms,
// print processors and raw jobs, over the machine store.
#pragma once

#include "platform/access_rights.h"
#include "platform/devmode.h"
#include "platform/error.h"
#include "platform/registry_types.h"
#include "platform/types.h"

// Nearly everything here hangs on a printer handle: it is opened with the rights wanted, passed to
// the printer, data, form and job calls, and closed at the end. Records cross as untyped byte
// pointers, and the Level argument alone says which structure lies behind them, so the compiler
// cannot catch a mismatch. Calls that return records take a buffer size and report the size
// needed. Most calls answer with a BOOL, but the printer data calls return an error code, where
// zero means success.
#define PPDUI_HAVE_SPOOLER 1

// Access rights of a printer handle.
constexpr ACCESS_MASK SERVER_ACCESS_ADMINISTER = 0x00000001;
constexpr ACCESS_MASK SERVER_ACCESS_ENUMERATE = 0x00000002;
constexpr ACCESS_MASK PRINTER_ACCESS_ADMINISTER = 0x00000004;
constexpr ACCESS_MASK PRINTER_ACCESS_USE = 0x00000008;
// The printer rights use bits 0x04 and 0x08 and the server rights 0x01 and 0x02, so the two sets
// never overlap, and a full-access mask for one grants no specific right of the other.
constexpr ACCESS_MASK PRINTER_ALL_ACCESS =
    STANDARD_RIGHTS_REQUIRED | PRINTER_ACCESS_ADMINISTER | PRINTER_ACCESS_USE;
constexpr ACCESS_MASK SERVER_ALL_ACCESS =
    STANDARD_RIGHTS_REQUIRED | SERVER_ACCESS_ADMINISTER | SERVER_ACCESS_ENUMERATE;

struct PRINTER_DEFAULTSW {
    LPWSTR pDatatype;
    DEVMODEW* pDevMode;
    ACCESS_MASK DesiredAccess;
};
using LPPRINTER_DEFAULTSW = PRINTER_DEFAULTSW*;

// When the spooler fills this record, its strings and DEVMODE lie in the same buffer behind it.
// The pointers die with that buffer, and the space needed is larger than sizeof the record.
struct PRINTER_INFO_2W {
    LPWSTR pServerName;
    LPWSTR pPrinterName;
    LPWSTR pShareName;
    LPWSTR pPortName;
    LPWSTR pDriverName;
    LPWSTR pComment;
    LPWSTR pLocation;
    DEVMODEW* pDevMode;
    LPWSTR pSepFile;
    LPWSTR pPrintProcessor;
    LPWSTR pDatatype;
    LPWSTR pParameters;
    void* pSecurityDescriptor;
    DWORD Attributes;
    DWORD Priority;
    DWORD DefaultPriority;
    DWORD StartTime;
    DWORD UntilTime;
    DWORD Status;
    DWORD cJobs;
    DWORD AveragePPM;
};

// The names come in the opposite order to PRINTER_INFO_2W: printer first, then server. Filling
// both by position would swap them.
struct PRINTER_INFO_4W {
    LPWSTR pPrinterName;
    LPWSTR pServerName;
    DWORD Attributes;
};

constexpr DWORD PRINTER_ATTRIBUTE_QUEUED = 0x00000001;
constexpr DWORD PRINTER_ATTRIBUTE_DIRECT = 0x00000002;
constexpr DWORD PRINTER_ATTRIBUTE_DEFAULT = 0x00000004;
constexpr DWORD PRINTER_ATTRIBUTE_SHARED = 0x00000008;
constexpr DWORD PRINTER_ATTRIBUTE_NETWORK = 0x00000010;
constexpr DWORD PRINTER_ATTRIBUTE_LOCAL = 0x00000040;

// These select what EnumPrintersW lists and are not attribute bits: PRINTER_ENUM_LOCAL is 0x02,
// the value of PRINTER_ATTRIBUTE_DIRECT, while PRINTER_ATTRIBUTE_LOCAL is 0x40.
constexpr DWORD PRINTER_ENUM_LOCAL = 0x00000002;
constexpr DWORD PRINTER_ENUM_CONNECTIONS = 0x00000004;

struct DRIVER_INFO_1W {
    LPWSTR pName;
};

struct DRIVER_INFO_2W {
    DWORD cVersion;
    LPWSTR pName;
    LPWSTR pEnvironment;
    LPWSTR pDriverPath;
    LPWSTR pDataFile;
    LPWSTR pConfigFile;
};

// The first six fields repeat DRIVER_INFO_2W in the same order, so code that reads only those can
// treat both alike. Keep the two in step.
struct DRIVER_INFO_3W {
    DWORD cVersion;
    LPWSTR pName;
    LPWSTR pEnvironment;
    LPWSTR pDriverPath;
    LPWSTR pDataFile;
    LPWSTR pConfigFile;
    LPWSTR pHelpFile;
    LPWSTR pDependentFiles;  // a list of names, each ended by a zero, ended by an empty name
    LPWSTR pMonitorName;
    LPWSTR pDefaultDataType;
};

// The driver version of the drivers this platform runs: their files live in the
// driver directory's subfolder "3".
constexpr DWORD kDriverVersion3 = 3;

// An A4 form of 210 by 297 mm is 210000 by 297000 here. DEVMODE paper sizes are in tenths of a
// millimetre (2100 by 2970), so converting between them takes a factor of 100.
struct FORM_INFO_1W {
    DWORD Flags;
    LPWSTR pName;
    SIZEL Size;           // micrometres
    RECTL ImageableArea;  // micrometres
};

// Zero, so a user form is recognised by comparing Flags with it; masking with it always gives
// zero.
constexpr DWORD FORM_USER = 0x00000000;
constexpr DWORD FORM_BUILTIN = 0x00000001;
constexpr DWORD FORM_PRINTER = 0x00000002;

struct PRINTPROCESSOR_INFO_1W {
    LPWSTR pName;
};

struct DOC_INFO_1W {
    LPWSTR pDocName;
    LPWSTR pOutputFile;
    LPWSTR pDatatype;
};

extern "C" {

// Printers.
BOOL OpenPrinterW(LPCWSTR pPrinterName, HANDLE* phPrinter, PRINTER_DEFAULTSW* pDefault);
// Handles from AddPrinterW are closed here too, not just those from OpenPrinterW.
BOOL ClosePrinter(HANDLE hPrinter);
// Usually called twice: first with cbBuf 0, which fails but sets pcbNeeded, then with a buffer of
// that size. The settings can grow between the calls, so the second can also come up short and
// must be checked.
BOOL GetPrinterW(HANDLE hPrinter, DWORD Level, LPBYTE pPrinter, DWORD cbBuf, LPDWORD pcbNeeded);
BOOL SetPrinterW(HANDLE hPrinter, DWORD Level, LPBYTE pPrinter, DWORD Command);
HANDLE AddPrinterW(LPCWSTR pName, DWORD Level, LPBYTE pPrinter);
BOOL DeletePrinter(HANDLE hPrinter);
BOOL EnumPrintersW(DWORD Flags, LPCWSTR Name, DWORD Level, LPBYTE pPrinterEnum, DWORD cbBuf,
                   LPDWORD pcbNeeded, LPDWORD pcReturned);

// Drivers.
BOOL AddPrinterDriverW(LPCWSTR pName, DWORD Level, LPBYTE pDriverInfo);
BOOL GetPrinterDriverW(HANDLE hPrinter, LPCWSTR pEnvironment, DWORD Level, LPBYTE pDriverInfo,
                       DWORD cbBuf, LPDWORD pcbNeeded);
// The folder print-processor libraries are installed in (a bare string, level 1).
BOOL GetPrintProcessorDirectoryW(LPWSTR pName, LPWSTR pEnvironment, DWORD Level,
                                 LPBYTE pPrintProcessorInfo, DWORD cbBuf, LPDWORD pcbNeeded);
BOOL GetPrinterDriverDirectoryW(LPCWSTR pName, LPCWSTR pEnvironment, DWORD Level,
                                LPBYTE pDriverDirectory, DWORD cbBuf, LPDWORD pcbNeeded);

// Printer data: these return an error code (ERROR_SUCCESS on success).
DWORD GetPrinterDataW(HANDLE hPrinter, LPCWSTR pValueName, LPDWORD pType, LPBYTE pData, DWORD nSize,
                      LPDWORD pcbNeeded);
DWORD GetPrinterDataA(HANDLE hPrinter, LPCSTR pValueName, LPDWORD pType, LPBYTE pData, DWORD nSize,
                      LPDWORD pcbNeeded);
// A bare truth test reads backwards here: a non-zero result is the failure. Compare with
// ERROR_SUCCESS.
DWORD SetPrinterDataW(HANDLE hPrinter, LPCWSTR pValueName, DWORD Type, const BYTE* pData,
                      DWORD cbData);
DWORD DeletePrinterDataW(HANDLE hPrinter, LPCWSTR pValueName);
// The value at dwIndex (in name order); ERROR_NO_MORE_ITEMS past the last. With
// cbValueName and cbData both 0 it gives the largest name and data sizes instead.
DWORD EnumPrinterDataW(HANDLE hPrinter, DWORD dwIndex, LPWSTR pValueName, DWORD cbValueName,
                       LPDWORD pcbValueName, LPDWORD pType, LPBYTE pData, DWORD cbData,
                       LPDWORD pcbData);

// Forms.
BOOL EnumFormsW(HANDLE hPrinter, DWORD Level, LPBYTE pForm, DWORD cbBuf, LPDWORD pcbNeeded,
                LPDWORD pcReturned);
BOOL AddFormW(HANDLE hPrinter, DWORD Level, LPBYTE pForm);
BOOL DeleteFormW(HANDLE hPrinter, LPCWSTR pFormName);

// Print processors.
BOOL EnumPrintProcessorsW(LPCWSTR pName, LPCWSTR pEnvironment, DWORD Level,
                          LPBYTE pPrintProcessorInfo, DWORD cbBuf, LPDWORD pcbNeeded,
                          LPDWORD pcReturned);
BOOL AddPrintProcessorW(LPCWSTR pName, LPCWSTR pEnvironment, LPCWSTR pPathName,
                        LPCWSTR pPrintProcessorName);
BOOL AddPrintProcessorA(LPCSTR pName, LPCSTR pEnvironment, LPCSTR pPathName,
                        LPCSTR pPrintProcessorName);

// Raw jobs.
DWORD StartDocPrinterW(HANDLE hPrinter, DWORD Level, LPBYTE pDocInfo);
// A job nests in order: StartDocPrinterW, then for each page StartPagePrinter, WritePrinter as
// often as needed and EndPagePrinter, and last EndDocPrinter. All of them use the same printer
// handle, which carries the job.
BOOL StartPagePrinter(HANDLE hPrinter);
// pcWritten reports the bytes taken, so compare it with cbBuf as well as checking the result.
BOOL WritePrinter(HANDLE hPrinter, LPVOID pBuf, DWORD cbBuf, LPDWORD pcWritten);
BOOL EndPagePrinter(HANDLE hPrinter);
BOOL EndDocPrinter(HANDLE hPrinter);
// Gives up the current job instead of finishing it, the way out when a write fails halfway.
BOOL AbortPrinter(HANDLE hPrinter);
}
