#include "store/change_counter.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>

namespace platform::store {
namespace {

constexpr std::size_t kCounterBytes = sizeof(std::uint64_t);

}  // namespace

bool ChangeCounter::Map(const std::filesystem::path& file) {
    Unmap();
    // A store that cannot be written (a read-only root) is still read: its counter is
    // mapped for reading only, and nothing in this process raises it.
    bool writable = true;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        writable = false;
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (fd < 0) return false;
    struct stat st {};
    // Growing a new file to the counter's size leaves a count another process has
    // already raised as it is (the size only ever grows to the same value).
    bool ok = ::fstat(fd, &st) == 0 &&
              (static_cast<std::size_t>(st.st_size) >= kCounterBytes ||
               (writable && ::ftruncate(fd, static_cast<off_t>(kCounterBytes)) == 0));
    const int protection = writable ? PROT_READ | PROT_WRITE : PROT_READ;
    void* at = ok ? ::mmap(nullptr, kCounterBytes, protection, MAP_SHARED, fd, 0) : MAP_FAILED;
    ::close(fd);
    if (at == MAP_FAILED) return false;
    word_ = static_cast<std::uint64_t*>(at);
    writable_ = writable;
    return true;
}

void ChangeCounter::Unmap() {
    if (word_) ::munmap(word_, kCounterBytes);
    word_ = nullptr;
}

std::uint64_t ChangeCounter::Load() const {
    if (!word_) return 0;
    return std::atomic_ref<std::uint64_t>(*word_).load(std::memory_order_acquire);
}

void ChangeCounter::Raise() {
    if (word_ && writable_)
        std::atomic_ref<std::uint64_t>(*word_).fetch_add(1, std::memory_order_acq_rel);
}

}  // namespace platform::store
