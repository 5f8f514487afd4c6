#include "input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "command.h"

namespace host {

std::vector<std::uint8_t> ReadInputFile(const std::string& path, const std::string& what,
                                        std::size_t limit) {
    if (path.empty()) throw UsageError{what + ": the file name is empty"};
    const std::string subject = what + " '" + path + "'";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw Failure{"cannot read " + subject + ": " + std::strerror(errno)};
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const bool directory = S_ISDIR(st.st_mode);
        ::close(fd);
        throw Failure{"cannot read " + subject + ": " +
                      (directory ? "it is a directory" : "it is not a regular file")};
    }
    if (static_cast<std::uint64_t>(st.st_size) > limit) {
        ::close(fd);
        throw Failure{"cannot read " + subject + ": larger than " + std::to_string(limit) +
                      " bytes"};
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            throw Failure{"cannot read " + subject + ": " + std::strerror(err)};
        }
        if (n == 0) break;
        if (bytes.size() + static_cast<std::size_t>(n) > limit) {
            ::close(fd);
            throw Failure{"cannot read " + subject + ": larger than " + std::to_string(limit) +
                          " bytes"};
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    return bytes;
}

void RequireRegularFile(const std::string& path, const std::string& what) {
    if (path.empty()) throw UsageError{what + ": the file name is empty"};
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        throw Failure{"cannot read " + what + " '" + path + "': " + std::strerror(errno)};
    if (!S_ISREG(st.st_mode))
        throw Failure{"cannot read " + what + " '" + path + "': " +
                      (S_ISDIR(st.st_mode) ? "it is a directory" : "it is not a regular file")};
}

}  // namespace host
