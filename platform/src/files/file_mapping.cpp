// File mapping objects and their views. A view keeps its mapping object alive
// after the mapping handle is closed, and a mapped file stays in use (it cannot
// be truncated or deleted) until the last view and handle are gone.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>

#include "internal/files.h"
#include "internal/last_error.h"
#include "platform/error.h"
#include "platform/files.h"

namespace platform {
namespace {

constexpr std::uint64_t kAllocationGranularity = 65536;

struct MappingObject : KernelObject {
    int fd = -1;
    std::uint64_t size = 0;
    DWORD protect = 0;
    bool fileBacked = false;
    FileId id;
    ~MappingObject() override {
        if (fileBacked) RemoveMapping(id);
        if (fd >= 0) ::close(fd);
    }
};

struct View {
    std::size_t length;
    std::shared_ptr<MappingObject> mapping;
};

std::mutex viewMutex;
std::map<const void*, View>& Views() {
    static auto* views = new std::map<const void*, View>();
    return *views;
}

}  // namespace
}  // namespace platform

extern "C" HANDLE CreateFileMappingW(HANDLE hFile, LPSECURITY_ATTRIBUTES, DWORD flProtect,
                                     DWORD dwMaximumSizeHigh, DWORD dwMaximumSizeLow,
                                     LPCWSTR lpName) {
    using namespace platform;
    DWORD protect = flProtect & 0xFF;  // the SEC_ attributes above are accepted as given
    if ((protect != PAGE_READONLY && protect != PAGE_READWRITE && protect != PAGE_WRITECOPY) ||
        lpName)  // named mappings are not offered
        return platform::FailWith<HANDLE>(ERROR_INVALID_PARAMETER, nullptr);
    std::uint64_t size = (static_cast<std::uint64_t>(dwMaximumSizeHigh) << 32) | dwMaximumSizeLow;
    auto mapping = std::make_shared<MappingObject>();
    mapping->protect = protect;
    if (hFile == INVALID_HANDLE_VALUE) {
        // Memory not backed by a file.
        if (size == 0 || protect != PAGE_READWRITE)
            return platform::FailWith<HANDLE>(ERROR_INVALID_PARAMETER, nullptr);
        mapping->fd = ::memfd_create("ppdui-mapping", MFD_CLOEXEC);
        if (mapping->fd < 0 || ::ftruncate(mapping->fd, static_cast<off_t>(size)) != 0)
            return platform::FailWith<HANDLE>(ERROR_NOT_ENOUGH_MEMORY, nullptr);
        mapping->size = size;
    } else {
        auto file = LookupHandleOf<FileObject>(hFile);
        if (!file) return platform::FailWith<HANDLE>(ERROR_INVALID_HANDLE, nullptr);
        if (!file->canRead() || (protect == PAGE_READWRITE && !file->canWrite()))
            return platform::FailWith<HANDLE>(ERROR_ACCESS_DENIED, nullptr);
        struct stat st;
        if (::fstat(file->fd, &st) != 0)
            return platform::FailWith<HANDLE>(ErrorFromErrno(errno), nullptr);
        auto fileSize = static_cast<std::uint64_t>(st.st_size);
        if (size == 0) {
            if (fileSize == 0) return platform::FailWith<HANDLE>(ERROR_FILE_INVALID, nullptr);
            size = fileSize;
        } else if (size > fileSize) {
            // Only a writable mapping may grow its file.
            if (protect != PAGE_READWRITE)
                return platform::FailWith<HANDLE>(ERROR_NOT_ENOUGH_MEMORY, nullptr);
            if (::ftruncate(file->fd, static_cast<off_t>(size)) != 0)
                return platform::FailWith<HANDLE>(ErrorFromErrno(errno), nullptr);
        }
        mapping->fd = ::fcntl(file->fd, F_DUPFD_CLOEXEC, 0);
        if (mapping->fd < 0) return platform::FailWith<HANDLE>(ErrorFromErrno(errno), nullptr);
        mapping->size = size;
        mapping->id = file->id;
        mapping->fileBacked = true;
        AddMapping(file->id);
    }
    HANDLE h = AddHandle(std::move(mapping));
    SetLastError(ERROR_SUCCESS);
    return h;
}

extern "C" LPVOID MapViewOfFile(HANDLE hFileMappingObject, DWORD dwDesiredAccess,
                                DWORD dwFileOffsetHigh, DWORD dwFileOffsetLow,
                                SIZE_T dwNumberOfBytesToMap) {
    using namespace platform;
    auto mapping = LookupHandleOf<MappingObject>(hFileMappingObject);
    if (!mapping) {
        return platform::FailWith(ERROR_INVALID_HANDLE, nullptr);
    }
    bool write = (dwDesiredAccess & FILE_MAP_WRITE) != 0;
    bool copy = (dwDesiredAccess & FILE_MAP_COPY) != 0 && !write;
    if (!(dwDesiredAccess & (FILE_MAP_READ | FILE_MAP_WRITE | FILE_MAP_COPY))) {
        return platform::FailWith(ERROR_INVALID_PARAMETER, nullptr);
    }
    if (write && mapping->protect != PAGE_READWRITE) {
        return platform::FailWith(ERROR_ACCESS_DENIED, nullptr);
    }
    std::uint64_t offset = (static_cast<std::uint64_t>(dwFileOffsetHigh) << 32) | dwFileOffsetLow;
    if (offset % kAllocationGranularity != 0) {
        return platform::FailWith(ERROR_MAPPED_ALIGNMENT, nullptr);
    }
    if (offset >= mapping->size || dwNumberOfBytesToMap > mapping->size - offset) {
        return platform::FailWith(ERROR_ACCESS_DENIED, nullptr);
    }
    std::size_t length = dwNumberOfBytesToMap ? dwNumberOfBytesToMap
                                              : static_cast<std::size_t>(mapping->size - offset);
    int prot = PROT_READ | (write || copy || mapping->protect == PAGE_WRITECOPY ? PROT_WRITE : 0);
    int flags = (copy || mapping->protect == PAGE_WRITECOPY) ? MAP_PRIVATE : MAP_SHARED;
    void* p = ::mmap(nullptr, length, prot, flags, mapping->fd, static_cast<off_t>(offset));
    if (p == MAP_FAILED) {
        return platform::FailWith(ERROR_NOT_ENOUGH_MEMORY, nullptr);
    }
    std::lock_guard lock(viewMutex);
    Views()[p] = View{length, std::move(mapping)};
    return p;
}

extern "C" BOOL UnmapViewOfFile(LPCVOID lpBaseAddress) {
    using namespace platform;
    std::shared_ptr<MappingObject> mapping;  // released outside the lock
    std::lock_guard lock(viewMutex);
    auto it = Views().find(lpBaseAddress);
    if (it == Views().end()) {
        return platform::FailWith(ERROR_INVALID_ADDRESS);
    }
    ::munmap(const_cast<void*>(lpBaseAddress), it->second.length);
    mapping = std::move(it->second.mapping);
    Views().erase(it);
    return TRUE;
}
