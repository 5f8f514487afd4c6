// Global and local memory blocks: fixed blocks are known by their address,
// movable ones by a handle that GlobalLock turns into the address.
#include <cstdlib>
#include <mutex>
#include <unordered_map>

#include "internal/last_error.h"
#include "platform/error.h"
#include "platform/memory.h"

namespace {

struct Block {
    void* data;
    SIZE_T size;
    bool moveable;
    unsigned locks = 0;
};

std::mutex blocksMutex;
// Keyed by the handle: the address for fixed blocks, a small number for movable ones.
std::unordered_map<std::uintptr_t, Block>& Blocks() {
    static auto* blocks = new std::unordered_map<std::uintptr_t, Block>();
    return *blocks;
}
std::uintptr_t nextMoveable = 0x10008;

HGLOBAL Allocate(UINT flags, SIZE_T bytes) {
    bool zero = (flags & GMEM_ZEROINIT) != 0;
    void* data = zero ? std::calloc(1, bytes ? bytes : 1) : std::malloc(bytes ? bytes : 1);
    if (!data) {
        return platform::FailWith(ERROR_NOT_ENOUGH_MEMORY, nullptr);
    }
    bool moveable = (flags & GMEM_MOVEABLE) != 0;
    std::lock_guard lock(blocksMutex);
    std::uintptr_t key = reinterpret_cast<std::uintptr_t>(data);
    if (moveable) {
        key = nextMoveable;
        nextMoveable += 8;
    }
    Blocks()[key] = Block{data, bytes, moveable};
    return reinterpret_cast<HGLOBAL>(key);
}

HGLOBAL Free(HGLOBAL h) {
    std::lock_guard lock(blocksMutex);
    auto it = Blocks().find(reinterpret_cast<std::uintptr_t>(h));
    if (it == Blocks().end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return h;
    }
    std::free(it->second.data);
    Blocks().erase(it);
    return nullptr;
}

}  // namespace

extern "C" HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes) {
    return Allocate(uFlags, dwBytes);
}

extern "C" LPVOID GlobalLock(HGLOBAL hMem) {
    std::lock_guard lock(blocksMutex);
    auto it = Blocks().find(reinterpret_cast<std::uintptr_t>(hMem));
    if (it == Blocks().end()) {
        return platform::FailWith(ERROR_INVALID_HANDLE, nullptr);
    }
    if (it->second.moveable) ++it->second.locks;
    return it->second.data;
}

extern "C" BOOL GlobalUnlock(HGLOBAL hMem) {
    std::lock_guard lock(blocksMutex);
    auto it = Blocks().find(reinterpret_cast<std::uintptr_t>(hMem));
    if (it == Blocks().end()) {
        return platform::FailWith(ERROR_INVALID_HANDLE);
    }
    // Still locked: nonzero. Unlocked now: zero with NO_ERROR. Not locked: ERROR_NOT_LOCKED.
    if (!it->second.moveable || it->second.locks == 0) {
        return platform::FailWith(ERROR_NOT_LOCKED);
    }
    if (--it->second.locks > 0) return TRUE;
    return platform::FailWith(NO_ERROR);
}

extern "C" HGLOBAL GlobalFree(HGLOBAL hMem) {
    return Free(hMem);
}

extern "C" SIZE_T GlobalSize(HGLOBAL hMem) {
    std::lock_guard lock(blocksMutex);
    auto it = Blocks().find(reinterpret_cast<std::uintptr_t>(hMem));
    if (it == Blocks().end()) {
        return platform::FailWith(ERROR_INVALID_HANDLE, 0);
    }
    return it->second.size;
}

extern "C" HLOCAL LocalAlloc(UINT uFlags, SIZE_T uBytes) {
    return Allocate(uFlags, uBytes);
}

extern "C" HLOCAL LocalFree(HLOCAL hMem) {
    return Free(hMem);
}
