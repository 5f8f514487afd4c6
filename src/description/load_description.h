// Loading a printer description: from the packed "BPD" file beside the PPD file
// while it is current, otherwise by reading the PPD file and rewriting the packed
// file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "description/packed_description.h"
#include "platform/types.h"

namespace description {

enum class LoadSource { kPackedFile, kRebuilt };

// The relocated description of the PPD file at the platform path, or null when the
// PPD file cannot be read. The caller releases it with FreeDescription. `source`
// (optional) tells whether the packed file was used.
PackedDescription* LoadDescription(const WCHAR* ppdPath, LoadSource* source = nullptr);

// The packed-file path: everything after the last period of the file name replaced
// by "BPD", or ".BPD" appended when the file name has no period. Empty when the result would be
// longer than 259 characters.
std::u16string PackedFilePath(const WCHAR* ppdPath);

// The number in quotes after the first "FileVersion" of the PPD text (as a Fixed
// number); 0 when there is none.
Fixed FileVersionOfText(const unsigned char* text, std::size_t size);

// FileVersionOfText of an open PPD file, read from its current position only as far
// as the first "FileVersion" and the two double quotes after it (or to the end);
// `bytesRead` (optional) receives how many bytes were read. Nothing when the file
// cannot be read.
std::optional<Fixed> FileVersionOfFile(HANDLE file, std::size_t* bytesRead = nullptr);

// Whether a packed file's bytes may be used for a PPD file of that version: larger
// than 344 bytes, its size equal to its blockSize, and the same non-zero version.
bool PackedFileIsCurrent(const unsigned char* bytes, std::size_t size, Fixed version);

}  // namespace description
