/*
 * Exercises heaps, global and local blocks, and critical sections. The tests cover normal use as
 * well as the refusals: freeing twice, using a destroyed heap, unlocking too often. The critical
 * section is tested with two threads sharing one counter.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "platform/error.h"
#include "platform/memory.h"

namespace {

// Destroying a heap frees every block it still has (the sanitizer build reports
// a leak otherwise).
TEST(Memory, HeapDestroyFreesEverything) {
    HANDLE heap = HeapCreate(0, 0, 0);
    ASSERT_NE(heap, nullptr);
    auto* zero = static_cast<unsigned char*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, 100));
    ASSERT_NE(zero, nullptr);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(zero[i], 0);
    // These blocks are left allocated on purpose, for HeapDestroy to release.
    for (int i = 0; i < 50; ++i)
        ASSERT_NE(HeapAlloc(heap, 0, 1000), nullptr);
    EXPECT_EQ(HeapSize(heap, 0, zero), 100u);
    void* grown = HeapReAlloc(heap, HEAP_ZERO_MEMORY, zero, 200);
    ASSERT_NE(grown, nullptr);
    // Byte 150 lies in the part added by growing from 100 to 200, so it is zero only if the flag
    // is applied to the new bytes.
    EXPECT_EQ(static_cast<unsigned char*>(grown)[150], 0);
    EXPECT_TRUE(HeapFree(heap, 0, grown));
    EXPECT_FALSE(HeapFree(heap, 0, grown));
    EXPECT_TRUE(HeapDestroy(heap));
    EXPECT_FALSE(HeapDestroy(heap));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(HeapAlloc(heap, 0, 10), nullptr);
    EXPECT_FALSE(HeapDestroy(GetProcessHeap()));

    // The third argument caps the heap at 64 bytes: one block of 40 fits, a second would need 80.
    HANDLE small = HeapCreate(0, 0, 64);
    EXPECT_NE(HeapAlloc(small, 0, 40), nullptr);
    EXPECT_EQ(HeapAlloc(small, 0, 40), nullptr);  // beyond the heap's maximum
    HeapDestroy(small);
}

TEST(Memory, GlobalBlocksLockCounts) {
    HGLOBAL moveable = GlobalAlloc(GHND, 32);
    ASSERT_NE(moveable, nullptr);
    EXPECT_EQ(GlobalSize(moveable), 32u);
    auto* p = static_cast<char*>(GlobalLock(moveable));
    ASSERT_NE(p, nullptr);
    EXPECT_NE(static_cast<void*>(p), moveable);  // a handle, not the address
    EXPECT_EQ(p[31], 0);
    EXPECT_EQ(GlobalLock(moveable), p);
    // The block is locked twice. The first unlock leaves one lock and returns TRUE; the second
    // reaches zero and returns FALSE with NO_ERROR; the third returns FALSE with ERROR_NOT_LOCKED.
    // Only the last error separates the final two.
    EXPECT_TRUE(GlobalUnlock(moveable));  // still locked once
    // The 5 makes sure that NO_ERROR is written by the unlock itself.
    SetLastError(5);
    EXPECT_FALSE(GlobalUnlock(moveable));
    EXPECT_EQ(GetLastError(), NO_ERROR);
    EXPECT_FALSE(GlobalUnlock(moveable));
    EXPECT_EQ(GetLastError(), ERROR_NOT_LOCKED);
    EXPECT_EQ(GlobalFree(moveable), nullptr);
    EXPECT_EQ(GlobalFree(moveable), moveable);  // failure returns the handle

    HGLOBAL fixed = GlobalAlloc(GPTR, 8);
    // For a fixed block the handle is the address, unlike the moveable one above.
    EXPECT_EQ(GlobalLock(fixed), fixed);
    HLOCAL local = LocalAlloc(LPTR, 16);
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(static_cast<char*>(local)[15], 0);
    EXPECT_EQ(LocalFree(local), nullptr);
    EXPECT_EQ(GlobalFree(fixed), nullptr);
}

TEST(Memory, CriticalSectionIsRecursiveAndExclusive) {
    CRITICAL_SECTION cs;
    InitializeCriticalSection(&cs);
    int counter = 0;
    // Entering twice would deadlock if the section were not recursive. The counter is a plain int,
    // so without exclusion between the threads increments could be lost and the total fall short
    // of 2 x 10000.
    auto work = [&] {
        for (int i = 0; i < 10000; ++i) {
            EnterCriticalSection(&cs);
            EnterCriticalSection(&cs);
            ++counter;
            LeaveCriticalSection(&cs);
            LeaveCriticalSection(&cs);
        }
    };
    std::thread a(work), b(work);
    a.join();
    b.join();
    EXPECT_EQ(counter, 20000);
    EXPECT_EQ(cs.RecursionCount, 0);
    DeleteCriticalSection(&cs);
}

}  // namespace
