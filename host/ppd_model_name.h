// Reads a PPD file's model name (*ModelName, else *NickName) with a small reader
// that checks every length; the host names a printer's driver after it.
#pragma once

#include <optional>
#include <string>

namespace host {

// The model name as UTF-8, or nothing with `error` set to a one-line reason.
std::optional<std::string> ReadPpdModelName(const std::string& path, std::string& error);

}  // namespace host
