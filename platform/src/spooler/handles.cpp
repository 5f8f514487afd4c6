// Printer handles: the table of open handles, the printer a handle stands for, and
// what a handle may change.
#include "spooler/handles.h"
#include "internal/last_error.h"

#include <map>

namespace platform::spooler {
namespace {

std::mutex tableMutex;
std::map<std::uintptr_t, std::shared_ptr<PrinterHandle>>& Table() {
    static std::map<std::uintptr_t, std::shared_ptr<PrinterHandle>> table;
    return table;
}
// Handle values are small numbers that are never reused within a process, so a
// closed handle can never reach another printer.
std::uintptr_t nextValue = 0x5000;

}  // namespace

HANDLE AddHandle(std::shared_ptr<PrinterHandle> h) {
    std::lock_guard lock(tableMutex);
    nextValue += 4;
    Table()[nextValue] = std::move(h);
    return reinterpret_cast<HANDLE>(nextValue);
}

std::shared_ptr<PrinterHandle> FindHandle(HANDLE h) {
    std::lock_guard lock(tableMutex);
    auto it = Table().find(reinterpret_cast<std::uintptr_t>(h));
    if (it == Table().end()) {
        return platform::FailWith(ERROR_INVALID_HANDLE, nullptr);
    }
    return it->second;
}

std::shared_ptr<PrinterHandle> TakeHandle(HANDLE h) {
    std::lock_guard lock(tableMutex);
    auto it = Table().find(reinterpret_cast<std::uintptr_t>(h));
    if (it == Table().end()) {
        return platform::FailWith(ERROR_INVALID_HANDLE, nullptr);
    }
    auto found = std::move(it->second);
    Table().erase(it);
    return found;
}

std::shared_ptr<PrinterHandle> PrinterOf(HANDLE h, PrinterRow& row) {
    auto handle = FindHandle(h);
    if (!handle) return nullptr;
    if (handle->server) {
        return platform::FailWith(ERROR_INVALID_HANDLE, nullptr);
    }
    auto found = LoadPrinter(handle->key);
    if (!found) {
        return platform::FailWith(ERROR_PRINTER_DELETED, nullptr);
    }
    row = std::move(*found);
    return handle;
}

bool MayAdminister(const PrinterHandle& h) {
    return (h.access & PRINTER_ACCESS_ADMINISTER) != 0 || UserIsAdmin();
}

}  // namespace platform::spooler
