// The blocks of a bitmap watermark in the working state, and the temporary copy of
// its file that the printing side reads.
#include <cstring>

#include "basics/heap_text.h"
#include "config/profile_text.h"
#include "stores/bitmap_file.h"
#include "stores/watermark_files.h"
#include "stores/watermark_store.h"

using namespace basics;
using namespace settings;
using namespace config;

namespace stores {

namespace {

template <class T>
void FreeBlock(HANDLE heap, T*& block) {
    if (block) {
        HeapFree(heap, 0, block);
        block = nullptr;
    }
}

bool FileExists(const WCHAR* path) {
    return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

void PrepareWatermarkBitmap(const WatermarkTarget& target) {
    if (!(target.settings.priv.ticket.watermark.flags & kWatermarkOn)) {
        return;
    }
    // Only the files matter here: the bitmap itself is not read.
    const auto loaded = LoadCurrentWatermark(target, false);
    WatermarkUiState& state = target.state;
    if (loaded && state.bitmapStyle == 1 && state.bitmapPath && state.bitmapPath[0]) {
        // Loading kept only a "TmpFile" of the driver's own; a copy that failed
        // leaves nothing behind and nothing recorded.
        if (state.tempPath && state.tempPath[0]) {
            if (!FileExists(state.tempPath)) {
                CopyBitmapFile(state.bitmapPath, state.tempPath);
            }
        } else {
            const std::u16string temp = NewWatermarkTempFile();
            if (!temp.empty()) {
                if (CopyBitmapFile(state.bitmapPath, temp)) {
                    WriteProfileText(WatermarkFilePath(), loaded->title, u"TmpFile", temp);
                } else {
                    DeleteFileW(temp.c_str());
                }
            }
        }
    }
    ReleaseWatermarkBlocks(target);
}

void ReleaseWatermarkBlocks(const WatermarkTarget& target) {
    WatermarkUiState& state = target.state;
    FreeBlock(target.heap, state.bitmap);
    FreeBlock(target.heap, state.bitmapPath);
    FreeBlock(target.heap, state.tempPath);
    state.bitmapSize = 0;
}

void SetWatermarkBitmapPath(const WatermarkTarget& target, std::u16string_view path) {
    FreeBlock(target.heap, target.state.bitmapPath);
    const std::u16string copy(path.substr(0, MAX_PATH));
    target.state.bitmapPath = CopyWideToHeap(copy.c_str(), target.heap);
}

bool ReadWatermarkBitmap(const std::u16string& path, const WatermarkTarget& target) {
    WatermarkUiState& state = target.state;
    if (path.empty() || !FileExists(path.c_str())) {
        return false;
    }
    FreeBlock(target.heap, state.bitmap);
    state.bitmapSize = 0;
    state.colorCount = 0;
    const std::optional<LoadedBitmap> loaded = ReadBitmapFile(path);
    if (!loaded) {
        return false;
    }
    auto* block = static_cast<BYTE*>(HeapAlloc(target.heap, 0, loaded->block.size()));
    if (!block) {
        return false;
    }
    std::memcpy(block, loaded->block.data(), loaded->block.size());
    state.bitmap = block;
    state.bitmapSize = static_cast<DWORD>(loaded->block.size());
    state.colorCount = loaded->colorCount;
    return true;
}

}  // namespace stores
