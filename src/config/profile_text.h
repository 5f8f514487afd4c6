// Profile-file values as strings, with the lengths the module reads them with.
#pragma once

#include <string>

#include "basics/platform_records.h"

namespace config {

// The value of a key (default when missing), read with room for count characters.
std::u16string ProfileText(const std::u16string& file, const std::u16string& section,
                           const std::u16string& key, const std::u16string& defaultText = {},
                           DWORD count = 512);
int ProfileInt(const std::u16string& file, const std::u16string& section, const std::u16string& key,
               int defaultValue);
bool WriteProfileText(const std::u16string& file, const std::u16string& section,
                      const std::u16string& key, const std::u16string& text);
bool WriteProfileInt(const std::u16string& file, const std::u16string& section,
                     const std::u16string& key, int value);
bool DeleteProfileKey(const std::u16string& file, const std::u16string& section,
                      const std::u16string& key);
// Copies a whole section from one file into another.
void CopyProfileSection(const std::u16string& from, const std::u16string& to,
                        const std::u16string& section);

// The printer-driver folder of the local machine, and a file in its subfolder "3".
std::u16string DriverDirectory();
std::u16string DriverSubfolderFile(std::u16string_view name);

// Decimal text of a number.
std::u16string DecimalText(long value);

}  // namespace config
