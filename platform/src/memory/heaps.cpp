// Private heaps. Every block of a heap is on the heap's list, so destroying the
// heap frees all of them at once; a block is known by its address only.
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <unordered_map>

#include "internal/last_error.h"
#include "platform/error.h"
#include "platform/memory.h"

namespace {

struct Heap {
    std::mutex mutex;
    std::unordered_map<void*, SIZE_T> blocks;
    SIZE_T maximum = 0;  // 0: grows as needed
    SIZE_T used = 0;
    ~Heap() {
        for (auto& [p, n] : blocks)
            std::free(p);
    }
};

std::mutex heapsMutex;
std::set<Heap*>& Heaps() {
    static auto* heaps = new std::set<Heap*>();
    return *heaps;
}

Heap* Lookup(HANDLE h) {
    std::lock_guard lock(heapsMutex);
    auto* heap = static_cast<Heap*>(h);
    return Heaps().count(heap) ? heap : nullptr;
}

Heap* ProcessHeap() {
    static Heap* heap = [] {
        auto* h = new Heap();
        std::lock_guard lock(heapsMutex);
        Heaps().insert(h);
        return h;
    }();
    return heap;
}

}  // namespace

extern "C" HANDLE HeapCreate(DWORD, SIZE_T, SIZE_T dwMaximumSize) {
    auto* heap = new Heap();
    heap->maximum = dwMaximumSize;
    std::lock_guard lock(heapsMutex);
    Heaps().insert(heap);
    return heap;
}

extern "C" HANDLE GetProcessHeap() {
    return ProcessHeap();
}

extern "C" BOOL HeapDestroy(HANDLE hHeap) {
    Heap* heap = static_cast<Heap*>(hHeap);
    Heap* processHeap = ProcessHeap();  // before the lock: its creation takes it too
    {
        std::lock_guard lock(heapsMutex);
        if (heap == processHeap || !Heaps().erase(heap)) {
            return platform::FailWith(ERROR_INVALID_HANDLE);
        }
    }
    delete heap;
    return TRUE;
}

extern "C" LPVOID HeapAlloc(HANDLE hHeap, DWORD dwFlags, SIZE_T dwBytes) {
    Heap* heap = Lookup(hHeap);
    if (!heap) return nullptr;
    std::lock_guard lock(heap->mutex);
    if (heap->maximum && dwBytes > heap->maximum - heap->used) return nullptr;
    void* p = (dwFlags & HEAP_ZERO_MEMORY) ? std::calloc(1, dwBytes ? dwBytes : 1)
                                           : std::malloc(dwBytes ? dwBytes : 1);
    if (!p) return nullptr;
    heap->blocks[p] = dwBytes;
    heap->used += dwBytes;
    return p;
}

extern "C" LPVOID HeapReAlloc(HANDLE hHeap, DWORD dwFlags, LPVOID lpMem, SIZE_T dwBytes) {
    Heap* heap = Lookup(hHeap);
    if (!heap) return nullptr;
    std::lock_guard lock(heap->mutex);
    auto it = heap->blocks.find(lpMem);
    if (it == heap->blocks.end()) {
        return platform::FailWith(ERROR_INVALID_PARAMETER, nullptr);
    }
    SIZE_T old = it->second;
    if (heap->maximum && dwBytes > old && dwBytes - old > heap->maximum - heap->used)
        return nullptr;
    void* p = std::realloc(lpMem, dwBytes ? dwBytes : 1);
    if (!p) return nullptr;
    if ((dwFlags & HEAP_ZERO_MEMORY) && dwBytes > old)
        std::memset(static_cast<char*>(p) + old, 0, dwBytes - old);
    heap->blocks.erase(it);
    heap->blocks[p] = dwBytes;
    heap->used = heap->used - old + dwBytes;
    return p;
}

extern "C" BOOL HeapFree(HANDLE hHeap, DWORD, LPVOID lpMem) {
    Heap* heap = Lookup(hHeap);
    if (!heap) {
        return platform::FailWith(ERROR_INVALID_HANDLE);
    }
    if (!lpMem) return TRUE;
    std::lock_guard lock(heap->mutex);
    auto it = heap->blocks.find(lpMem);
    if (it == heap->blocks.end()) {
        return platform::FailWith(ERROR_INVALID_PARAMETER);
    }
    heap->used -= it->second;
    std::free(it->first);
    heap->blocks.erase(it);
    return TRUE;
}

extern "C" SIZE_T HeapSize(HANDLE hHeap, DWORD, LPCVOID lpMem) {
    Heap* heap = Lookup(hHeap);
    if (!heap) return static_cast<SIZE_T>(-1);
    std::lock_guard lock(heap->mutex);
    auto it = heap->blocks.find(const_cast<void*>(lpMem));
    return it == heap->blocks.end() ? static_cast<SIZE_T>(-1) : it->second;
}
