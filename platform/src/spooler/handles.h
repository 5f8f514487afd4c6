// Printer handles: each open handle is an entry of this process's table, found
// again by its value; a closed or unknown value is refused.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/spooler.h"
#include "spooler/spooler_internal.h"

namespace platform::spooler {

struct PrinterHandle {
    std::mutex mutex;
    bool server = false;  // a handle on the print server rather than one printer
    std::string key;      // the printer's store key
    ACCESS_MASK access = 0;
    std::u16string datatype;
    std::vector<std::uint8_t> devmode;

    // The open job of this handle, if any.
    DWORD jobId = 0;
    std::FILE* jobFile = nullptr;
    bool inPage = false;
    std::uint64_t written = 0;
};

HANDLE AddHandle(std::shared_ptr<PrinterHandle> h);
// The handle's entry; null with ERROR_INVALID_HANDLE for an unknown value.
std::shared_ptr<PrinterHandle> FindHandle(HANDLE h);
// Removes the entry and returns it; null with ERROR_INVALID_HANDLE.
std::shared_ptr<PrinterHandle> TakeHandle(HANDLE h);

// The handle's printer, loaded from the store. Fails with ERROR_INVALID_HANDLE for
// an unknown or server handle and ERROR_PRINTER_DELETED when the printer is gone.
std::shared_ptr<PrinterHandle> PrinterOf(HANDLE h, PrinterRow& row);

// Whether changes through this handle are allowed: it was opened for
// administration, or the machine's user is an administrator.
bool MayAdminister(const PrinterHandle& h);

}  // namespace platform::spooler
