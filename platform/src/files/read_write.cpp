// Reading, writing, size and position of an open file.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "internal/files.h"
#include "internal/last_error.h"
#include "platform/error.h"
#include "platform/files.h"

namespace {

std::shared_ptr<platform::FileObject> FileOf(HANDLE h) {
    auto file = platform::LookupHandleOf<platform::FileObject>(h);
    if (!file) SetLastError(ERROR_INVALID_HANDLE);
    return file;
}

}  // namespace

extern "C" BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead,
                         LPDWORD lpNumberOfBytesRead, LPOVERLAPPED lpOverlapped) {
    if (lpNumberOfBytesRead) *lpNumberOfBytesRead = 0;
    auto file = FileOf(hFile);
    if (!file) return FALSE;
    // Handles are never opened for overlapped work.
    if (lpOverlapped || (!lpBuffer && nNumberOfBytesToRead)) {
        return platform::FailWith(ERROR_INVALID_PARAMETER);
    }
    if (!file->canRead()) {
        return platform::FailWith(ERROR_ACCESS_DENIED);
    }
    auto* out = static_cast<char*>(lpBuffer);
    DWORD done = 0;
    while (done < nNumberOfBytesToRead) {
        ssize_t n = ::read(file->fd, out + done, nNumberOfBytesToRead - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            if (lpNumberOfBytesRead) *lpNumberOfBytesRead = done;
            platform::SetErrorFromErrno();
            return FALSE;
        }
        if (n == 0) break;  // end of file: success with fewer bytes
        done += static_cast<DWORD>(n);
    }
    if (lpNumberOfBytesRead) *lpNumberOfBytesRead = done;
    return TRUE;
}

extern "C" BOOL WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite,
                          LPDWORD lpNumberOfBytesWritten, LPOVERLAPPED lpOverlapped) {
    if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = 0;
    auto file = FileOf(hFile);
    if (!file) return FALSE;
    if (lpOverlapped || (!lpBuffer && nNumberOfBytesToWrite)) {
        return platform::FailWith(ERROR_INVALID_PARAMETER);
    }
    if (!file->canWrite()) {
        return platform::FailWith(ERROR_ACCESS_DENIED);
    }
    const auto* in = static_cast<const char*>(lpBuffer);
    DWORD done = 0;
    while (done < nNumberOfBytesToWrite) {
        ssize_t n = ::write(file->fd, in + done, nNumberOfBytesToWrite - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = done;
            return platform::FailWith(n == 0 || errno == ENOSPC ? ERROR_DISK_FULL
                                                                : ERROR_WRITE_FAULT);
        }
        done += static_cast<DWORD>(n);
    }
    if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = done;
    return TRUE;
}

extern "C" DWORD GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh) {
    auto file = FileOf(hFile);
    if (!file) return INVALID_FILE_SIZE;
    struct stat st;
    if (::fstat(file->fd, &st) != 0) {
        platform::SetErrorFromErrno();
        return INVALID_FILE_SIZE;
    }
    auto size = static_cast<std::uint64_t>(st.st_size);
    if (lpFileSizeHigh) *lpFileSizeHigh = static_cast<DWORD>(size >> 32);
    // A caller that passes the high part tells a real size of 0xFFFFFFFF from a
    // failure by the last error.
    SetLastError(NO_ERROR);
    return static_cast<DWORD>(size);
}

extern "C" DWORD SetFilePointer(HANDLE hFile, LONG lDistanceToMove, LONG* lpDistanceToMoveHigh,
                                DWORD dwMoveMethod) {
    auto file = FileOf(hFile);
    if (!file) return INVALID_SET_FILE_POINTER;
    std::int64_t distance =
        lpDistanceToMoveHigh
            ? static_cast<std::int64_t>(
                  (static_cast<std::uint64_t>(static_cast<DWORD>(*lpDistanceToMoveHigh)) << 32) |
                  static_cast<DWORD>(lDistanceToMove))
            : lDistanceToMove;
    int whence = dwMoveMethod == FILE_BEGIN     ? SEEK_SET
                 : dwMoveMethod == FILE_CURRENT ? SEEK_CUR
                 : dwMoveMethod == FILE_END     ? SEEK_END
                                                : -1;
    if (whence < 0) {
        return platform::FailWith(ERROR_INVALID_PARAMETER, INVALID_SET_FILE_POINTER);
    }
    off_t base = whence == SEEK_SET ? 0 : ::lseek(file->fd, 0, whence);
    if (base < 0 || base + distance < 0) {
        return platform::FailWith(base < 0 ? ERROR_INVALID_PARAMETER : ERROR_NEGATIVE_SEEK,
                                  INVALID_SET_FILE_POINTER);
    }
    off_t pos = ::lseek(file->fd, base + distance, SEEK_SET);
    if (pos < 0) {
        platform::SetErrorFromErrno();
        return INVALID_SET_FILE_POINTER;
    }
    if (lpDistanceToMoveHigh) {
        *lpDistanceToMoveHigh = static_cast<LONG>(static_cast<std::uint64_t>(pos) >> 32);
    } else if (pos > 0x7FFFFFFF) {
        return platform::FailWith(ERROR_INVALID_PARAMETER, INVALID_SET_FILE_POINTER);
    }
    SetLastError(NO_ERROR);
    return static_cast<DWORD>(pos);
}

extern "C" BOOL SetEndOfFile(HANDLE hFile) {
    auto file = FileOf(hFile);
    if (!file) return FALSE;
    if (!file->canWrite()) {
        return platform::FailWith(ERROR_ACCESS_DENIED);
    }
    if (platform::IsMapped(file->id)) {
        return platform::FailWith(ERROR_USER_MAPPED_FILE);
    }
    off_t pos = ::lseek(file->fd, 0, SEEK_CUR);
    if (pos < 0 || ::ftruncate(file->fd, pos) != 0) {
        platform::SetErrorFromErrno();
        return FALSE;
    }
    return TRUE;
}
