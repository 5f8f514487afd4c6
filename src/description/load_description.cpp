// Loading a description: the packed file beside the PPD file when it is current,
// otherwise a fresh read of the PPD file, packed and written back.
#include "description/load_description.h"

#include <atomic>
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

// Whether a packed file of `size` bytes may be read for the PPD file: larger than 344
// bytes and no larger than any block the PPD file can give. The PPD file holds at
// least the bytes read from it: its size is asked for only when that is not enough.
bool Admitted(DWORD size, HANDLE ppd, std::size_t ppdBytesRead) {
    if (size <= 344) return false;
    if (size <= LargestPackedSize(ppdBytesRead)) return true;
    DWORD ppdHigh = 0;
    const DWORD ppdSize = GetFileSize(ppd, &ppdHigh);
    return ppdSize != INVALID_FILE_SIZE &&
           size <= LargestPackedSize((static_cast<unsigned long long>(ppdHigh) << 32) | ppdSize);
}

// The size of the packed file this process read or wrote last. The next read asks for that
// many bytes and one more, so that a file no larger is read whole in one call without
// asking its size first (a process reads the same printer's file again and again).
std::atomic<DWORD> lastPackedSize{0};
constexpr DWORD kLargestGuess = 1u << 20;

// The packed file read whole, straight into a new block (one copy); `size` receives its
// size. Null when it cannot be read whole or is not admitted.
PackedDescription* ReadPackedFile(HANDLE packed, HANDLE ppd, std::size_t ppdBytesRead,
                                  DWORD* size) {
    const DWORD guess = lastPackedSize.load(std::memory_order_relaxed);
    DWORD had = 0;  // bytes already read into `block`
    PackedDescription* block = nullptr;
    if (guess > 344 && guess < kLargestGuess) {
        const DWORD room = guess + 1;
        block = AllocateDescription(room, BlockContents::kFilledByCaller);
        if (!block) return nullptr;
        if (!ReadFile(packed, block, room, &had, nullptr)) {
            FreeDescription(block);
            return nullptr;
        }
        if (had < room) {
            // The whole file: a short read of a file ends only at its end.
            *size = had;
            if (!Admitted(had, ppd, ppdBytesRead)) {
                FreeDescription(block);
                return nullptr;
            }
            if (had < room / 2) {
                // Much smaller than the guess: moved to a block of its own size.
                PackedDescription* exact = AllocateDescription(had, BlockContents::kFilledByCaller);
                if (exact) std::memcpy(exact, block, had);
                FreeDescription(block);
                block = exact;
            }
            if (block) lastPackedSize.store(had, std::memory_order_relaxed);
            return block;
        }
    }
    // Larger than the guess, or no guess: the file's size first.
    DWORD high = 0;
    *size = GetFileSize(packed, &high);
    if (*size == INVALID_FILE_SIZE || high != 0 || *size < had ||
        !Admitted(*size, ppd, ppdBytesRead)) {
        FreeDescription(block);
        return nullptr;
    }
    PackedDescription* whole = AllocateDescription(*size, BlockContents::kFilledByCaller);
    if (whole && had) std::memcpy(whole, block, had);
    FreeDescription(block);
    if (!whole) return nullptr;
    // Every byte is read from the file (a short read frees the block).
    DWORD done = 0;
    if (!ReadFile(packed, reinterpret_cast<unsigned char*>(whole) + had, *size - had, &done,
                  nullptr) ||
        done != *size - had) {
        FreeDescription(whole);
        return nullptr;
    }
    lastPackedSize.store(*size, std::memory_order_relaxed);
    return whole;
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

    DWORD size = 0;
    PackedDescription* block = ReadPackedFile(packed.get(), ppd.get(), ppdBytesRead, &size);
    if (!block) return nullptr;
    if (!PackedFileIsCurrent(reinterpret_cast<const unsigned char*>(block), size, *version) ||
        block->formatVersion != kFormatVersion || !RelocateDescription(block) ||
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
    // Failures are ignored; a file written whole is the next one this process reads.
    if (WriteFile(out.get(), block, block->blockSize, &written, nullptr) &&
        written == block->blockSize)
        lastPackedSize.store(written, std::memory_order_relaxed);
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
