// The freshness test of the packed file and the packed file's path.
#include <cstring>
#include <string>
#include <string_view>

#include "description/load_description.h"
#include "description/text_forms.h"
#include "platform/files.h"

namespace description {
namespace {

constexpr std::string_view kVersionKey = "FileVersion";
constexpr DWORD kLargestChunk = 65536;

}  // namespace

std::u16string PackedFilePath(const WCHAR* ppdPath) {
    std::u16string path(ppdPath ? ppdPath : u"");
    // Only a period of the file name counts: one in a folder name would put the
    // packed file into another folder.
    std::size_t slash = path.rfind(u'\\');
    std::size_t dot = path.rfind(u'.');
    if (dot == std::u16string::npos || (slash != std::u16string::npos && dot < slash))
        path += u".BPD";
    else
        path.replace(dot + 1, std::u16string::npos, u"BPD");
    if (path.size() > 259) return std::u16string();
    return path;
}

namespace {

// The number in the double quotes after the key found at `at`; 0 when the quotes are
// missing or hold no number.
Fixed VersionAfter(std::string_view all, std::size_t at) {
    std::size_t open = all.find('"', at);
    if (open == std::string_view::npos) return 0;
    std::size_t close = all.find('"', open + 1);
    if (close == std::string_view::npos) return 0;
    Fixed value = 0;
    if (ParseFixed(all.substr(open + 1, close - open - 1), &value) != PARSE_OK) return 0;
    return value;
}

}  // namespace

Fixed FileVersionOfText(const unsigned char* text, std::size_t size) {
    std::string_view all(reinterpret_cast<const char*>(text), size);
    std::size_t at = all.find(kVersionKey);
    if (at == std::string_view::npos) return 0;
    return VersionAfter(all, at);
}

std::optional<Fixed> FileVersionOfFile(HANDLE file, std::size_t* bytesRead) {
    // Real files name their version within the first few hundred bytes: the first
    // page nearly always decides, read into a buffer of its own. Later reads double
    // in size.
    DWORD chunk = 4096;
    char first[4096];
    DWORD done = 0;
    if (!ReadFile(file, first, chunk, &done, nullptr)) return std::nullopt;
    std::size_t total = done;
    // Decided once "FileVersion" and two double quotes after it have been read;
    // otherwise the next search starts at the key found, or where a key cut by the
    // end of what was read would start. No key lies before where a search starts, so
    // the key found is the file's first one.
    std::size_t searchFrom = 0;
    auto decided = [&searchFrom](std::string_view text) {
        std::size_t at = text.find(kVersionKey, searchFrom);
        if (at == std::string_view::npos) {
            searchFrom =
                text.size() >= kVersionKey.size() ? text.size() - kVersionKey.size() + 1 : 0;
            return false;
        }
        searchFrom = at;
        std::size_t open = text.find('"', at);
        return open != std::string_view::npos && text.find('"', open + 1) != std::string_view::npos;
    };
    std::string text;
    if (done == chunk && decided(std::string_view(first, done))) {
        if (bytesRead) *bytesRead = done;
        return VersionAfter(std::string_view(first, done), searchFrom);
    }
    if (done == chunk) {
        text.assign(first, done);
        chunk *= 2;
        for (;;) {
            std::size_t had = text.size();
            text.resize(had + chunk);
            done = 0;
            if (!ReadFile(file, text.data() + had, chunk, &done, nullptr)) return std::nullopt;
            text.resize(had + done);
            total = text.size();
            if (done == 0 || decided(text)) break;
            if (done < chunk) break;  // the end of the file
            if (chunk < kLargestChunk) chunk *= 2;
        }
    }
    if (bytesRead) *bytesRead = total;
    if (text.empty())
        return FileVersionOfText(reinterpret_cast<const unsigned char*>(first), total);
    return FileVersionOfText(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

bool PackedFileIsCurrent(const unsigned char* bytes, std::size_t size, Fixed version) {
    if (size <= 344 || size < sizeof(PackedDescription)) return false;
    PackedDescription header;
    std::memcpy(&header, bytes, sizeof header);
    if (header.blockSize != size) return false;
    return version != 0 && header.fileVersion == version;
}

}  // namespace description
