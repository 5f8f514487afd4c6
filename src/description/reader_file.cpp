// Reading a PPD file: opened with read sharing and read whole into memory.
#include "description/file_access.h"
#include "description/reader.h"
#include "description/whole_file.h"

namespace description {

PrinterDescription* ReadPpdFile(const WCHAR* ppdPath) {
    FileHandle file(OpenForReading(ppdPath));
    if (!file.valid()) return nullptr;
    WholeFile bytes(file.get());
    if (!bytes.data()) return nullptr;
    return ReadPpdBytes(bytes.data(), bytes.size(), ppdPath);
}

}  // namespace description
