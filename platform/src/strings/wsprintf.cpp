// wsprintfW: the platform's small formatter (no floating point), at most 1024
// characters of output with the terminator.
#include <cstdio>
#include <string>

#include "platform/strings.h"
#include "platform/text.h"

namespace {

constexpr std::size_t kMaxOutput = 1024;

}  // namespace

extern "C" int wvsprintfW(LPWSTR lpOut, LPCWSTR lpFmt, va_list args) {
    if (!lpOut || !lpFmt) return -1;
    std::u16string out;
    for (const WCHAR* p = lpFmt; *p && out.size() < kMaxOutput - 1; ++p) {
        if (*p != u'%') {
            out.push_back(*p);
            continue;
        }
        ++p;
        if (*p == u'%') {
            out.push_back(u'%');
            continue;
        }
        bool left = false, zero = false;
        for (; *p == u'-' || *p == u'0' || *p == u'#'; ++p) {
            if (*p == u'-') left = true;
            if (*p == u'0') zero = true;
        }
        int width = 0, precision = -1;
        while (*p >= u'0' && *p <= u'9')
            width = width * 10 + (*p++ - u'0');
        if (*p == u'.') {
            ++p;
            precision = 0;
            while (*p >= u'0' && *p <= u'9')
                precision = precision * 10 + (*p++ - u'0');
        }
        bool narrow = false, wide = false;
        if (*p == u'l' || *p == u'L' || *p == u'w') {
            wide = true;
            ++p;
        } else if (*p == u'h') {
            narrow = true;
            ++p;
        }
        std::u16string field;
        bool numeric = false;
        switch (*p) {
            case u'd':
            case u'i':
                field = ppdui::ToUtf16(std::to_string(va_arg(args, int)));
                numeric = true;
                break;
            case u'u':
                field = ppdui::ToUtf16(std::to_string(va_arg(args, unsigned)));
                numeric = true;
                break;
            case u'x':
            case u'X': {
                char buf[16];
                std::snprintf(buf, sizeof buf, *p == u'x' ? "%x" : "%X", va_arg(args, unsigned));
                field = ppdui::ToUtf16(buf);
                numeric = true;
                break;
            }
            case u'c':
            case u'C':
                field.push_back(static_cast<WCHAR>(va_arg(args, int)));
                break;
            case u's':
            case u'S': {
                // %s is wide here; %hs (and %S) is an 8-bit string.
                bool eightBit = narrow || (*p == u'S' && !wide);
                if (eightBit) {
                    const char* s = va_arg(args, const char*);
                    field = ppdui::ToUtf16(s ? s : "(null)");
                } else {
                    const WCHAR* s = va_arg(args, const WCHAR*);
                    field = s ? std::u16string(ppdui::WideView(s)) : u"(null)";
                }
                if (precision >= 0 && field.size() > static_cast<std::size_t>(precision))
                    field.resize(static_cast<std::size_t>(precision));
                break;
            }
            case 0:
                --p;
                continue;
            default:
                out.push_back(*p);
                continue;
        }
        if (numeric && precision > 0 && field.size() < static_cast<std::size_t>(precision)) {
            bool neg = !field.empty() && field[0] == u'-';
            field.insert(neg ? 1 : 0, static_cast<std::size_t>(precision) - field.size() + neg,
                         u'0');
        }
        if (field.size() < static_cast<std::size_t>(width)) {
            std::size_t pad = static_cast<std::size_t>(width) - field.size();
            if (left)
                field.append(pad, u' ');
            else if (zero && numeric)
                field.insert(!field.empty() && field[0] == u'-' ? 1 : 0, pad, u'0');
            else
                field.insert(0, pad, u' ');
        }
        out += field;
    }
    if (out.size() > kMaxOutput - 1) out.resize(kMaxOutput - 1);
    out.copy(lpOut, out.size());
    lpOut[out.size()] = 0;
    return static_cast<int>(out.size());
}

extern "C" int wsprintfW(LPWSTR lpOut, LPCWSTR lpFmt, ...) {
    va_list args;
    va_start(args, lpFmt);
    int n = wvsprintfW(lpOut, lpFmt, args);
    va_end(args);
    return n;
}
