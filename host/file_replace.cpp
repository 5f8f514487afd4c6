#include "file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "command.h"

namespace host {
namespace {

std::string Reason(const char* what, int err) {
    return std::string(what) + ": " + std::strerror(err);
}

// Writes every byte to `fd`; the errno of the first failure, else 0.
int WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    for (std::size_t off = 0; off < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + off, bytes.size() - off);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : EIO;
        off += static_cast<std::size_t>(n);
    }
    return 0;
}

// The whole file, or false with errno set.
bool ReadAll(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes, mode_t* mode) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int err = errno ? errno : EISDIR;
        ::close(fd);
        errno = S_ISDIR(st.st_mode) ? EISDIR : err;
        return false;
    }
    if (mode) *mode = st.st_mode & 07777;
    bytes.clear();
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            errno = err;
            return false;
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    return true;
}

std::string Replace(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                    mode_t mode, bool keepMode) {
    std::error_code ec;
    // Through a symbolic link the file it names is replaced, not the link.
    std::filesystem::path target = std::filesystem::weakly_canonical(path, ec);
    if (ec) target = path;
    struct stat st;
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) return "it is a directory";
    if (exists && !S_ISREG(st.st_mode)) {
        // A device or a pipe cannot be renamed over: written in place.
        const int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd < 0) return Reason("cannot open it", errno);
        const int err = WriteAll(fd, bytes);
        const int closed = ::close(fd) == 0 ? 0 : errno;
        if (err || closed) return Reason("cannot write it", err ? err : closed);
        return {};
    }
    const mode_t fileMode = exists && keepMode ? (st.st_mode & 07777) : mode;
    std::filesystem::path temp = target;
    temp.replace_filename("." + target.filename().string() + ".ppdui-" +
                          std::to_string(::getpid()));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return Reason("cannot create a file in its folder", errno);
    int err = WriteAll(fd, bytes);
    if (!err && ::fchmod(fd, fileMode) != 0) err = errno;
    if (!err && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && !err) err = errno;
    if (!err && ::rename(temp.c_str(), target.c_str()) != 0) err = errno;
    if (err) {
        ::unlink(temp.c_str());
        return Reason("cannot write it", err);
    }
    return {};
}

}  // namespace

std::string ReplaceFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                        unsigned mode) {
    return Replace(path, bytes, static_cast<mode_t>(mode), true);
}

std::string InstallCopy(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::vector<std::uint8_t> bytes;
    mode_t mode = 0644;
    if (!ReadAll(from, bytes, &mode)) return Reason("cannot read it", errno);
    std::vector<std::uint8_t> present;
    mode_t presentMode = 0;
    if (ReadAll(to, present, &presentMode) && present == bytes && presentMode == mode) return {};
    return Replace(to, bytes, mode, false);
}

void WriteOutputFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    const std::string error = ReplaceFile(path, bytes);
    if (!error.empty()) throw Failure{"cannot write '" + path + "': " + error};
}

}  // namespace host
