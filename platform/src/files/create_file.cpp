// CreateFileW: opens or creates a file with the platform's dispositions, sharing
// modes and the read-only attribute enforced by the platform itself (so that it
// holds for a superuser too).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "internal/files.h"
#include "internal/last_error.h"
#include "internal/root.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/text.h"

namespace platform {
namespace {

// Opened without waiting, so that a host FIFO or device named by a path never
// blocks the open; such files are then refused (RefusedOpen). The flag stays on the
// files and folders that are let through: it changes nothing for them.
int OpenFlags(DWORD access) {
    if ((access & FILE_READ_DATA) && (access & FILE_WRITE_DATA))
        return O_RDWR | O_CLOEXEC | O_NONBLOCK;
    if (access & FILE_WRITE_DATA) return O_WRONLY | O_CLOEXEC | O_NONBLOCK;
    return O_RDONLY | O_CLOEXEC | O_NONBLOCK;
}

// What the platform refuses on an existing file: a folder unless opened to read it
// with backup semantics, a read-only file for writing, deletion or replacement, and
// anything that is neither a file nor a folder (a FIFO, socket or device of the host).
DWORD RefusedOpen(mode_t mode, DWORD access, DWORD disposition, DWORD flagsAndAttributes) {
    if (!S_ISDIR(mode) && !S_ISREG(mode)) return ERROR_ACCESS_DENIED;
    if (S_ISDIR(mode)) {
        if (!(flagsAndAttributes & FILE_FLAG_BACKUP_SEMANTICS) || (access & FILE_WRITE_DATA) ||
            disposition != OPEN_EXISTING)
            return ERROR_ACCESS_DENIED;
    } else if (IsReadOnlyMode(mode) &&
               ((access & (FILE_WRITE_DATA | DELETE)) || disposition == CREATE_ALWAYS)) {
        return ERROR_ACCESS_DENIED;
    }
    return ERROR_SUCCESS;
}

// Opens the file at `path`, or creates it, as the disposition asks; -1 with the
// platform's error set when it cannot.
int OpenOrCreate(const std::filesystem::path& path, int flags, DWORD disposition, bool* created) {
    int fd = -1;
    if (disposition != CREATE_NEW) {
        fd = ::open(path.c_str(), flags);
        if (fd >= 0) return fd;
        if (errno != ENOENT && errno != ENOTDIR) {
            SetErrorFromErrno();
            return -1;
        }
        if (disposition == OPEN_EXISTING || disposition == TRUNCATE_EXISTING)
            return platform::FailWith(MissingFileError(path), -1);
    }
    // Without write access the platform still creates the file; open it for
    // writing only long enough to create it.
    fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL, 0666);
    *created = fd >= 0;
    if (fd < 0 && errno == EEXIST && disposition != CREATE_NEW) fd = ::open(path.c_str(), flags);
    if (fd < 0 && errno == ENOENT) return platform::FailWith(ERROR_PATH_NOT_FOUND, -1);
    if (fd < 0) SetErrorFromErrno();
    return fd;
}

}  // namespace
}  // namespace platform

extern "C" HANDLE CreateFileW(LPCWSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                              LPSECURITY_ATTRIBUTES, DWORD dwCreationDisposition,
                              DWORD dwFlagsAndAttributes, HANDLE) {
    using namespace platform;
    if (dwCreationDisposition < CREATE_NEW || dwCreationDisposition > TRUNCATE_EXISTING ||
        (dwShareMode & ~(FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE)))
        return platform::FailWith(ERROR_INVALID_PARAMETER, INVALID_HANDLE_VALUE);
    auto spelled = SpelledFileName(lpFileName);
    if (!spelled) return INVALID_HANDLE_VALUE;
    DWORD access = NormalizeAccess(dwDesiredAccess);
    bool deleteOnClose = (dwFlagsAndAttributes & FILE_FLAG_DELETE_ON_CLOSE) != 0;
    if (deleteOnClose) access |= DELETE;
    if (dwCreationDisposition == TRUNCATE_EXISTING && !(access & FILE_WRITE_DATA))
        return platform::FailWith(ERROR_INVALID_PARAMETER, INVALID_HANDLE_VALUE);

    // The name as spelled nearly always names the file: it is opened at once, and
    // only when that fails is the name resolved without regard to case. The file is
    // examined through the open descriptor: one look, and no window between the
    // look and the open.
    int flags = OpenFlags(access);
    std::filesystem::path path = std::move(*spelled);
    int fd = dwCreationDisposition != CREATE_NEW ? ::open(path.c_str(), flags) : -1;
    bool created = false;
    if (fd < 0) {
        path = MapPath(ppdui::WideView(lpFileName));
        fd = OpenOrCreate(path, flags, dwCreationDisposition, &created);
        if (fd < 0) return INVALID_HANDLE_VALUE;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        SetErrorFromErrno();
        return INVALID_HANDLE_VALUE;
    }
    if (!created) {
        if (DWORD refused =
                RefusedOpen(st.st_mode, access, dwCreationDisposition, dwFlagsAndAttributes)) {
            ::close(fd);
            return platform::FailWith(refused, INVALID_HANDLE_VALUE);
        }
    }
    auto file = std::make_shared<FileObject>();
    file->id = {st.st_dev, st.st_ino};
    file->access = access;
    file->share = dwShareMode;
    file->path = std::move(path);
    if (!RegisterOpen(file->id, access, dwShareMode, file.get())) {
        ::close(fd);
        if (created) ::unlink(file->path.c_str());
        file->id = {};
        return platform::FailWith(ERROR_SHARING_VIOLATION, INVALID_HANDLE_VALUE);
    }
    file->fd = fd;
    bool truncate = !created && (dwCreationDisposition == CREATE_ALWAYS ||
                                 dwCreationDisposition == TRUNCATE_EXISTING);
    if (truncate) {
        if (IsMapped(file->id))
            return platform::FailWith(ERROR_USER_MAPPED_FILE, INVALID_HANDLE_VALUE);
        if (::ftruncate(fd, 0) != 0) {
            SetErrorFromErrno();
            return INVALID_HANDLE_VALUE;
        }
    }
    if ((created || dwCreationDisposition == CREATE_ALWAYS) &&
        (dwFlagsAndAttributes & FILE_ATTRIBUTE_READONLY))
        ::fchmod(fd, st.st_mode & 0555);
    file->deleteOnClose = deleteOnClose;
    HANDLE h = AddHandle(std::move(file));
    // An existing file opened by a disposition that may create reports so.
    bool reportExisting = !created && (dwCreationDisposition == CREATE_ALWAYS ||
                                       dwCreationDisposition == OPEN_ALWAYS);
    SetLastError(reportExisting ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return h;
}
