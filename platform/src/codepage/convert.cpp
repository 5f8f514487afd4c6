// MultiByteToWideChar and WideCharToMultiByte with the platform's buffer rules:
// a size of 0 asks for the size needed, -1 as the source length takes the
// terminator along, and a buffer too small fails with ERROR_INSUFFICIENT_BUFFER.
#include <cstring>
#include <string>
#include <string_view>

#include "internal/codepages.h"
#include "platform/codepage.h"
#include "platform/error.h"

namespace {

using platform::codepage::Table;

// Decodes UTF-8; an ill-formed sequence becomes one U+FFFD per maximal part
// that could begin a character. Returns false on the first one when strict.
bool DecodeUtf8(const unsigned char* s, std::size_t n, bool strict, std::u16string& out) {
    std::size_t i = 0;
    while (i < n) {
        unsigned char b = s[i];
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        int need;
        char32_t cp;
        unsigned char lo = 0x80, hi = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            need = 1;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            need = 2;
            cp = b & 0x0F;
            if (b == 0xE0) lo = 0xA0;
            if (b == 0xED) hi = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            need = 3;
            cp = b & 0x07;
            if (b == 0xF0) lo = 0x90;
            if (b == 0xF4) hi = 0x8F;
        } else {
            if (strict) return false;
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        int got = 0;
        for (; got < need && j < n; ++got, ++j) {
            unsigned char c = s[j];
            if (c < lo || c > hi) break;
            lo = 0x80;
            hi = 0xBF;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (got < need) {
            if (strict) return false;
            out.push_back(0xFFFD);
            i = j;
            continue;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i = j;
    }
    return true;
}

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

bool IsHigh(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLow(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

bool EncodeUtf8(const char16_t* s, std::size_t n, bool strict, std::string& out) {
    for (std::size_t i = 0; i < n; ++i) {
        char32_t cp = s[i];
        if (IsHigh(s[i]) && i + 1 < n && IsLow(s[i + 1])) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (IsHigh(s[i]) || IsLow(s[i])) {
            if (strict) return false;
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return true;
}

void EncodeTable(const Table& t, const char16_t* s, std::size_t n, std::string_view fallback,
                 bool& usedDefault, std::string& out) {
    for (std::size_t i = 0; i < n; ++i) {
        char16_t u = s[i];
        std::uint16_t bytes = u == 0 ? 0 : t.encode[u];
        if (u != 0 && bytes == 0) {
            // A surrogate pair is one character without a code: one default character.
            if (IsHigh(u) && i + 1 < n && IsLow(s[i + 1])) ++i;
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

int Fail(DWORD code) {
    SetLastError(code);
    return 0;
}

// Hands a converted text to the caller: its size when `capacity` is 0, else the
// text when it fits.
template <class C>
int Deliver(const std::basic_string<C>& text, C* out, int capacity) {
    if (text.size() > 0x7FFFFFFF) return Fail(ERROR_INVALID_PARAMETER);
    if (capacity == 0) return static_cast<int>(text.size());
    if (text.size() > static_cast<std::size_t>(capacity)) {
        text.copy(out, static_cast<std::size_t>(capacity));
        return Fail(ERROR_INSUFFICIENT_BUFFER);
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
        return Fail(ERROR_INVALID_PARAMETER);
    UINT cp = ResolveCodePage(CodePage);
    bool strict = (dwFlags & MB_ERR_INVALID_CHARS) != 0;
    std::size_t n =
        cbMultiByte == -1 ? std::strlen(lpMultiByteStr) + 1 : static_cast<std::size_t>(cbMultiByte);
    const auto* bytes = reinterpret_cast<const unsigned char*>(lpMultiByteStr);
    std::u16string text;
    bool ok;
    if (cp == CP_UTF8) {
        if (dwFlags & ~MB_ERR_INVALID_CHARS) return Fail(ERROR_INVALID_FLAGS);
        ok = DecodeUtf8(bytes, n, strict, text);
    } else {
        const Table* t = TableOf(cp);
        if (!t) return Fail(ERROR_INVALID_PARAMETER);
        if ((dwFlags & ~0x0Fu) ||
            (dwFlags & (MB_PRECOMPOSED | MB_COMPOSITE)) == (MB_PRECOMPOSED | MB_COMPOSITE))
            return Fail(ERROR_INVALID_FLAGS);
        ok = DecodeTable(*t, bytes, n, strict, text);
    }
    if (!ok) return Fail(ERROR_NO_UNICODE_TRANSLATION);
    return Deliver(text, lpWideCharStr, cchWideChar);
}

extern "C" int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr,
                                   int cchWideChar, LPSTR lpMultiByteStr, int cbMultiByte,
                                   LPCSTR lpDefaultChar, BOOL* lpUsedDefaultChar) {
    using namespace platform::codepage;
    if (!lpWideCharStr || cchWideChar == 0 || cchWideChar < -1 || cbMultiByte < 0 ||
        (cbMultiByte > 0 && !lpMultiByteStr) ||
        (lpMultiByteStr && static_cast<const void*>(lpMultiByteStr) == lpWideCharStr))
        return Fail(ERROR_INVALID_PARAMETER);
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
        if (lpDefaultChar || lpUsedDefaultChar) return Fail(ERROR_INVALID_PARAMETER);
        if (dwFlags & ~WC_ERR_INVALID_CHARS) return Fail(ERROR_INVALID_FLAGS);
        if (!EncodeUtf8(lpWideCharStr, n, (dwFlags & WC_ERR_INVALID_CHARS) != 0, text))
            return Fail(ERROR_NO_UNICODE_TRANSLATION);
    } else {
        const Table* t = TableOf(cp);
        if (!t) return Fail(ERROR_INVALID_PARAMETER);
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
