// Settings records kept in files: read (and checked with the platform's validity
// rule before anything else looks at them), written, and shown field by field.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "settings/driver_devmode.h"

namespace host {

// The bytes of a settings file. Throws Failure with one clear line when the file
// cannot be read or its record fails IsValidDevmodeW.
std::vector<std::uint8_t> ReadSettingsFile(const std::string& path);

// Writes the record's dmSize + dmDriverExtra bytes; throws Failure when it cannot.
void WriteSettingsFile(const std::string& path, const DEVMODEW& record);

// Every named field of a record of `size` bytes: the public part up to dmSize, the
// private part (and its job ticket) as far as the record holds them when the record
// is one of this driver's.
nlohmann::ordered_json SettingsRecordJson(const DEVMODEW& record, std::size_t size);

}  // namespace host
