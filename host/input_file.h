// Files the host reads on a user's word: the whole file, or one clear line saying why not.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

// The bytes of the regular file `path`; `what` names it in the message ("the
// settings file"). Throws Failure when the name is empty, the file is missing, a
// directory or anything else than a regular file, cannot be read, or is larger than
// `limit` bytes.
std::vector<std::uint8_t> ReadInputFile(const std::string& path, const std::string& what,
                                        std::size_t limit = std::size_t{1} << 30);

// Throws as ReadInputFile does unless `path` names a regular file.
void RequireRegularFile(const std::string& path, const std::string& what);

}  // namespace host
