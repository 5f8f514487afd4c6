// What the file calls share: the open file objects with their sharing modes,
// the mapping of platform names with the platform's error codes, errno codes.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>

#include "internal/handles.h"
#include "platform/types.h"

namespace platform {

// The platform's last-error code for a POSIX errno value.
DWORD ErrorFromErrno(int err);
// Sets the last error from errno.
void SetErrorFromErrno();

// Maps a platform file name for a file call. Sets ERROR_INVALID_NAME (or
// ERROR_PATH_NOT_FOUND for a null name) and returns nothing when it cannot be mapped.
std::optional<std::filesystem::path> MapFileName(LPCWSTR name);
// The same check, giving the host path spelled as given (SpelledPath): for a call
// that tries that spelling first and resolves the name with MapPath only when it fails.
std::optional<std::filesystem::path> SpelledFileName(LPCWSTR name);
// ERROR_FILE_NOT_FOUND when the file's folder exists, else ERROR_PATH_NOT_FOUND.
DWORD MissingFileError(const std::filesystem::path& file);

// True when the file starts with the ELF mark, as every program and module does.
bool IsElfFile(const std::filesystem::path& file);

// Read-only in the platform's sense: the owner may not write.
bool IsReadOnlyMode(mode_t mode);

// Takes every permission of group and others from a file or folder of this user
// (links are not followed); anything else is left as it is.
void KeepToOwner(const std::filesystem::path& path);

// The identity of an open file.
struct FileId {
    dev_t dev = 0;
    ino_t ino = 0;
    auto operator<=>(const FileId&) const = default;
};

// An open file handle. Registered by identity so that sharing modes are
// honoured between the handles of this process.
struct FileObject : KernelObject {
    int fd = -1;
    DWORD access = 0;  // normalized: FILE_READ_DATA, FILE_WRITE_DATA, DELETE
    DWORD share = 0;
    FileId id;
    std::filesystem::path path;
    bool deleteOnClose = false;
    bool canRead() const;
    bool canWrite() const;
    ~FileObject() override;
};

// Normalizes generic and specific access rights to FILE_READ_DATA, FILE_WRITE_DATA, DELETE.
DWORD NormalizeAccess(DWORD desired);

// Registers an open of `id` with its access and sharing; false (a sharing
// violation) when it conflicts with an open handle.
bool RegisterOpen(const FileId& id, DWORD access, DWORD share, const void* owner);
void UnregisterOpen(const FileId& id, const void* owner);
// Whether every open handle of the file allows deletion.
bool OpensAllowDelete(const FileId& id);
// Mapping objects of a file keep it in use: it cannot be truncated or deleted.
void AddMapping(const FileId& id);
void RemoveMapping(const FileId& id);
bool IsMapped(const FileId& id);

// Copies a platform string into a caller's buffer the way the folder calls do:
// the length without the terminator when it fits, else the size needed with it.
UINT CopyPathResult(std::u16string_view value, LPWSTR buffer, UINT size);

}  // namespace platform
