// The lstr calls and case conversion.
#include <cstring>

#include "platform/strings.h"
#include "platform/text.h"

namespace {

WCHAR LowerCase(WCHAR c) {
    // The inverse of the platform's upper-casing for the letters it folds.
    if (c >= u'A' && c <= u'Z') return static_cast<WCHAR>(c + 32);
    if (c == 0x178) return 0xFF;
    for (WCHAR lower : {static_cast<WCHAR>(c + 32), static_cast<WCHAR>(c + 1)}) {
        if (lower != c && ppdui::FoldCase(lower) == c && lower > c) return lower;
    }
    return c;
}

}  // namespace

extern "C" int lstrlenW(LPCWSTR s) {
    return static_cast<int>(ppdui::WideLength(s));
}

extern "C" LPWSTR lstrcpyW(LPWSTR d, LPCWSTR s) {
    if (!d || !s) return nullptr;
    std::size_t n = ppdui::WideLength(s);
    std::memmove(d, s, (n + 1) * sizeof(WCHAR));
    return d;
}

extern "C" LPWSTR lstrcpynW(LPWSTR d, LPCWSTR s, int max) {
    if (!d || !s || max <= 0) return d;
    int i = 0;
    for (; i < max - 1 && s[i]; ++i)
        d[i] = s[i];
    d[i] = 0;
    return d;
}

extern "C" LPWSTR lstrcatW(LPWSTR d, LPCWSTR s) {
    if (!d || !s) return nullptr;
    lstrcpyW(d + ppdui::WideLength(d), s);
    return d;
}

extern "C" int lstrcmpW(LPCWSTR a, LPCWSTR b) {
    std::u16string_view x = ppdui::WideView(a), y = ppdui::WideView(b);
    int c = x.compare(y);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

extern "C" int lstrcmpiW(LPCWSTR a, LPCWSTR b) {
    std::u16string_view x = ppdui::WideView(a), y = ppdui::WideView(b);
    for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
        WCHAR p = ppdui::FoldCase(x[i]), q = ppdui::FoldCase(y[i]);
        if (p != q) return p < q ? -1 : 1;
    }
    return x.size() < y.size() ? -1 : x.size() > y.size() ? 1 : 0;
}

extern "C" int lstrlenA(LPCSTR s) {
    return s ? static_cast<int>(std::strlen(s)) : 0;
}

extern "C" LPSTR lstrcpynA(LPSTR d, LPCSTR s, int max) {
    if (!d || !s || max <= 0) return d;
    int i = 0;
    for (; i < max - 1 && s[i]; ++i)
        d[i] = s[i];
    d[i] = 0;
    return d;
}

extern "C" LPWSTR CharUpperW(LPWSTR s) {
    auto v = reinterpret_cast<std::uintptr_t>(s);
    if ((v >> 16) == 0)
        return reinterpret_cast<LPWSTR>(
            static_cast<std::uintptr_t>(ppdui::FoldCase(static_cast<WCHAR>(v))));
    for (WCHAR* p = s; *p; ++p)
        *p = ppdui::FoldCase(*p);
    return s;
}

extern "C" LPWSTR CharLowerW(LPWSTR s) {
    auto v = reinterpret_cast<std::uintptr_t>(s);
    if ((v >> 16) == 0)
        return reinterpret_cast<LPWSTR>(
            static_cast<std::uintptr_t>(LowerCase(static_cast<WCHAR>(v))));
    for (WCHAR* p = s; *p; ++p)
        *p = LowerCase(*p);
    return s;
}

extern "C" DWORD CharUpperBuffW(LPWSTR s, DWORD n) {
    for (DWORD i = 0; s && i < n; ++i)
        s[i] = ppdui::FoldCase(s[i]);
    return s ? n : 0;
}

extern "C" DWORD CharLowerBuffW(LPWSTR s, DWORD n) {
    for (DWORD i = 0; s && i < n; ++i)
        s[i] = LowerCase(s[i]);
    return s ? n : 0;
}
