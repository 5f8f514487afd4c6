// Shared pieces of the file calls: errno codes, name mapping, open-file sharing.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "internal/files.h"
#include "internal/last_error.h"
#include "internal/root.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/text.h"

namespace platform {

DWORD ErrorFromErrno(int err) {
    switch (err) {
        case 0:
            return ERROR_SUCCESS;
        case ENOENT:
            return ERROR_FILE_NOT_FOUND;
        case ENOTDIR:
            return ERROR_PATH_NOT_FOUND;
        case EACCES:
        case EPERM:
        case EISDIR:
        case EROFS:
            return ERROR_ACCESS_DENIED;
        case EEXIST:
            return ERROR_FILE_EXISTS;
        case EMFILE:
        case ENFILE:
            return ERROR_TOO_MANY_OPEN_FILES;
        case ENOSPC:
            return ERROR_DISK_FULL;
        case ENAMETOOLONG:
            return ERROR_FILENAME_EXCED_RANGE;
        case ENOMEM:
            return ERROR_NOT_ENOUGH_MEMORY;
        case EINVAL:
            return ERROR_INVALID_PARAMETER;
        case EBADF:
            return ERROR_INVALID_HANDLE;
        case EIO:
            return ERROR_READ_FAULT;
        default:
            return ERROR_INVALID_FUNCTION;
    }
}

void SetErrorFromErrno() {
    SetLastError(ErrorFromErrno(errno));
}

std::optional<std::filesystem::path> MapFileName(LPCWSTR name) {
    if (!name) {
        return platform::FailWith(ERROR_PATH_NOT_FOUND, std::nullopt);
    }
    std::filesystem::path p = MapPath(ppdui::WideView(name));
    if (p.empty()) {
        return platform::FailWith(ERROR_INVALID_NAME, std::nullopt);
    }
    return p;
}

std::optional<std::filesystem::path> SpelledFileName(LPCWSTR name) {
    if (!name) {
        return platform::FailWith(ERROR_PATH_NOT_FOUND, std::nullopt);
    }
    std::filesystem::path p = SpelledPath(ppdui::WideView(name));
    if (p.empty()) {
        return platform::FailWith(ERROR_INVALID_NAME, std::nullopt);
    }
    return p;
}

DWORD MissingFileError(const std::filesystem::path& file) {
    struct stat st;
    std::filesystem::path parent = file.parent_path();
    if (parent.empty() || (::stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode)))
        return ERROR_FILE_NOT_FOUND;
    return ERROR_PATH_NOT_FOUND;
}

bool IsReadOnlyMode(mode_t mode) {
    return (mode & S_IWUSR) == 0;
}

void KeepToOwner(const std::filesystem::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) &&
        st.st_uid == ::geteuid() && (st.st_mode & 077) != 0)
        ::chmod(path.c_str(), st.st_mode & 07700);
}

DWORD NormalizeAccess(DWORD desired) {
    DWORD out = 0;
    if (desired & (GENERIC_READ | GENERIC_ALL | FILE_READ_DATA)) out |= FILE_READ_DATA;
    if (desired & (GENERIC_WRITE | GENERIC_ALL | FILE_WRITE_DATA | FILE_APPEND_DATA))
        out |= FILE_WRITE_DATA;
    if (desired & (GENERIC_ALL | DELETE)) out |= DELETE;
    return out;
}

bool FileObject::canRead() const {
    return (access & FILE_READ_DATA) != 0;
}
bool FileObject::canWrite() const {
    return (access & FILE_WRITE_DATA) != 0;
}

FileObject::~FileObject() {
    UnregisterOpen(id, this);
    if (deleteOnClose && OpensAllowDelete(id)) {
        struct stat st;
        // Delete only when no other handle of this process still has it open.
        if (::stat(path.c_str(), &st) == 0 && st.st_dev == id.dev && st.st_ino == id.ino)
            ::unlink(path.c_str());
    }
    if (fd >= 0) ::close(fd);
}

bool IsElfFile(const std::filesystem::path& file) {
    // Four bytes with one read: a stream's setup costs more than the read.
    char magic[4] = {};
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const ssize_t n = ::pread(fd, magic, sizeof magic, 0);
    ::close(fd);
    return n == static_cast<ssize_t>(sizeof magic) && std::memcmp(magic,
                                                                  "\x7F"
                                                                  "ELF",
                                                                  4) == 0;
}

namespace {

struct Open {
    DWORD access;
    DWORD share;
    const void* owner;
};
struct FileUse {
    std::vector<Open> opens;
    int mappings = 0;
};

std::mutex useMutex;
std::map<FileId, FileUse>& Uses() {
    static auto* uses = new std::map<FileId, FileUse>();
    return *uses;
}

bool Conflicts(const Open& a, DWORD access, DWORD share) {
    // A handle without data access (attributes only) takes no part in sharing.
    if (access == 0 || a.access == 0) return false;
    auto denied = [](DWORD acc, DWORD sh) {
        return ((acc & FILE_READ_DATA) && !(sh & FILE_SHARE_READ)) ||
               ((acc & FILE_WRITE_DATA) && !(sh & FILE_SHARE_WRITE)) ||
               ((acc & DELETE) && !(sh & FILE_SHARE_DELETE));
    };
    return denied(access, a.share) || denied(a.access, share);
}

}  // namespace

bool RegisterOpen(const FileId& id, DWORD access, DWORD share, const void* owner) {
    std::lock_guard lock(useMutex);
    FileUse& use = Uses()[id];
    for (const Open& o : use.opens) {
        if (Conflicts(o, access, share)) return false;
    }
    use.opens.push_back({access, share, owner});
    return true;
}

void UnregisterOpen(const FileId& id, const void* owner) {
    std::lock_guard lock(useMutex);
    auto it = Uses().find(id);
    if (it == Uses().end()) return;
    auto& opens = it->second.opens;
    std::erase_if(opens, [owner](const Open& o) { return o.owner == owner; });
    if (opens.empty() && it->second.mappings == 0) Uses().erase(it);
}

bool OpensAllowDelete(const FileId& id) {
    std::lock_guard lock(useMutex);
    auto it = Uses().find(id);
    if (it == Uses().end()) return true;
    for (const Open& o : it->second.opens) {
        if (!(o.share & FILE_SHARE_DELETE)) return false;
    }
    return true;
}

void AddMapping(const FileId& id) {
    std::lock_guard lock(useMutex);
    ++Uses()[id].mappings;
}

void RemoveMapping(const FileId& id) {
    std::lock_guard lock(useMutex);
    auto it = Uses().find(id);
    if (it == Uses().end()) return;
    if (--it->second.mappings <= 0 && it->second.opens.empty()) Uses().erase(it);
}

bool IsMapped(const FileId& id) {
    std::lock_guard lock(useMutex);
    auto it = Uses().find(id);
    return it != Uses().end() && it->second.mappings > 0;
}

UINT CopyPathResult(std::u16string_view value, LPWSTR buffer, UINT size) {
    if (!buffer || size <= value.size()) return static_cast<UINT>(value.size() + 1);
    value.copy(buffer, value.size());
    buffer[value.size()] = 0;
    return static_cast<UINT>(value.size());
}

}  // namespace platform
