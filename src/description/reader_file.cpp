// Reading a PPD file: opened with read sharing and mapped read-only as a whole.
#include "description/file_access.h"
#include "description/reader.h"

namespace description {

PrinterDescription* ReadPpdFile(const WCHAR* ppdPath) {
    FileHandle file(OpenForReading(ppdPath));
    if (!file.valid()) return nullptr;
    FileView view(file.get());
    if (!view.data()) return nullptr;
    return ReadPpdBytes(view.data(), view.size(), ppdPath);
}

}  // namespace description
