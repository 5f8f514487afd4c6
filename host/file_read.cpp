/*
 * Reads a regular file into memory up to a size limit and reports failure as a value instead of
 * throwing. The checks use the opened descriptor, so they apply to the very file that is read.
 * After a failure partway, the vector may hold the bytes read so far, so the result must be
 * checked first.
 */
#include "file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace host {
namespace {

// The caller's errno is passed by value, so it is saved before close can change it.
ReadResult Fail(int fd, ReadFault fault, int error = 0) {
    ::close(fd);
    return ReadResult{fault, error};
}

}  // namespace

ReadResult ReadRegularFile(const std::string& path, std::vector<std::uint8_t>& bytes,
                           std::size_t limit, mode_t* mode) {
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return ReadResult{ReadFault::System, errno};
    struct stat st;
    if (::fstat(fd, &st) != 0) return Fail(fd, ReadFault::System, errno);
    if (S_ISDIR(st.st_mode)) return Fail(fd, ReadFault::Directory);
    if (!S_ISREG(st.st_mode)) return Fail(fd, ReadFault::NotRegular);
    if (static_cast<std::uint64_t>(st.st_size) > limit) return Fail(fd, ReadFault::TooLarge);
    if (mode) *mode = st.st_mode & 07777;
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Fail(fd, ReadFault::System, errno);
        if (n == 0) break;
        // The file may grow after the size check, so the total is checked again for each chunk.
        if (bytes.size() + static_cast<std::size_t>(n) > limit)
            return Fail(fd, ReadFault::TooLarge);
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    return ReadResult{};
}

}  // namespace host
