// The PPD reader: turns a PPD file into a PrinterDescription in reading state
// (not yet finalized).
#pragma once

#include <cstddef>

#include "description/model.h"
#include "platform/types.h"

namespace description {

// Reads the PPD file at the platform path; null when the file cannot be opened or
// mapped, or the read fails.
PrinterDescription* ReadPpdFile(const WCHAR* ppdPath);
// Reads a PPD file's bytes; `ppdPath` is recorded as the description's path.
PrinterDescription* ReadPpdBytes(const unsigned char* data, std::size_t size, const WCHAR* ppdPath);

// The outcome of a read, for diagnostics: the result code that ended it and the
// 1-based line where the failing statement started (0 when the read succeeded).
struct ReadOutcome {
    int result = 0;
    std::size_t line = 0;
};
PrinterDescription* ReadPpdBytes(const unsigned char* data, std::size_t size, const WCHAR* ppdPath,
                                 ReadOutcome* outcome);

}  // namespace description
