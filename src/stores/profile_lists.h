// Numbered profile lists: keys "<prefix>0", "<prefix>1", … without gaps, ended by
// the first missing key.
#pragma once

#include <string>
#include <vector>

#include "basics/platform_records.h"

namespace stores {

// At most this many entries are read or written.
constexpr int kMaxListEntries = 1000;

// The values of the list, each read with room for `chars` characters.
std::vector<std::u16string> ReadNumberedList(const std::u16string& file,
                                             const std::u16string& section,
                                             const std::u16string& prefix, DWORD chars);

// Removes every key "<prefix><digits>" of the section, gaps and all.
void DeleteNumberedList(const std::u16string& file, const std::u16string& section,
                        const std::u16string& prefix);

// Replaces the list by `values`, numbered from 0.
void WriteNumberedList(const std::u16string& file, const std::u16string& section,
                       const std::u16string& prefix, const std::vector<std::u16string>& values);

}  // namespace stores
