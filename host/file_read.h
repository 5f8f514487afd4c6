// Reading a regular file whole, for the host's input files and installs.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace host {

enum class ReadFault { None, Directory, NotRegular, TooLarge, System };

struct ReadResult {
    ReadFault fault = ReadFault::None;
    int error = 0;  // errno for ReadFault::System
};

// Reads the regular file at `path` into `bytes` (at most `limit` bytes; a larger file
// is TooLarge). `mode`, when given, receives its permission bits.
ReadResult ReadRegularFile(const std::string& path, std::vector<std::uint8_t>& bytes,
                           std::size_t limit = std::numeric_limits<std::size_t>::max(),
                           mode_t* mode = nullptr);

}  // namespace host
