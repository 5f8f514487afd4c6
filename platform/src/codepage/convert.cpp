// MultiByteToWideChar and WideCharToMultiByte with the platform's buffer rules:
// a size of 0 asks for the size needed, -1 as the source length takes the
// terminator along, and a buffer too small fails with ERROR_INSUFFICIENT_BUFFER.
#include <cstring>
#include <string>
#include <string_view>

#include "internal/codepages.h"
#include "internal/last_error.h"
#include "internal/utf8.h"
#include "platform/codepage.h"
#include "platform/error.h"

namespace {

using platform::codepage::Table;

bool DecodeTable(const Table& t, const unsigned char* s, std::size_t n, bool strict,
                 std::u16string& out) {
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char b = s[i];
        if (t.lead[b]) {
            if (i + 1 < n && s[i + 1] >= 0x40 && s[i + 1] != 0x7F && s[i + 1] <= 0xFC) {
                char16_t u = t.pair[static_cast<std::size_t>(b << 8 | s[i + 1])];
                ++i;
                if (u == 0 && strict) return false;
                out.push_back(u ? u : t.undefinedUnit);
            } else {
                if (strict) return false;
                out.push_back(t.undefinedUnit);
            }
            continue;
        }
        if (!t.defined[b]) {
            if (strict) return false;
            out.push_back(t.undefinedUnit);
            continue;
        }
        out.push_back(t.single[b]);
    }
    return true;
}

void EncodeTable(const Table& t, const char16_t* s, std::size_t n, std::string_view fallback,
                 bool& usedDefault, std::string& out) {
    for (std::size_t i = 0; i < n; ++i) {
        char16_t u = s[i];
        std::uint16_t bytes = u == 0 || u >= t.encode.size() ? 0 : t.encode[u];
        if (u != 0 && bytes == 0) {
            // A surrogate pair is one character without a code: one default character.
            if (platform::IsHighSurrogate(u) && i + 1 < n && platform::IsLowSurrogate(s[i + 1]))
                ++i;
            out += fallback;
            usedDefault = true;
        } else if (bytes > 0xFF) {
            out.push_back(static_cast<char>(bytes >> 8));
            out.push_back(static_cast<char>(bytes & 0xFF));
        } else {
            out.push_back(static_cast<char>(bytes));
        }
    }
}

// Hands a converted text to the caller: its size when `capacity` is 0, else the
// text when it fits.
template <class C>
int Deliver(const std::basic_string<C>& text, C* out, int capacity) {
    if (text.size() > 0x7FFFFFFF) return platform::FailWith(ERROR_INVALID_PARAMETER, 0);
    if (capacity == 0) return static_cast<int>(text.size());
    if (text.size() > static_cast<std::size_t>(capacity)) {
        text.copy(out, static_cast<std::size_t>(capacity));
        return platform::FailWith(ERROR_INSUFFICIENT_BUFFER, 0);
    }
    text.copy(out, text.size());
    return static_cast<int>(text.size());
}

}  // namespace

extern "C" int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr,
                                   int cbMultiByte, LPWSTR lpWideCharStr, int cchWideChar) {
    using namespace platform::codepage;
    if (!lpMultiByteStr || cbMultiByte == 0 || cbMultiByte < -1 || cchWideChar < 0 ||
        (cchWideChar > 0 && !lpWideCharStr) ||
        (lpWideCharStr && static_cast<const void*>(lpWideCharStr) == lpMultiByteStr))
        return platform::FailWith(ERROR_INVALID_PARAMETER, 0);
    UINT cp = ResolveCodePage(CodePage);
    bool strict = (dwFlags & MB_ERR_INVALID_CHARS) != 0;
    std::size_t n =
        cbMultiByte == -1 ? std::strlen(lpMultiByteStr) + 1 : static_cast<std::size_t>(cbMultiByte);
    const auto* bytes = reinterpret_cast<const unsigned char*>(lpMultiByteStr);
    std::u16string text;
    bool ok;
    if (cp == CP_UTF8) {
        if (dwFlags & ~MB_ERR_INVALID_CHARS) return platform::FailWith(ERROR_INVALID_FLAGS, 0);
        ok = platform::DecodeUtf8(bytes, n, strict, text);
    } else {
        const Table* t = TableOf(cp);
        if (!t) return platform::FailWith(ERROR_INVALID_PARAMETER, 0);
        if ((dwFlags & ~0x0Fu) ||
            (dwFlags & (MB_PRECOMPOSED | MB_COMPOSITE)) == (MB_PRECOMPOSED | MB_COMPOSITE))
            return platform::FailWith(ERROR_INVALID_FLAGS, 0);
        ok = DecodeTable(*t, bytes, n, strict, text);
    }
    if (!ok) return platform::FailWith(ERROR_NO_UNICODE_TRANSLATION, 0);
    return Deliver(text, lpWideCharStr, cchWideChar);
}

extern "C" int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr,
                                   int cchWideChar, LPSTR lpMultiByteStr, int cbMultiByte,
                                   LPCSTR lpDefaultChar, BOOL* lpUsedDefaultChar) {
    using namespace platform::codepage;
    if (!lpWideCharStr || cchWideChar == 0 || cchWideChar < -1 || cbMultiByte < 0 ||
        (cbMultiByte > 0 && !lpMultiByteStr) ||
        (lpMultiByteStr && static_cast<const void*>(lpMultiByteStr) == lpWideCharStr))
        return platform::FailWith(ERROR_INVALID_PARAMETER, 0);
    UINT cp = ResolveCodePage(CodePage);
    std::size_t n = 0;
    if (cchWideChar == -1) {
        while (lpWideCharStr[n])
            ++n;
        ++n;
    } else {
        n = static_cast<std::size_t>(cchWideChar);
    }
    std::string text;
    if (cp == CP_UTF8) {
        if (lpDefaultChar || lpUsedDefaultChar)
            return platform::FailWith(ERROR_INVALID_PARAMETER, 0);
        if (dwFlags & ~WC_ERR_INVALID_CHARS) return platform::FailWith(ERROR_INVALID_FLAGS, 0);
        if (!platform::EncodeUtf8(lpWideCharStr, n, (dwFlags & WC_ERR_INVALID_CHARS) != 0, text))
            return platform::FailWith(ERROR_NO_UNICODE_TRANSLATION, 0);
    } else {
        const Table* t = TableOf(cp);
        if (!t) return platform::FailWith(ERROR_INVALID_PARAMETER, 0);
        char fallback[2] = {'?', 0};
        std::size_t fallbackLen = 1;
        if (lpDefaultChar && *lpDefaultChar) {
            fallback[0] = lpDefaultChar[0];
            if (t->lead[static_cast<unsigned char>(fallback[0])] && lpDefaultChar[1]) {
                fallback[1] = lpDefaultChar[1];
                fallbackLen = 2;
            }
        }
        bool used = false;
        EncodeTable(*t, lpWideCharStr, n, std::string_view(fallback, fallbackLen), used, text);
        if (lpUsedDefaultChar) *lpUsedDefaultChar = used ? TRUE : FALSE;
    }
    return Deliver(text, lpMultiByteStr, cbMultiByte);
}
