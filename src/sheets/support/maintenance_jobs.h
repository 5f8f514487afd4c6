// The Support page's maintenance jobs: a short printer-language command sent to the
// printer as a raw job, which prints its configuration page or its font list.
#pragma once

#include <string>
#include <string_view>

#include "platform/spooler.h"

namespace sheets {

inline constexpr char kPrintConfigCommand[] = "PRTCONFIG";
inline constexpr char kPrintFontCommand[] = "RESIFONT";

// The job's bytes: printer reset, the universal exit, "@PJL EXECUTE ", the command
// and CR LF (8-bit text, no terminator).
std::string MaintenanceJobBytes(std::string_view command);

// The spooler calls the job makes; tests put their own in to fail any one of them.
struct SpoolerCalls {
    BOOL (*openPrinter)(LPCWSTR name, HANDLE* printer, PRINTER_DEFAULTSW* defaults);
    DWORD (*startDoc)(HANDLE printer, DWORD level, LPBYTE docInfo);
    BOOL (*startPage)(HANDLE printer);
    BOOL (*write)(HANDLE printer, LPVOID bytes, DWORD size, LPDWORD written);
    BOOL (*endPage)(HANDLE printer);
    BOOL (*endDoc)(HANDLE printer);
    BOOL (*closePrinter)(HANDLE printer);
};

// The platform's own spooler calls.
const SpoolerCalls& PlatformSpooler();

// Sends the job to the printer by name: document "Maintenance_ink_pr", data type
// "RAW", one page. True when every call succeeded and every byte was written; on a
// failure the page and the document that were started are ended and the printer is
// closed.
bool SendMaintenanceJob(const WCHAR* printerName, std::string_view command,
                        const SpoolerCalls& spooler = PlatformSpooler());

}  // namespace sheets
