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

// Tables of a description that the packed form cannot hold whole: a file that
// exceeds one is refused rather than packed into a description that differs from it.
enum class ReadLimit {
    kNone,
    kConstraints,          // more UI constraints than the table's 16-bit count holds
    kOrderDependencies,    // more order dependencies than the table's 16-bit count holds
    kInstallableFeatures,  // more installable features than a conflict code can name
};
constexpr std::size_t kMaxTableEntries = 0xFFFF;
constexpr std::size_t kMaxInstallableFeatures = 256;

// The outcome of a read, for diagnostics: the result code that ended it and the
// 1-based line where the failing statement started (0 when the read succeeded or
// ran out of memory); for a file refused for its size, which table and how many
// entries the file holds.
struct ReadOutcome {
    int result = 0;
    std::size_t line = 0;
    ReadLimit limit = ReadLimit::kNone;
    std::size_t count = 0;
};
PrinterDescription* ReadPpdBytes(const unsigned char* data, std::size_t size, const WCHAR* ppdPath,
                                 ReadOutcome* outcome);

}  // namespace description
