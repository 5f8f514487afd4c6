// The private copy of a bitmap watermark's file: made only in the platform's
// temporary folder under a name of the driver's own, and only from a plain file
// that the bitmap reader would take.
#include <optional>
#include <vector>

#include "basics/platform_records.h"
#include "platform/text.h"
#include "stores/bitmap_file.h"
#include "stores/watermark_files.h"

namespace stores {

namespace {

// Makes, recognizes and refreshes the temporary copy of a bitmap file. A path counts as the
// driver's own by its folder and the shape of its name, and that test decides whether a refresh
// may reuse it. Refreshing tests the old path, asks for a new name if that fails, copies, and
// gives back an empty path when no copy results.
constexpr char16_t kTempPrefix[] = u"kv";

std::u16string TempFolder() {
    WCHAR folder[MAX_PATH + 1] = {};
    const DWORD n = GetTempPathW(MAX_PATH, folder);
    return n == 0 || n > MAX_PATH ? std::u16string() : std::u16string(folder, n);
}

bool IsHexDigit(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

}  // namespace

bool IsWatermarkTempFile(std::u16string_view path) {
    const std::u16string folder = TempFolder();
    if (folder.empty() || path.size() <= folder.size() ||
        !ppdui::EqualsNoCase(path.substr(0, folder.size()), folder)) {
        return false;
    }
    const std::u16string_view name = path.substr(folder.size());
    constexpr std::size_t kPrefix = 2;
    constexpr std::u16string_view kExtension = u".TMP";
    if (name.size() < kPrefix + 1 + kExtension.size() ||
        name.size() > kPrefix + 4 + kExtension.size() ||
        !ppdui::EqualsNoCase(name.substr(0, kPrefix), kTempPrefix) ||
        !ppdui::EqualsNoCase(name.substr(name.size() - kExtension.size()), kExtension)) {
        return false;
    }
    // One to four hex digits stand between prefix and extension, as in kv1A2F.tmp; a backslash
    // fails here, so a file in a subfolder is refused.
    for (char16_t c : name.substr(kPrefix, name.size() - kPrefix - kExtension.size())) {
        if (!IsHexDigit(c)) {
            return false;
        }
    }
    return true;
}

std::u16string NewWatermarkTempFile() {
    const std::u16string folder = TempFolder();
    if (folder.empty()) {
        return {};
    }
    WCHAR name[MAX_PATH + 1] = {};
    // With 0 as the number, Windows picks an unused name and creates the empty file, which the
    // caller then has to fill or delete.
    if (GetTempFileNameW(folder.c_str(), kTempPrefix, 0, name) == 0) {
        return {};
    }
    return std::u16string(name);
}

bool CopyBitmapFile(const std::u16string& bitmapFile, const std::u16string& temp) {
    const std::optional<std::vector<BYTE>> bytes = ReadBitmapFileBytes(bitmapFile);
    if (!bytes) {
        return false;
    }
    HANDLE out = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD written = 0;
    bool ok = bytes->empty() || (WriteFile(out, bytes->data(), static_cast<DWORD>(bytes->size()),
                                           &written, nullptr) &&
                                 written == bytes->size());
    // CloseHandle stands first so that the handle is closed even after a failed write. The file
    // was opened unshared, so deleting it has to wait for that.
    ok = CloseHandle(out) && ok;
    if (!ok) {
        DeleteFileW(temp.c_str());
    }
    return ok;
}

std::u16string RefreshTempCopy(const std::u16string& bitmapFile, std::u16string temp) {
    if (!IsWatermarkTempFile(temp)) {
        temp = NewWatermarkTempFile();
        if (temp.empty()) {
            return temp;
        }
    }
    if (!CopyBitmapFile(bitmapFile, temp)) {
        // A source that can't be read fails before the target is opened, so the empty new file or
        // the earlier copy would otherwise remain.
        DeleteFileW(temp.c_str());
        return {};
    }
    SetFileAttributesW(temp.c_str(), FILE_ATTRIBUTE_NORMAL);
    return temp;
}

}  // namespace stores
