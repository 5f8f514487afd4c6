/*
 * Finds a printer's current watermark in KVWMARK.INI and turns its definition into settings. The
 * lookup has three steps: the printer's section holds a number under "Current", the index section
 * maps that number to a title, and the title is itself the name of the section with the
 * definition. LoadCurrentWatermark walks this chain and leaves the last step to
 * ReadWatermarkSection, which fills both the settings and the working state of the target.
 * MergeSharedWatermarks extends the same index, so titles must stay numbered from 0 without gaps.
 */
#include "stores/watermark_store.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "basics/heap_text.h"
#include "basics/resource_texts.h"
#include "config/profile_text.h"
#include "config/spooler_info.h"
#include "platform/text.h"
#include "resource_ids.h"
#include "settings/settings_text.h"
#include "stores/watermark_files.h"

using namespace basics;
using namespace settings;
using namespace config;

namespace stores {

namespace {

// Written as escapes so that the full-width and katakana characters do not depend on the encoding
// the source is read in.
constexpr char16_t kGothic[] = u"\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF";
// Counts bytes of the 8-bit form, not characters; the conversion buffer of SetWatermarkText is
// sized from it.
constexpr int kMaxTextBytes = 31;
// No file holds more watermarks than this; it only bounds a damaged index.
constexpr int kMaxTitles = 10000;

// An out-of-range value is replaced by the fallback, not moved to the nearest bound: an "x" of 150
// becomes 0, not 100.
int ClampedOr(int value, int low, int high, int fallback) {
    return (value < low || value > high) ? fallback : value;
}

// Reads the watermark's section key by key with the read rules.
void ReadWatermarkSection(const WatermarkTarget& target, const std::u16string& title,
                          bool readBitmap, LoadedWatermark& loaded) {
    const std::u16string file = WatermarkFilePath();
    WatermarkSettings& w = target.settings.priv.ticket.watermark;
    SetWatermarkText(w, ProfileText(file, title, u"Strings"));
    std::u16string face = ProfileText(file, title, u"Font");
    if (face.empty()) {
        face = WatermarkFace(target.settings);
    }
    SetWideField(w.font.lfFaceName, face);
    // Two different defaults meet here: a missing "Size" gives 24, while one outside 1 to 400,
    // such as 500, gives 72.
    w.font.lfHeight = ClampedOr(ProfileInt(file, title, u"Size", 24), 1, 400, 72);
    // Bit 0 is italic and bit 1 is bold, so 3 sets lfItalic to 1 and lfWeight to 700.
    const int style = ClampedOr(ProfileInt(file, title, u"Style", 0), 0, 3, 0);
    w.font.lfItalic = static_cast<BYTE>(style & 1);
    w.font.lfWeight = (style & 2) ? 700 : 400;
    w.darkness = static_cast<DWORD>(ClampedOr(ProfileInt(file, title, u"Color", 0), 0, 100, 0));
    // lfEscapement counts tenths of a degree: an "Angle" of -45 is stored as -450.
    w.font.lfEscapement = SignedProfileInt(file, title, u"Angle", 0) * 10;
    target.state.autoCenter = static_cast<DWORD>(ProfileInt(file, title, u"AutoCenter", 0));
    w.offsetX = ClampedOr(SignedProfileInt(file, title, u"x", 0), -100, 100, 0);
    w.offsetY = ClampedOr(SignedProfileInt(file, title, u"y", 0), -100, 100, 0);
    w.scale = static_cast<WORD>(ClampedOr(ProfileInt(file, title, u"Scale", 100), 25, 999, 100));
    const std::u16string bitmap = ProfileText(file, title, u"File", {}, MAX_PATH);
    // The blocks of the watermark loaded before go first, for text watermarks too; the bitmap
    // branch below then sets new paths.
    ReleaseWatermarkBlocks(target);
    if (bitmap.empty()) {
        target.state.bitmapStyle = 0;
        return;
    }
    target.state.bitmapStyle = 1;
    // A "TmpFile" outside the driver's temporary folder, or not named as the driver
    // names its copies, is not taken: the copy is then made anew.
    std::u16string temp = ProfileText(file, title, u"TmpFile", {}, MAX_PATH);
    if (!IsWatermarkTempFile(temp)) {
        temp.clear();
    }
    SetWatermarkBitmapPath(target, bitmap);
    target.state.tempPath = CopyWideToHeap(temp.c_str(), target.heap);
    // A failed read does not end the load: it is reported only through bitmapFailed. With
    // readBitmap false the flag stays false even if the file is absent.
    if (readBitmap && !ReadWatermarkBitmap(bitmap, target)) {
        loaded.bitmapFailed = true;
    }
}

// The length is given explicitly, so the input needs no terminator. A failed conversion returns 0
// and gives an empty string.
std::u16string AnsiToWide(const char* text, int bytes) {
    WCHAR wide[64] = {};
    const int n = MultiByteToWideChar(CP_ACP, 0, text, bytes, wide, 63);
    return std::u16string(wide, n > 0 ? static_cast<std::size_t>(n) : 0);
}

}  // namespace

int SignedProfileInt(const std::u16string& file, const std::u16string& section,
                     const std::u16string& key, int fallback) {
    const std::u16string text = ProfileText(file, section, key);
    // An empty value counts as a missing key here, whereas text without leading digits, such as
    // "abc", gives 0.
    if (text.empty()) {
        return fallback;
    }
    std::size_t at = 0;
    const bool negative = text[0] == u'-';
    if (negative) {
        ++at;
    }
    long value = 0;
    for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at) {
        // Further digits are skipped once the value has nine, which keeps it within a 32-bit long:
        // "12345678901" gives 123456789.
        if (value < 100000000) {
            value = value * 10 + (text[at] - u'0');
        }
    }
    return static_cast<int>(negative ? -value : value);
}

bool HasProfileSection(const std::u16string& file, const std::u16string& section) {
    // Only the returned length matters, so a tiny buffer will do: a truncated section still
    // reports more than 0 characters.
    WCHAR buffer[4] = {};
    return GetPrivateProfileSectionW(section.c_str(), buffer, 4, file.c_str()) > 0;
}

std::u16string WatermarkFilePath() {
    WCHAR folder[MAX_PATH + 1] = {};
    const UINT n = GetWindowsDirectoryW(folder, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) {
        return u"KVWMARK.INI";  // a bare name is in the Windows folder as well
    }
    return std::u16string(folder, n) + u"\\KVWMARK.INI";
}

std::u16string SharedWatermarkFilePath() {
    return DriverSubfolderFile(u"KVWMARK.INI");
}

// The name decides which section is read and written, so the same printer must give the same one
// each time. dmDeviceName comes last because it has room for only 32 characters, and a longer name
// would lead to another section.
std::u16string PrinterSectionName(const WatermarkTarget& target) {
    if (target.printerName && target.printerName[0]) {
        return std::u16string(target.printerName);
    }
    if (auto info = GetPrinterInfo2(target.printer); info && info->pPrinterName) {
        return std::u16string(info->pPrinterName);
    }
    return std::u16string(WideField(target.settings.dm.dmDeviceName));
}

// A title's place in the result equals its key number, the same number "Current" holds. With keys
// 0, 1 and 3 only two titles are returned.
std::vector<std::u16string> WatermarkTitles(const std::u16string& file) {
    std::vector<std::u16string> titles;
    for (int i = 0; i < kMaxTitles; ++i) {
        std::u16string title = ProfileText(file, kWatermarkIndex, DecimalText(i));
        if (title.empty()) {
            break;
        }
        titles.push_back(std::move(title));
    }
    return titles;
}

void SetWatermarkText(WatermarkSettings& w, std::u16string_view text) {
    // Clearing first leaves the text empty when the input is empty or nothing converts, and zeros
    // after the bytes copied below.
    std::memset(w.text, 0, sizeof w.text);
    // Drop whole characters from the end until the 8-bit form fits.
    // Every character takes at least one byte (a pair of surrogates at least one).
    const std::size_t longest = std::min<std::size_t>(text.size(), kMaxTextBytes * 2);
    // The first length that fits is the longest one. With two bytes per character, 20 characters
    // need 40 bytes, and the loop stops at 15 characters and 30 bytes.
    for (std::size_t length = longest; length > 0; --length) {
        char bytes[kMaxTextBytes * 8] = {};
        const int n = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(length), bytes,
                                          static_cast<int>(sizeof bytes), nullptr, nullptr);
        if (n > 0 && n <= kMaxTextBytes) {
            std::memcpy(w.text, bytes, static_cast<std::size_t>(n));
            return;
        }
    }
}

std::u16string WatermarkText(const WatermarkSettings& w) {
    // The search is bounded by the field, so text that fills it without a terminating zero is read
    // to the field's end and no further.
    const auto* end = static_cast<const char*>(std::memchr(w.text, 0, sizeof w.text));
    const int bytes = end ? static_cast<int>(end - w.text) : static_cast<int>(sizeof w.text);
    return AnsiToWide(w.text, bytes);
}

std::u16string WatermarkFace(const DriverDevmode& settings, std::u16string_view fallback) {
    std::u16string face = LoadResourceText(ids::IDS_STAMP_FACE);
    if (!face.empty()) {
        return face;
    }
    if (settings.priv.languageCode == 11) {
        return kGothic;
    }
    return std::u16string(fallback);
}

// These are separate from the defaults for missing keys in ReadWatermarkSection: a new watermark
// starts with darkness 20 and height 72, while a section without "Color" and "Size" loads as 0 and
// 24. The working state is not touched.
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

std::optional<LoadedWatermark> LoadCurrentWatermark(const WatermarkTarget& target,
                                                    bool readBitmap) {
    WatermarkSettings& w = target.settings.priv.ticket.watermark;
    // Done before the lookup, so the text is empty even when no watermark is found; the other
    // settings then keep their earlier values, apart from the character set.
    std::memset(w.text, 0, sizeof w.text);
    w.font.lfCharSet = 1;
    const std::u16string file = WatermarkFilePath();
    const std::u16string section = PrinterSectionName(target);
    std::u16string current = ProfileText(file, section, u"Current");
    if (current.empty()) {
        WriteProfileText(file, section, u"Current", u"0");
        current.assign(1, u'0');
    }
    LoadedWatermark loaded;
    loaded.title = ProfileText(file, kWatermarkIndex, current);
    if (loaded.title.empty()) {
        // Position 0 has just been tried, so there is nothing left to fall back on. Any other
        // number, say 7 in a list of three, is reset to "0" and the first title is loaded instead.
        if (current == u"0") {
            return std::nullopt;
        }
        WriteProfileText(file, section, u"Current", u"0");
        loaded.title = ProfileText(file, kWatermarkIndex, u"0");
        if (loaded.title.empty()) {
            return std::nullopt;
        }
    }
    ReadWatermarkSection(target, loaded.title, readBitmap, loaded);
    return loaded;
}

// The position is stored unchecked; if it names no title, the next LoadCurrentWatermark resets it
// to 0.
void SetCurrentWatermark(const WatermarkTarget& target, int position) {
    WriteProfileInt(WatermarkFilePath(), PrinterSectionName(target), u"Current", position);
}

void MergeSharedWatermarks(const std::u16string& userFilePath) {
    const std::u16string shared = SharedWatermarkFilePath();
    if (GetFileAttributesW(shared.c_str()) == INVALID_FILE_ATTRIBUTES) {
        return;
    }
    // The count is also the first free key, so new titles are appended without a gap and existing
    // positions keep their meaning. With two titles in the user's file, the first new one gets key
    // 2.
    int n = static_cast<int>(WatermarkTitles(userFilePath).size());
    for (const std::u16string& title : WatermarkTitles(shared)) {
        // This test must come before the copy below, which would create the section and so keep a
        // new title out of the index. The copy itself also runs for titles the user already has.
        if (!HasProfileSection(userFilePath, title)) {
            WriteProfileText(userFilePath, kWatermarkIndex, DecimalText(n), title);
            ++n;
        }
        CopyProfileSection(shared, userFilePath, title);
    }
}

}  // namespace stores
