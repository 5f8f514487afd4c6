#include "file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "command.h"
#include "file_read.h"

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
    const ReadResult read = ReadRegularFile(from.string(), bytes, SIZE_MAX, &mode);
    switch (read.fault) {
        case ReadFault::None:
            break;
        case ReadFault::Directory:
            return Reason("cannot read it", EISDIR);
        case ReadFault::System:
            return Reason("cannot read it", read.error);
        default:
            return "cannot read it: it is not a regular file";
    }
    std::vector<std::uint8_t> present;
    mode_t presentMode = 0;
    if (ReadRegularFile(to.string(), present, SIZE_MAX, &presentMode).fault == ReadFault::None &&
        present == bytes && presentMode == mode)
        return {};
    return Replace(to, bytes, mode, false);
}

void WriteOutputFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    const std::string error = ReplaceFile(path, bytes);
    if (!error.empty()) throw Failure{"cannot write '" + path + "': " + error};
}

}  // namespace host
