// Loading a description: the packed file beside the PPD file when it is current,
// otherwise a fresh read of the PPD file, packed and written back.
#include "description/load_description.h"

#include <cstring>
#include <vector>

#include "description/queries.h"
#include "description/reader.h"
#include "description/file_access.h"
#include "platform/files.h"

namespace description {
namespace {

// The whole file read into memory; false when it cannot be read.
bool ReadWhole(HANDLE file, std::vector<unsigned char>& out) {
    DWORD high = 0;
    DWORD size = GetFileSize(file, &high);
    if (size == INVALID_FILE_SIZE || high != 0) return false;
    out.resize(size);
    DWORD done = 0;
    if (size && (!ReadFile(file, out.data(), size, &done, nullptr) || done != size)) return false;
    return true;
}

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

// The packed file's block when it is current for this PPD file; null otherwise.
PackedDescription* CurrentPackedBlock(const WCHAR* ppdPath, const std::u16string& packedPath) {
    if (packedPath.empty()) return nullptr;
    FileHandle ppd(OpenForReading(ppdPath));
    FileHandle packed(OpenForReading(packedPath.c_str()));
    if (!ppd.valid() || !packed.valid()) return nullptr;

    std::vector<unsigned char> text;
    if (!ReadWhole(ppd.get(), text)) return nullptr;
    Fixed version = FileVersionOfText(text.data(), text.size());
    FileView view(packed.get());
    if (!view.data() || !PackedFileIsCurrent(view.data(), view.size(), version)) return nullptr;

    PackedDescription* block = AllocateDescription(view.size());
    if (!block) return nullptr;
    std::memcpy(block, view.data(), view.size());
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
