#include "description/whole_file.h"

#include <atomic>
#include <new>

#include "platform/files.h"

namespace description {
namespace {

// Buffers up to this size are kept for the next read; larger ones are released.
constexpr std::size_t kKeptLimit = std::size_t{4} << 20;

// The kept buffer. A read that finds it in use (by another thread, or by a read
// still held) takes a buffer of its own.
struct KeptBuffer {
    std::atomic_flag inUse;
    unsigned char* data = nullptr;
    std::size_t capacity = 0;
};

KeptBuffer& Kept() {
    static KeptBuffer* kept = new KeptBuffer();  // lives as long as the process
    return *kept;
}

}  // namespace

WholeFile::WholeFile(HANDLE file) {
    DWORD high = 0;
    DWORD low = GetFileSize(file, &high);
    if (low == INVALID_FILE_SIZE || high != 0 || low == 0) return;
    const std::size_t size = low;

    KeptBuffer& kept = Kept();
    if (size <= kKeptLimit && !kept.inUse.test_and_set(std::memory_order_acquire)) {
        if (kept.capacity < size) {
            delete[] kept.data;
            kept.capacity = 0;
            kept.data = new (std::nothrow) unsigned char[size];
            if (kept.data) kept.capacity = size;
        }
        if (!kept.data) {
            kept.inUse.clear(std::memory_order_release);
            return;
        }
        data_ = kept.data;
        kept_ = true;
    } else {
        data_ = new (std::nothrow) unsigned char[size];
        if (!data_) return;
    }

    // A file that shrank since its size was asked for gives what it still holds.
    std::size_t got = 0;
    while (got < size) {
        DWORD chunk = 0;
        if (!ReadFile(file, data_ + got, static_cast<DWORD>(size - got), &chunk, nullptr)) {
            got = 0;
            break;
        }
        if (chunk == 0) break;
        got += chunk;
    }
    size_ = got;
}

WholeFile::~WholeFile() {
    if (kept_)
        Kept().inUse.clear(std::memory_order_release);
    else
        delete[] data_;
}

}  // namespace description
