// Files the host writes or installs: written beside their place and renamed over
// it, so that readers, and processes that have the old file loaded or running, see
// the old file or the new one, never a part, and a failed write leaves the old file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace host {

// Writes `bytes` as `path` (permissions `mode` for a new file, else the old file's).
// Every write, the flush and the close are checked. A path that names a device or
// another non-regular file is written in place. Returns an empty string, or why it failed.
std::string ReplaceFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                        unsigned mode = 0644);

// Installs a copy of the file `from` as `to` the same way, with `from`'s permissions;
// nothing is written when `to` already holds the same bytes. Returns an empty string,
// or why it failed.
std::string InstallCopy(const std::filesystem::path& from, const std::filesystem::path& to);

// ReplaceFile for the host's output files: throws Failure naming the file.
void WriteOutputFile(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace host
