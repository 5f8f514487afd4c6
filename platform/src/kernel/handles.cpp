#include "internal/handles.h"
#include "internal/last_error.h"

#include <map>
#include <mutex>

#include "platform/error.h"
#include "platform/files.h"

namespace platform {
namespace {

std::mutex tableMutex;
std::map<std::uintptr_t, std::shared_ptr<KernelObject>>& Table() {
    static auto* table = new std::map<std::uintptr_t, std::shared_ptr<KernelObject>>();
    return *table;
}
// Handle values are multiples of four, as the platform's are, and not reused soon.
std::uintptr_t nextValue = 0x100;

}  // namespace

HANDLE AddHandle(std::shared_ptr<KernelObject> object) {
    std::lock_guard lock(tableMutex);
    std::uintptr_t v = nextValue;
    nextValue += 4;
    if (nextValue >= 0x7FFFFFF0) nextValue = 0x100;
    Table()[v] = std::move(object);
    return reinterpret_cast<HANDLE>(v);
}

std::shared_ptr<KernelObject> LookupHandle(HANDLE h) {
    std::lock_guard lock(tableMutex);
    auto it = Table().find(reinterpret_cast<std::uintptr_t>(h));
    return it == Table().end() ? nullptr : it->second;
}

bool RemoveHandle(HANDLE h) {
    std::shared_ptr<KernelObject> gone;  // destroyed outside the lock
    std::lock_guard lock(tableMutex);
    auto it = Table().find(reinterpret_cast<std::uintptr_t>(h));
    if (it == Table().end()) return false;
    gone = std::move(it->second);
    Table().erase(it);
    return true;
}

}  // namespace platform

extern "C" BOOL CloseHandle(HANDLE hObject) {
    if (!platform::RemoveHandle(hObject)) {
        return platform::FailWith(ERROR_INVALID_HANDLE);
    }
    return TRUE;
}
