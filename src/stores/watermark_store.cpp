#include "stores/watermark_store.h"

#include <cstring>
#include <vector>

#include "config/profile_text.h"
#include "config/spooler_info.h"
#include "basics/heap_text.h"
#include "basics/resource_texts.h"
#include "stores/bitmap_file.h"
#include "platform/text.h"
#include "settings/settings_text.h"
#include "resource_ids.h"

using namespace basics;
using namespace settings;
using namespace config;

namespace stores {

namespace {

const std::u16string kIndexSection = u":kvwatermark:";
constexpr char16_t kGothic[] = u"\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF";

void FreeBlock(HANDLE heap, void*& block) {
    if (block) {
        HeapFree(heap, 0, block);
        block = nullptr;
    }
}

// Every key name of a section (NUL-separated list) in order.
std::vector<std::u16string> WatermarkNames(const std::u16string& file) {
    std::vector<std::u16string> names;
    for (int i = 0; i < 100000; ++i) {
        std::u16string name = ProfileText(file, kIndexSection, DecimalText(i));
        if (name.empty()) {
            break;
        }
        names.push_back(std::move(name));
    }
    return names;
}

bool HasSection(const std::u16string& file, const std::u16string& section) {
    WCHAR buffer[4] = {};
    return GetPrivateProfileSectionW(section.c_str(), buffer, 4, file.c_str()) > 0;
}

int ClampedOr(int value, int low, int high, int fallback) {
    return (value < low || value > high) ? fallback : value;
}

std::u16string FaceFallback(const WatermarkTarget& target) {
    std::u16string face = LoadResourceText(ids::IDS_STAMP_FACE);
    if (!face.empty()) {
        return face;
    }
    if (target.settings.priv.languageCode == 11) {
        return kGothic;
    }
    return u"Arial";
}

void ReadWatermarkSection(const WatermarkTarget& target, const std::u16string& title) {
    const std::u16string file = WatermarkFilePath();
    WatermarkSettings& w = target.settings.priv.ticket.watermark;
    const std::u16string text = ProfileText(file, title, u"Strings");
    char ansi[32] = {};
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), ansi, 31, nullptr,
                        nullptr);
    std::memset(w.text, 0, sizeof w.text);
    std::memcpy(w.text, ansi, 31);
    std::u16string face = ProfileText(file, title, u"Font");
    if (face.empty()) {
        face = FaceFallback(target);
    }
    SetWideField(w.font.lfFaceName, face);
    w.font.lfHeight = ClampedOr(ProfileInt(file, title, u"Size", 24), 1, 400, 72);
    const int style = ClampedOr(ProfileInt(file, title, u"Style", 0), 0, 3, 0);
    w.font.lfItalic = static_cast<BYTE>(style & 1);
    w.font.lfWeight = (style & 2) ? 700 : 400;
    w.darkness = static_cast<DWORD>(ClampedOr(ProfileInt(file, title, u"Color", 0), 0, 100, 0));
    w.font.lfEscapement = ProfileInt(file, title, u"Angle", 0) * 10;
    target.state.autoCenter = static_cast<DWORD>(ProfileInt(file, title, u"AutoCenter", 0));
    w.offsetX = ClampedOr(ProfileInt(file, title, u"x", 0), -100, 100, 0);
    w.offsetY = ClampedOr(ProfileInt(file, title, u"y", 0), -100, 100, 0);
    w.scale = static_cast<WORD>(ClampedOr(ProfileInt(file, title, u"Scale", 100), 25, 999, 100));
    const std::u16string bitmap = ProfileText(file, title, u"File", {}, MAX_PATH);
    if (bitmap.empty()) {
        target.state.bitmapStyle = 0;
        ReleaseWatermarkBlocks(target);
        return;
    }
    target.state.bitmapStyle = 1;
    const std::u16string temp = ProfileText(file, title, u"TmpFile", {}, MAX_PATH);
    ReleaseWatermarkBlocks(target);
    target.state.bitmapPath = CopyWideToHeap(bitmap.c_str(), target.heap);
    target.state.tempPath = CopyWideToHeap(temp.c_str(), target.heap);
    LoadWatermarkBitmap(bitmap, target);
}

// The title of the current watermark through "Current" and the index section.
std::u16string CurrentTitle(const WatermarkTarget& target) {
    const std::u16string file = WatermarkFilePath();
    const std::u16string current = ProfileText(file, PrinterSectionName(target), u"Current", u"0");
    return ProfileText(file, kIndexSection, current.empty() ? u"0" : current);
}

std::u16string NewTemporaryFile() {
    WCHAR folder[MAX_PATH + 1] = {};
    if (GetTempPathW(MAX_PATH, folder) == 0) {
        return {};
    }
    WCHAR name[MAX_PATH + 1] = {};
    if (GetTempFileNameW(folder, u"kv", 0, name) == 0) {
        return {};
    }
    return std::u16string(name);
}

}  // namespace

std::u16string WatermarkFilePath() {
    return u"KVWMARK.INI";
}

std::u16string SharedWatermarkFilePath() {
    return DriverSubfolderFile(u"KVWMARK.INI");
}

std::u16string PrinterSectionName(const WatermarkTarget& target) {
    if (target.printerName && target.printerName[0]) {
        return std::u16string(target.printerName);
    }
    if (auto info = GetPrinterInfo2(target.printer); info && info->pPrinterName) {
        return std::u16string(info->pPrinterName);
    }
    return std::u16string(WideField(target.settings.dm.dmDeviceName));
}

void SetNewWatermarkDefaults(WatermarkSettings& w) {
    std::memset(w.text, 0, sizeof w.text);
    std::memset(&w.font, 0, sizeof w.font);
    SetWideField(w.font.lfFaceName, u"Arial");
    w.font.lfCharSet = 1;
    w.font.lfHeight = 72;
    w.font.lfWeight = 400;
    w.font.lfItalic = 0;
    w.font.lfEscapement = 0;
    w.darkness = 20;
    w.offsetX = 0;
    w.offsetY = 0;
    w.scale = 100;
    w.rasterOp = kWatermarkBackground;
}

bool LoadCurrentWatermark(const WatermarkTarget& target) {
    WatermarkSettings& w = target.settings.priv.ticket.watermark;
    std::memset(w.text, 0, sizeof w.text);
    w.font.lfCharSet = 1;
    const std::u16string file = WatermarkFilePath();
    const std::u16string section = PrinterSectionName(target);
    std::u16string current = ProfileText(file, section, u"Current");
    if (current.empty()) {
        WriteProfileText(file, section, u"Current", u"0");
        current.assign(1, u'0');
    }
    std::u16string title = ProfileText(file, kIndexSection, current);
    if (title.empty()) {
        if (current == u"0") {
            return false;
        }
        WriteProfileText(file, section, u"Current", u"0");
        title = ProfileText(file, kIndexSection, u"0");
        if (title.empty()) {
            return false;
        }
    }
    ReadWatermarkSection(target, title);
    return true;
}

void MergeSharedWatermarks(const std::u16string& userFilePath) {
    const std::u16string shared = SharedWatermarkFilePath();
    if (GetFileAttributesW(shared.c_str()) == INVALID_FILE_ATTRIBUTES) {
        return;
    }
    int n = static_cast<int>(WatermarkNames(userFilePath).size());
    for (const std::u16string& name : WatermarkNames(shared)) {
        if (!HasSection(userFilePath, name)) {
            WriteProfileText(userFilePath, kIndexSection, DecimalText(n), name);
            ++n;
        }
        CopyProfileSection(shared, userFilePath, name);
    }
}

void PrepareWatermarkBitmap(const WatermarkTarget& target) {
    if (!(target.settings.priv.ticket.watermark.flags & kWatermarkOn)) {
        return;
    }
    LoadCurrentWatermark(target);
    WatermarkUiState& state = target.state;
    if (state.bitmapStyle == 1 && state.bitmapPath) {
        if (state.tempPath && state.tempPath[0]) {
            if (GetFileAttributesW(state.tempPath) == INVALID_FILE_ATTRIBUTES) {
                CopyFileW(state.bitmapPath, state.tempPath, FALSE);
            }
        } else {
            const std::u16string temp = NewTemporaryFile();
            if (!temp.empty()) {
                CopyFileW(state.bitmapPath, temp.c_str(), FALSE);
                const std::u16string title = CurrentTitle(target);
                if (!title.empty()) {
                    WriteProfileText(WatermarkFilePath(), title, u"TmpFile", temp);
                }
            }
        }
    }
    ReleaseWatermarkBlocks(target);
}

void ReleaseWatermarkBlocks(const WatermarkTarget& target) {
    WatermarkUiState& state = target.state;
    void* bitmap = state.bitmap;
    void* path = state.bitmapPath;
    void* temp = state.tempPath;
    FreeBlock(target.heap, bitmap);
    FreeBlock(target.heap, path);
    FreeBlock(target.heap, temp);
    state.bitmap = nullptr;
    state.bitmapSize = 0;
    state.bitmapPath = nullptr;
    state.tempPath = nullptr;
}

bool LoadWatermarkBitmap(const std::u16string& path, const WatermarkTarget& target) {
    WatermarkUiState& state = target.state;
    const bool exists = GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    std::optional<LoadedBitmap> loaded;
    if (exists) {
        if (state.bitmap) {
            HeapFree(target.heap, 0, state.bitmap);
            state.bitmap = nullptr;
            state.bitmapSize = 0;
        }
        loaded = ReadBitmapFile(path);
        if (loaded) {
            auto* block = static_cast<BYTE*>(HeapAlloc(target.heap, 0, loaded->block.size()));
            if (block) {
                std::memcpy(block, loaded->block.data(), loaded->block.size());
                state.bitmap = block;
                state.bitmapSize = static_cast<DWORD>(loaded->block.size());
                state.colorCount = loaded->colorCount;
            } else {
                loaded.reset();
            }
        }
    }
    if (!loaded) {
        const std::u16string text = LoadResourceText(ids::IDS_BITMAP_LOAD_MESSAGE);
        const std::u16string caption = LoadResourceText(ids::IDS_BITMAP_LOAD_CAPTION);
        MessageBoxW(nullptr, text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

}  // namespace stores
