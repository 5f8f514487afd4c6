// Saving and deleting watermark definitions, and the custom-page entries of the
// printer's section.
#include <algorithm>
#include <optional>
#include <vector>

#include "basics/heap_text.h"
#include "config/profile_text.h"
#include "platform/text.h"
#include "settings/settings_text.h"
#include "stores/watermark_files.h"
#include "stores/watermark_store.h"

using namespace basics;
using namespace settings;
using namespace config;

namespace stores {

namespace {

constexpr DWORD kKeyListChars = 2048;
constexpr char16_t kOtherKey[] = u"Other";

void DeleteSection(const std::u16string& file, const std::u16string& section) {
    WritePrivateProfileStringW(section.c_str(), nullptr, nullptr, file.c_str());
}

void WriteIndex(const std::u16string& file, const std::vector<std::u16string>& titles) {
    DeleteSection(file, kWatermarkIndex);
    for (std::size_t i = 0; i < titles.size(); ++i) {
        WriteProfileText(file, kWatermarkIndex, DecimalText(static_cast<long>(i)), titles[i]);
    }
}

// With the printer's defaults being edited, the saved watermark joins the shared file.
void ShareWatermark(const std::u16string& user, const std::u16string& title) {
    const std::u16string shared = SharedWatermarkFilePath();
    if (!HasProfileSection(shared, title)) {
        const std::size_t free = WatermarkTitles(shared).size();
        WriteProfileText(shared, kWatermarkIndex, DecimalText(static_cast<long>(free)), title);
    }
    CopyProfileSection(user, shared, title);
}

// A custom-page key: its page, or nothing for keys that are not one.
std::optional<int> PageOfKey(std::u16string_view key) {
    if (ppdui::EqualsNoCase(key, kOtherKey)) {
        return kOtherPages;
    }
    if (key.empty() || key.size() > 2) {
        return std::nullopt;
    }
    int page = 0;
    for (char16_t c : key) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        page = page * 10 + (c - u'0');
    }
    if (page < 1) {
        return std::nullopt;
    }
    return page;
}

std::u16string KeyOfPage(int page) {
    return page == kOtherPages ? std::u16string(kOtherKey) : DecimalText(page);
}

}  // namespace

void SaveWatermark(const WatermarkTarget& target, const WatermarkSave& save) {
    const std::u16string file = WatermarkFilePath();
    const std::u16string& title = save.title;
    SetCurrentWatermark(target, save.position);
    if (save.count == save.position + 1) {
        WriteProfileText(file, kWatermarkIndex, DecimalText(save.position), title);
    }
    WatermarkSettings& w = target.settings.priv.ticket.watermark;
    WriteProfileText(file, title, u"Strings", save.bitmap ? std::u16string() : save.text);
    WriteProfileText(file, title, u"Font", save.face);
    WriteProfileInt(file, title, u"Size", w.font.lfHeight);
    WriteProfileInt(file, title, u"Style", save.style);
    WriteProfileInt(file, title, u"Color", static_cast<int>(w.darkness));
    WriteProfileInt(file, title, u"Angle", w.font.lfEscapement / 10);
    WriteProfileInt(file, title, u"AutoCenter", static_cast<int>(target.state.autoCenter));
    WriteProfileInt(file, title, u"x", w.offsetX);
    WriteProfileInt(file, title, u"y", w.offsetY);
    WriteProfileInt(file, title, u"Scale", w.scale);
    if (save.bitmap) {
        WriteProfileText(file, title, u"File", save.file);
        SetWatermarkText(w, {});
        WatermarkUiState& state = target.state;
        const std::u16string temp =
            RefreshTempCopy(save.file, state.tempPath ? std::u16string(state.tempPath) : u"");
        if (!state.tempPath || temp != state.tempPath) {
            if (state.tempPath) {
                HeapFree(target.heap, 0, state.tempPath);
            }
            state.tempPath = CopyWideToHeap(temp.c_str(), target.heap);
        }
        WriteProfileText(file, title, u"TmpFile", temp);
    } else {
        SetWatermarkText(w, std::u16string_view(save.text).substr(0, 31));
        ReleaseWatermarkBlocks(target);
        WriteProfileText(file, title, u"File", {});
    }
    if (target.userDefault) {
        ShareWatermark(file, title);
    }
}

void RemoveWatermark(const WatermarkTarget& target, int position) {
    const std::u16string file = WatermarkFilePath();
    const std::u16string title = ProfileText(file, kWatermarkIndex, DecimalText(position));
    if (!title.empty()) {
        // Only a copy the driver made in its temporary folder is deleted.
        const std::u16string temp = ProfileText(file, title, u"TmpFile", {}, MAX_PATH);
        if (IsWatermarkTempFile(temp)) {
            DeleteFileW(temp.c_str());
        }
    }
    DeleteSection(file, kWatermarkIndex);
    if (!title.empty()) {
        DeleteSection(file, title);
    }
    if (target.userDefault && !title.empty()) {
        const std::u16string shared = SharedWatermarkFilePath();
        std::vector<std::u16string> titles = WatermarkTitles(shared);
        std::erase_if(titles, [&](const std::u16string& t) { return t == title; });
        WriteIndex(shared, titles);
        DeleteSection(shared, title);
    }
}

void WriteWatermarkIndex(const std::vector<std::u16string>& titles) {
    WriteIndex(WatermarkFilePath(), titles);
}

void DeleteAllWatermarks() {
    DeleteFileW(WatermarkFilePath().c_str());
}

std::vector<CustomPage> CustomPages(const WatermarkTarget& target) {
    const std::u16string file = WatermarkFilePath();
    const std::u16string section = PrinterSectionName(target);
    std::vector<WCHAR> keys(kKeyListChars + 2, u'\0');
    const DWORD n = GetPrivateProfileStringW(section.c_str(), nullptr, u"", keys.data(),
                                             kKeyListChars, file.c_str());
    std::vector<CustomPage> pages;
    for (DWORD at = 0; at < n && keys[at];) {
        const std::u16string key(keys.data() + at);
        at += static_cast<DWORD>(key.size()) + 1;
        if (ppdui::EqualsNoCase(key, u"Current")) {
            continue;
        }
        if (const auto page = PageOfKey(key)) {
            pages.push_back(CustomPage{*page, SignedProfileInt(file, section, key, kOtherPages)});
        }
    }
    // Ascending pages, "Other" (-1) last.
    std::sort(pages.begin(), pages.end(), [](const CustomPage& a, const CustomPage& b) {
        const unsigned left = static_cast<unsigned>(a.page);
        const unsigned right = static_cast<unsigned>(b.page);
        return left < right;
    });
    return pages;
}

void SetCustomPage(const WatermarkTarget& target, int page, int index) {
    WriteProfileInt(WatermarkFilePath(), PrinterSectionName(target), KeyOfPage(page), index);
}

void DeleteCustomPage(const WatermarkTarget& target, int page) {
    DeleteProfileKey(WatermarkFilePath(), PrinterSectionName(target), KeyOfPage(page));
}

}  // namespace stores
