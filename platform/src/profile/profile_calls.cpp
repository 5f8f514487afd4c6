// The profile calls. Each call reads the file afresh; a write replaces the file in
// one step, and its read, change and replacement hold the file's folder lock so that
// writers in other processes never lose each other's changes.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "internal/ansi_text.h"
#include "internal/files.h"
#include "internal/last_error.h"
#include "platform/codepage.h"
#include "platform/error.h"
#include "platform/profile.h"
#include "platform/text.h"
#include "profile/ini_document.h"

namespace platform::profile {
namespace {

// What a read call found: a value, or a list of names (sections or keys).
struct ReadResult {
    bool isList = false;
    std::vector<std::u16string> items;  // one item for a value
};

// An exclusive lock on the folder of a profile file for one read-modify-write;
// readers need none, since a write replaces the file whole.
class FolderLock {
  public:
    explicit FolderLock(const std::filesystem::path& file) {
        fd_ = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0) return;
        while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

  private:
    int fd_ = -1;
};

std::optional<std::filesystem::path> HostFile(std::u16string_view fileName) {
    std::u16string path = ProfilePath(fileName);
    return MapFileName(path.c_str());
}

ReadResult Read(const WCHAR* app, const WCHAR* key, std::u16string_view def,
                std::u16string_view fileName) {
    ReadResult r;
    r.isList = !app || !key;
    auto file = HostFile(fileName);
    std::shared_ptr<const IniDocument> doc;
    if (file) doc = IniDocument::LoadShared(*file);
    if (!doc) {
        if (!r.isList) r.items.emplace_back(def);
        SetLastError(ERROR_FILE_NOT_FOUND);
        return r;
    }
    SetLastError(ERROR_SUCCESS);
    if (!app) {
        r.items = doc->Sections();
    } else if (!key) {
        if (auto keys = doc->Keys(ppdui::WideView(app))) r.items = std::move(*keys);
    } else if (auto v = doc->Value(ppdui::WideView(app), ppdui::WideView(key))) {
        r.items.push_back(std::move(*v));
    } else {
        r.items.emplace_back(def);
        SetLastError(ERROR_FILE_NOT_FOUND);
    }
    return r;
}

// The default without its trailing blanks.
std::u16string_view TrimmedDefault(std::u16string_view def) {
    while (!def.empty() && (def.back() == u' ' || def.back() == u'\t'))
        def.remove_suffix(1);
    return def;
}

// Hands the result over with the platform's truncation rules. A value is cut to
// size-1 characters; a list ends in two terminators and, when cut, the result
// is size-2.
template <class C>
DWORD Deliver(const std::vector<std::basic_string<C>>& items, bool isList, C* out, DWORD size) {
    if (!out || size == 0) return 0;
    if (!isList) {
        const auto& v = items.empty() ? std::basic_string<C>() : items[0];
        std::size_t n = std::min<std::size_t>(v.size(), size - 1);
        v.copy(out, n);
        out[n] = 0;
        return static_cast<DWORD>(n);
    }
    std::basic_string<C> all;
    for (const auto& item : items) {
        all += item;
        all.push_back(0);
    }
    if (all.size() + 1 <= size) {
        all.copy(out, all.size());
        out[all.size()] = 0;
        if (all.empty() && size >= 2) out[1] = 0;
        return static_cast<DWORD>(all.empty() ? 0 : all.size());
    }
    if (size < 2) {
        out[0] = 0;
        return 0;
    }
    all.copy(out, size - 2);
    out[size - 2] = 0;
    out[size - 1] = 0;
    return size - 2;
}

std::u16string Wide(LPCSTR s) {
    return s ? FromAnsi(s) : std::u16string();
}

bool HasControl(std::u16string_view text) {
    for (char16_t c : text)
        if (c < 0x20 || c == 0x7F) return true;
    return false;
}

// Names a file could not hold as written: they would add lines or sections of their
// own, could never be read back, or would turn into another name in the code page.
bool WritableSection(const IniDocument& doc, std::u16string_view section) {
    return !section.empty() && !HasControl(section) &&
           section.find_first_of(u"[]") == std::u16string_view::npos && doc.Holds(section);
}
bool WritableKey(const IniDocument& doc, std::u16string_view key) {
    return !key.empty() && !HasControl(key) && key.find(u'=') == std::u16string_view::npos &&
           key.front() != u'[' && key.front() != u';' && doc.Holds(key);
}
// A value is one line.
bool WritableValue(std::u16string_view value) {
    return value.find_first_of(u"\r\n") == std::u16string_view::npos;
}

BOOL Write(const WCHAR* app, const WCHAR* key, const WCHAR* value, const WCHAR* fileName) {
    if (!fileName) {
        return platform::FailWith(ERROR_INVALID_PARAMETER);
    }
    if (!app) {
        // All null asks to flush a cache; there is none.
        if (!key && !value) return TRUE;
        return platform::FailWith(ERROR_INVALID_PARAMETER);
    }
    auto file = HostFile(ppdui::WideView(fileName));
    if (!file) return FALSE;
    FolderLock lock(*file);
    std::optional<IniDocument> doc = IniDocument::Load(*file);
    if (!doc) {
        if (GetLastError() != ERROR_FILE_NOT_FOUND) return FALSE;
        doc = IniDocument();
        // Deleting from a file that is not there changes nothing.
        if (!key || !value) return TRUE;
    }
    if (!WritableSection(*doc, ppdui::WideView(app)) ||
        (key && !WritableKey(*doc, ppdui::WideView(key))) ||
        (key && value && !WritableValue(ppdui::WideView(value)))) {
        return platform::FailWith(ERROR_INVALID_PARAMETER);
    }
    if (!key)
        doc->RemoveSection(ppdui::WideView(app));
    else if (!value)
        doc->RemoveKey(ppdui::WideView(app), ppdui::WideView(key));
    else
        doc->Set(ppdui::WideView(app), ppdui::WideView(key), ppdui::WideView(value));
    return doc->Save(*file) ? TRUE : FALSE;
}

}  // namespace
}  // namespace platform::profile

using namespace platform::profile;

extern "C" DWORD GetPrivateProfileStringW(LPCWSTR lpAppName, LPCWSTR lpKeyName, LPCWSTR lpDefault,
                                          LPWSTR lpReturnedString, DWORD nSize,
                                          LPCWSTR lpFileName) {
    if (!lpFileName) {
        return platform::FailWith(ERROR_INVALID_PARAMETER, 0);
    }
    ReadResult r = Read(lpAppName, lpKeyName, TrimmedDefault(ppdui::WideView(lpDefault)),
                        ppdui::WideView(lpFileName));
    return Deliver(r.items, r.isList, lpReturnedString, nSize);
}

extern "C" DWORD GetPrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault,
                                          LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName) {
    if (!lpFileName) {
        return platform::FailWith(ERROR_INVALID_PARAMETER, 0);
    }
    std::u16string app = Wide(lpAppName), key = Wide(lpKeyName), def = Wide(lpDefault);
    ReadResult r = Read(lpAppName ? app.c_str() : nullptr, lpKeyName ? key.c_str() : nullptr,
                        TrimmedDefault(def), Wide(lpFileName));
    DWORD error = GetLastError();
    std::vector<std::string> items;
    for (const auto& item : r.items)
        items.push_back(platform::ToAnsi(item));
    DWORD n = Deliver(items, r.isList, lpReturnedString, nSize);
    SetLastError(error);
    return n;
}

extern "C" UINT GetPrivateProfileIntW(LPCWSTR lpAppName, LPCWSTR lpKeyName, INT nDefault,
                                      LPCWSTR lpFileName) {
    if (!lpAppName || !lpKeyName || !lpFileName) return static_cast<UINT>(nDefault);
    ReadResult r = Read(lpAppName, lpKeyName, u"", ppdui::WideView(lpFileName));
    if (GetLastError() != ERROR_SUCCESS || r.items.empty()) return static_cast<UINT>(nDefault);
    // The leading decimal digits (or 0x and hexadecimal digits) of the value;
    // a negative value gives 0.
    std::u16string_view v = r.items[0];
    bool negative = !v.empty() && v[0] == u'-';
    if (negative) v.remove_prefix(1);
    std::uint64_t n = 0;
    if (v.size() > 2 && v[0] == u'0' && (v[1] == u'x' || v[1] == u'X')) {
        for (char16_t c : v.substr(2)) {
            int d = c >= u'0' && c <= u'9'   ? c - u'0'
                    : c >= u'a' && c <= u'f' ? c - u'a' + 10
                    : c >= u'A' && c <= u'F' ? c - u'A' + 10
                                             : -1;
            if (d < 0) break;
            n = (n * 16 + static_cast<unsigned>(d)) & 0xFFFFFFFF;
        }
    } else {
        for (char16_t c : v) {
            if (c < u'0' || c > u'9') break;
            n = (n * 10 + static_cast<unsigned>(c - u'0')) & 0xFFFFFFFF;
        }
    }
    return negative ? 0 : static_cast<UINT>(n);
}

extern "C" BOOL WritePrivateProfileStringW(LPCWSTR lpAppName, LPCWSTR lpKeyName, LPCWSTR lpString,
                                           LPCWSTR lpFileName) {
    return Write(lpAppName, lpKeyName, lpString, lpFileName);
}

extern "C" BOOL WritePrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString,
                                           LPCSTR lpFileName) {
    std::u16string app = Wide(lpAppName), key = Wide(lpKeyName), value = Wide(lpString),
                   file = Wide(lpFileName);
    return Write(lpAppName ? app.c_str() : nullptr, lpKeyName ? key.c_str() : nullptr,
                 lpString ? value.c_str() : nullptr, lpFileName ? file.c_str() : nullptr);
}

extern "C" DWORD GetPrivateProfileSectionNamesW(LPWSTR lpszReturnBuffer, DWORD nSize,
                                                LPCWSTR lpFileName) {
    if (!lpFileName) {
        return platform::FailWith(ERROR_INVALID_PARAMETER, 0);
    }
    ReadResult r = Read(nullptr, nullptr, u"", ppdui::WideView(lpFileName));
    return Deliver(r.items, true, lpszReturnBuffer, nSize);
}

extern "C" DWORD GetPrivateProfileSectionW(LPCWSTR lpAppName, LPWSTR lpReturnedString, DWORD nSize,
                                           LPCWSTR lpFileName) {
    if (!lpAppName || !lpFileName) {
        return platform::FailWith(ERROR_INVALID_PARAMETER, 0);
    }
    std::vector<std::u16string> lines;
    auto file = HostFile(ppdui::WideView(lpFileName));
    std::shared_ptr<const IniDocument> doc;
    if (file) doc = IniDocument::LoadShared(*file);
    if (doc) {
        SetLastError(ERROR_SUCCESS);
        if (auto found = doc->SectionLines(ppdui::WideView(lpAppName))) lines = std::move(*found);
    }
    return Deliver(lines, true, lpReturnedString, nSize);
}

extern "C" BOOL WritePrivateProfileSectionW(LPCWSTR lpAppName, LPCWSTR lpString,
                                            LPCWSTR lpFileName) {
    if (!lpAppName || !lpFileName) {
        return platform::FailWith(ERROR_INVALID_PARAMETER);
    }
    auto file = HostFile(ppdui::WideView(lpFileName));
    if (!file) return FALSE;
    FolderLock lock(*file);
    std::optional<IniDocument> doc = IniDocument::Load(*file);
    if (!doc) {
        if (GetLastError() != ERROR_FILE_NOT_FOUND) return FALSE;
        doc = IniDocument();
    }
    if (!WritableSection(*doc, ppdui::WideView(lpAppName))) {
        return platform::FailWith(ERROR_INVALID_PARAMETER);
    }
    if (!lpString) {
        doc->RemoveSection(ppdui::WideView(lpAppName));
    } else {
        std::vector<std::u16string> lines;
        for (const WCHAR* p = lpString; *p; p += lines.back().size() + 1)
            lines.emplace_back(ppdui::WideView(p));
        doc->ReplaceSection(ppdui::WideView(lpAppName), lines);
    }
    return doc->Save(*file) ? TRUE : FALSE;
}
