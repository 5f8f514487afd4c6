/*
 * Loads a whole file into memory in one read, closes the handle before acting on the outcome, and
 * leaves the format checks to DecodeBitmapFile.
 */
#include <vector>

#include "stores/bitmap_file.h"
#include "basics/platform_records.h"

using namespace basics;

namespace stores {

std::optional<LoadedBitmap> ReadBitmapFile(const std::u16string& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    std::vector<BYTE> bytes;
    const DWORD size = GetFileSize(file, nullptr);
    bool ok = size != INVALID_FILE_SIZE;
    if (ok) {
        bytes.resize(size);
        DWORD read = 0;
        // An empty file skips the read and reaches the decoder as an empty span; a short read
        // counts as a failure.
        ok = size == 0 || (ReadFile(file, bytes.data(), size, &read, nullptr) && read == size);
    }
    CloseHandle(file);
    if (!ok) {
        return std::nullopt;
    }
    return DecodeBitmapFile(bytes);
}

}  // namespace stores
