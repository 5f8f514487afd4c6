// Whole-file operations by name: copy, delete, attributes, folders.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "internal/files.h"
#include "internal/last_error.h"
#include "platform/error.h"
#include "platform/files.h"

namespace {

// Opens or reports the platform error for a missing name.
bool StatExisting(const std::filesystem::path& p, struct stat* st) {
    if (::stat(p.c_str(), st) == 0) return true;
    return platform::FailWith(
        errno == ENOENT ? platform::MissingFileError(p) : platform::ErrorFromErrno(errno), false);
}

bool CopyBytes(int from, int to) {
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(from, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        for (ssize_t off = 0; off < n;) {
            ssize_t w = ::write(to, buf + off, static_cast<std::size_t>(n - off));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) return false;
            off += w;
        }
    }
}

}  // namespace

extern "C" BOOL CopyFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, BOOL bFailIfExists) {
    using namespace platform;
    auto from = MapFileName(lpExistingFileName);
    if (!from) return FALSE;
    auto to = MapFileName(lpNewFileName);
    if (!to) return FALSE;
    struct stat src;
    if (!StatExisting(*from, &src)) return FALSE;
    if (!S_ISREG(src.st_mode)) return platform::FailWith(ERROR_ACCESS_DENIED);
    struct stat dst;
    if (::stat(to->c_str(), &dst) == 0) {
        if (bFailIfExists) return platform::FailWith(ERROR_FILE_EXISTS);
        if (S_ISDIR(dst.st_mode) || IsReadOnlyMode(dst.st_mode))
            return platform::FailWith(ERROR_ACCESS_DENIED);
        if (dst.st_dev == src.st_dev && dst.st_ino == src.st_ino)
            return platform::FailWith(ERROR_SHARING_VIOLATION);
        if (IsMapped({dst.st_dev, dst.st_ino})) return platform::FailWith(ERROR_USER_MAPPED_FILE);
        // The copy writes the file: any open handle must share writing.
        if (!RegisterOpen({dst.st_dev, dst.st_ino}, FILE_WRITE_DATA, 0, &dst))
            return platform::FailWith(ERROR_SHARING_VIOLATION);
        UnregisterOpen({dst.st_dev, dst.st_ino}, &dst);
    }
    if (!RegisterOpen({src.st_dev, src.st_ino}, FILE_READ_DATA, FILE_SHARE_READ, &src))
        return platform::FailWith(ERROR_SHARING_VIOLATION);
    UnregisterOpen({src.st_dev, src.st_ino}, &src);
    // The source is opened without waiting and must be the file looked at: a FIFO,
    // socket or device of the host is not copied.
    int in = ::open(from->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in < 0) return platform::FailWith(ErrorFromErrno(errno));
    struct stat opened;
    if (::fstat(in, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_dev != src.st_dev ||
        opened.st_ino != src.st_ino) {
        ::close(in);
        return platform::FailWith(ERROR_ACCESS_DENIED);
    }
    ::fcntl(in, F_SETFL, ::fcntl(in, F_GETFL) & ~O_NONBLOCK);
    int out = ::open(to->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (out < 0) {
        DWORD code = errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno);
        ::close(in);
        return platform::FailWith(code);
    }
    bool ok = CopyBytes(in, out);
    // The copy keeps the source's attributes (read-only included).
    if (ok) ::fchmod(out, src.st_mode & 07777);
    ::close(in);
    if (::close(out) != 0) ok = false;
    if (!ok) return platform::FailWith(ERROR_WRITE_FAULT);
    return TRUE;
}

extern "C" BOOL DeleteFileW(LPCWSTR lpFileName) {
    using namespace platform;
    auto path = MapFileName(lpFileName);
    if (!path) return FALSE;
    struct stat st;
    if (!StatExisting(*path, &st)) return FALSE;
    if (S_ISDIR(st.st_mode) || IsReadOnlyMode(st.st_mode))
        return platform::FailWith(ERROR_ACCESS_DENIED);
    FileId id{st.st_dev, st.st_ino};
    if (IsMapped(id)) return platform::FailWith(ERROR_ACCESS_DENIED);
    if (!OpensAllowDelete(id)) return platform::FailWith(ERROR_SHARING_VIOLATION);
    if (::unlink(path->c_str()) != 0) return platform::FailWith(ErrorFromErrno(errno));
    return TRUE;
}

extern "C" BOOL CreateDirectoryW(LPCWSTR lpPathName, LPSECURITY_ATTRIBUTES) {
    using namespace platform;
    auto path = MapFileName(lpPathName);
    if (!path) return FALSE;
    if (::mkdir(path->c_str(), 0777) != 0) {
        if (errno == EEXIST) return platform::FailWith(ERROR_ALREADY_EXISTS);
        return platform::FailWith(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
    }
    return TRUE;
}

// Attributes kept: read-only (the owner's write permission) and directory.
// Hidden, system and archive are accepted by SetFileAttributesW and not kept.
extern "C" DWORD GetFileAttributesW(LPCWSTR lpFileName) {
    using namespace platform;
    auto path = MapFileName(lpFileName);
    if (!path) return INVALID_FILE_ATTRIBUTES;
    struct stat st;
    if (!StatExisting(*path, &st)) return INVALID_FILE_ATTRIBUTES;
    DWORD attributes = 0;
    if (S_ISDIR(st.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
    if (IsReadOnlyMode(st.st_mode)) attributes |= FILE_ATTRIBUTE_READONLY;
    return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

extern "C" BOOL SetFileAttributesW(LPCWSTR lpFileName, DWORD dwFileAttributes) {
    using namespace platform;
    auto path = MapFileName(lpFileName);
    if (!path) return FALSE;
    struct stat st;
    if (!StatExisting(*path, &st)) return FALSE;
    mode_t mode = st.st_mode & 07777;
    if (dwFileAttributes & FILE_ATTRIBUTE_READONLY)
        mode &= ~static_cast<mode_t>(0222);
    else
        mode |= S_IWUSR | ((mode & S_IRGRP) ? S_IWGRP : 0);
    if (::chmod(path->c_str(), mode) != 0) return platform::FailWith(ErrorFromErrno(errno));
    return TRUE;
}
