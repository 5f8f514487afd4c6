// Printer handles: the table of open handles, the printer a handle stands for, and
// what a handle may change.
#include "spooler/handles.h"
#include "internal/last_error.h"

#include <atomic>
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
// Raised by every removal. Each thread remembers the handles it found last with the
// count of removals at the time, and uses them while the count is unchanged: a warm
// call finds its handle without taking the table's lock, so threads working on
// their own handles never touch a shared cache line.
std::atomic<std::uint64_t> removals{0};

struct Recent {
    std::uint64_t removals = 0;
    std::uintptr_t value = 0;
    std::shared_ptr<PrinterHandle> handle;
};
constexpr int kRecent = 4;

}  // namespace

HANDLE AddHandle(std::shared_ptr<PrinterHandle> h) {
    std::lock_guard lock(tableMutex);
    nextValue += 4;
    Table()[nextValue] = std::move(h);
    return reinterpret_cast<HANDLE>(nextValue);
}

std::shared_ptr<PrinterHandle> FindHandle(HANDLE h) {
    thread_local Recent recent[kRecent];
    thread_local int next = 0;
    const auto value = reinterpret_cast<std::uintptr_t>(h);
    const std::uint64_t now = removals.load(std::memory_order_acquire);
    for (const Recent& r : recent)
        if (r.handle && r.value == value && r.removals == now) return r.handle;
    std::shared_ptr<PrinterHandle> found;
    {
        std::lock_guard lock(tableMutex);
        auto it = Table().find(value);
        if (it != Table().end()) found = it->second;
    }
    if (!found) {
        return platform::FailWith(ERROR_INVALID_HANDLE, nullptr);
    }
    recent[next] = Recent{now, value, found};
    next = (next + 1) % kRecent;
    return found;
}

std::shared_ptr<PrinterHandle> TakeHandle(HANDLE h) {
    std::lock_guard lock(tableMutex);
    auto it = Table().find(reinterpret_cast<std::uintptr_t>(h));
    if (it == Table().end()) {
        return platform::FailWith(ERROR_INVALID_HANDLE, nullptr);
    }
    auto found = std::move(it->second);
    Table().erase(it);
    removals.fetch_add(1, std::memory_order_release);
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
