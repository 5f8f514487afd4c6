#include "input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "command.h"
#include "file_read.h"

namespace host {

std::vector<std::uint8_t> ReadInputFile(const std::string& path, const std::string& what,
                                        std::size_t limit) {
    if (path.empty()) throw UsageError{what + ": the file name is empty"};
    const std::string subject = what + " '" + path + "'";
    std::vector<std::uint8_t> bytes;
    const ReadResult read = ReadRegularFile(path, bytes, limit);
    switch (read.fault) {
        case ReadFault::None:
            return bytes;
        case ReadFault::Directory:
            throw Failure{"cannot read " + subject + ": it is a directory"};
        case ReadFault::NotRegular:
            throw Failure{"cannot read " + subject + ": it is not a regular file"};
        case ReadFault::TooLarge:
            throw Failure{"cannot read " + subject + ": larger than " + std::to_string(limit) +
                          " bytes"};
        case ReadFault::System:
            break;
    }
    throw Failure{"cannot read " + subject + ": " + std::strerror(read.error)};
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
