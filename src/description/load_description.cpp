// Loading a description: the packed file beside the PPD file when it is current,
// otherwise a fresh read of the PPD file, packed and written back.
#include "description/load_description.h"

#include <cstring>
#include <string>

#include "description/file_access.h"
#include "description/queries.h"
#include "description/reader.h"
#include "platform/files.h"

namespace description {
namespace {

WCHAR FoldAscii(WCHAR c) {
    return (c >= u'a' && c <= u'z') ? static_cast<WCHAR>(c - u'a' + u'A') : c;
}

bool SameFileName(const WCHAR* a, const WCHAR* b) {
    a = FileNamePart(a);
    b = FileNamePart(b);
    for (; *a && *b; ++a, ++b)
        if (FoldAscii(*a) != FoldAscii(*b)) return false;
    return *a == *b;
}

// The largest packed block a PPD file of `ppdBytes` can give: the header, the path and
// the tables' heads, and for every byte of the file at most 16 bytes of records and
// strings (the shortest statement that makes an option, a dozen bytes, becomes one
// record of at most 84 bytes with its strings). A packed file beyond it was not made
// from this PPD file and is rebuilt rather than read.
unsigned long long LargestPackedSize(unsigned long long ppdBytes) {
    constexpr unsigned long long kFixedRoom = 64u << 10;
    constexpr unsigned long long kPerPpdByte = 16;
    return kFixedRoom + kPerPpdByte * ppdBytes;
}

// The packed file's block when it is current for this PPD file; null otherwise.
PackedDescription* CurrentPackedBlock(const WCHAR* ppdPath, const std::u16string& packedPath) {
    if (packedPath.empty()) return nullptr;
    FileHandle ppd(OpenForReading(ppdPath));
    FileHandle packed(OpenForReading(packedPath.c_str()));
    if (!ppd.valid() || !packed.valid()) return nullptr;

    std::size_t ppdBytesRead = 0;
    std::optional<Fixed> version = FileVersionOfFile(ppd.get(), &ppdBytesRead);
    if (!version || *version == 0) return nullptr;

    // The packed file is read straight into the block: one copy.
    DWORD high = 0;
    DWORD size = GetFileSize(packed.get(), &high);
    if (size == INVALID_FILE_SIZE || high != 0 || size <= 344) return nullptr;
    // The PPD file holds at least the bytes read from it: its size is asked for only
    // when that is not enough to admit the packed file.
    if (size > LargestPackedSize(ppdBytesRead)) {
        DWORD ppdHigh = 0;
        const DWORD ppdSize = GetFileSize(ppd.get(), &ppdHigh);
        if (ppdSize == INVALID_FILE_SIZE ||
            size > LargestPackedSize((static_cast<unsigned long long>(ppdHigh) << 32) | ppdSize))
            return nullptr;
    }
    // Every byte is read from the file (a short read frees the block).
    PackedDescription* block = AllocateDescription(size, BlockContents::kFilledByCaller);
    if (!block) return nullptr;
    DWORD done = 0;
    if (!ReadFile(packed.get(), block, size, &done, nullptr) || done != size ||
        !PackedFileIsCurrent(reinterpret_cast<const unsigned char*>(block), size, *version)) {
        FreeDescription(block);
        return nullptr;
    }
    if (block->formatVersion != kFormatVersion || !RelocateDescription(block) ||
        !SameFileName(PpdPath(block), ppdPath)) {
        FreeDescription(block);
        return nullptr;
    }
    return block;
}

void WritePackedFile(const std::u16string& packedPath, const PackedDescription* block) {
    if (packedPath.empty()) return;
    FileHandle out(CreateFileW(packedPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!out.valid()) return;
    DWORD written = 0;
    WriteFile(out.get(), block, block->blockSize, &written, nullptr);  // failures are ignored
}

}  // namespace

PackedDescription* LoadDescription(const WCHAR* ppdPath, LoadSource* source) {
    if (source) *source = LoadSource::kRebuilt;
    if (!ppdPath) return nullptr;
    std::u16string packedPath = PackedFilePath(ppdPath);
    if (PackedDescription* block = CurrentPackedBlock(ppdPath, packedPath)) {
        if (source) *source = LoadSource::kPackedFile;
        return block;
    }
    PrinterDescription* read = ReadPpdFile(ppdPath);
    if (!read) return nullptr;
    PackedDescription* block = PackDescription(read);
    if (!block) return nullptr;
    WritePackedFile(packedPath, block);
    if (!RelocateDescription(block)) {
        FreeDescription(block);
        return nullptr;
    }
    return block;
}

}  // namespace description
