// Critical sections: a recursive lock kept behind the record's LockSemaphore.
#include <pthread.h>

#include <mutex>

#include "platform/memory.h"

namespace {

std::recursive_mutex* LockOf(LPCRITICAL_SECTION cs) {
    return static_cast<std::recursive_mutex*>(cs->LockSemaphore);
}

}  // namespace

extern "C" void InitializeCriticalSection(LPCRITICAL_SECTION cs) {
    *cs = CRITICAL_SECTION{};
    cs->LockCount = -1;
    cs->LockSemaphore = new std::recursive_mutex();
}

extern "C" void EnterCriticalSection(LPCRITICAL_SECTION cs) {
    LockOf(cs)->lock();
    if (++cs->RecursionCount == 1)
        cs->OwningThread = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(pthread_self()));
}

extern "C" BOOL TryEnterCriticalSection(LPCRITICAL_SECTION cs) {
    if (!LockOf(cs)->try_lock()) return FALSE;
    if (++cs->RecursionCount == 1)
        cs->OwningThread = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(pthread_self()));
    return TRUE;
}

extern "C" void LeaveCriticalSection(LPCRITICAL_SECTION cs) {
    if (--cs->RecursionCount == 0) cs->OwningThread = nullptr;
    LockOf(cs)->unlock();
}

extern "C" void DeleteCriticalSection(LPCRITICAL_SECTION cs) {
    delete LockOf(cs);
    cs->LockSemaphore = nullptr;
}
