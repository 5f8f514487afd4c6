#include <vector>

#include "basics/platform_records.h"
#include "stores/bitmap_file.h"

using namespace basics;

namespace stores {

std::optional<std::vector<BYTE>> ReadBitmapFileBytes(const std::u16string& path) {
    // The platform opens only plain files and folders, without waiting on a FIFO.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    std::vector<BYTE> bytes;
    DWORD high = 0;
    const DWORD size = GetFileSize(file, &high);
    bool ok = size != INVALID_FILE_SIZE && high == 0 && size <= kMaxBitmapFileBytes;
    if (ok) {
        // One byte more than the size: a file that grew since is refused, not cut.
        bytes.resize(std::size_t{size} + 1);
        DWORD read = 0;
        ok = ReadFile(file, bytes.data(), size + 1, &read, nullptr) && read == size;
        bytes.resize(size);
    }
    CloseHandle(file);
    if (!ok) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<LoadedBitmap> ReadBitmapFile(const std::u16string& path) {
    const std::optional<std::vector<BYTE>> bytes = ReadBitmapFileBytes(path);
    if (!bytes) {
        return std::nullopt;
    }
    return DecodeBitmapFile(*bytes);
}

}  // namespace stores
