// Code page tables: 1252 from its definition, 932 from glibc's iconv.
#include <iconv.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>

#include "internal/codepages.h"
#include "internal/machine_settings.h"
#include "internal/root.h"
#include "platform/codepage.h"
#include "platform/machine.h"

namespace platform::codepage {
namespace {

// 0x80..0x9F of code page 1252; the five bytes without a character keep the
// control character of the same number, as the platform's table does.
constexpr char16_t k1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AddEncoding(Table& t, char16_t unit, std::uint16_t bytes) {
    if (unit != 0 && unit < t.encode.size() && t.encode[unit] == 0) t.encode[unit] = bytes;
}

Table Build1252() {
    Table t;
    t.id = 1252;
    // Up to the highest unit the code page has (U+2122), not every unit: a process
    // that only converts a few names does not fill a 128 KB table.
    char16_t highest = 0xFF;
    for (char16_t u : k1252High)
        highest = std::max(highest, u);
    t.encode.assign(std::size_t{highest} + 1, 0);
    t.undefinedUnit = u'?';
    for (int b = 0; b < 256; ++b) {
        char16_t u = (b >= 0x80 && b < 0xA0) ? k1252High[b - 0x80] : static_cast<char16_t>(b);
        t.single[b] = u;
        t.defined[b] = true;
        AddEncoding(t, u, static_cast<std::uint16_t>(b));
    }
    return t;
}

// Converts one sequence with iconv; returns the number of output bytes or -1.
long Convert(iconv_t cd, const char* in, std::size_t inLen, char* out, std::size_t outLen) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* inp = const_cast<char*>(in);
    char* outp = out;
    std::size_t outLeft = outLen;
    if (iconv(cd, &inp, &inLen, &outp, &outLeft) == static_cast<std::size_t>(-1)) return -1;
    if (inLen != 0) return -1;
    return static_cast<long>(outLen - outLeft);
}

bool Build932(Table& t) {
    iconv_t dec = iconv_open("UTF-16LE", "CP932");
    if (dec == reinterpret_cast<iconv_t>(-1)) return false;
    iconv_t enc = iconv_open("CP932", "UTF-16LE");
    if (enc == reinterpret_cast<iconv_t>(-1)) {
        iconv_close(dec);
        return false;
    }
    t.id = 932;
    t.pair.assign(0x10000, 0);
    t.encode.assign(0x10000, 0);
    t.undefinedUnit = 0x30FB;  // katakana middle dot, the code page's default
    auto unitOf = [](const char* p) {
        return static_cast<char16_t>(static_cast<unsigned char>(p[0]) |
                                     (static_cast<unsigned char>(p[1]) << 8));
    };
    for (int b = 0; b < 256; ++b) {
        t.lead[b] = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        if (t.lead[b]) continue;
        char in = static_cast<char>(b);
        char out[8];
        if (Convert(dec, &in, 1, out, sizeof out) == 2) {
            t.single[b] = unitOf(out);
            t.defined[b] = true;
        }
    }
    // Bytes the platform's table gives private meanings that iconv leaves out.
    const std::pair<int, char16_t> extra[] = {
        {0x80, 0x0080}, {0xA0, 0xF8F0}, {0xFD, 0xF8F1}, {0xFE, 0xF8F2}, {0xFF, 0xF8F3}};
    for (auto [b, u] : extra) {
        if (!t.defined[b]) {
            t.single[b] = u;
            t.defined[b] = true;
            AddEncoding(t, u, static_cast<std::uint16_t>(b));
        }
    }
    for (int lead = 0; lead < 256; ++lead) {
        if (!t.lead[lead]) continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F) continue;
            char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            char out[8];
            if (Convert(dec, in, 2, out, sizeof out) == 2)
                t.pair[static_cast<std::size_t>(lead << 8 | trail)] = unitOf(out);
        }
    }
    for (unsigned u = 1; u < 0x10000; ++u) {
        if (u >= 0xD800 && u <= 0xDFFF) continue;
        char in[2] = {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
        char out[8];
        long n = Convert(enc, in, 2, out, sizeof out);
        auto b0 = static_cast<unsigned char>(out[0]);
        auto b1 = static_cast<unsigned char>(out[1]);
        if (n == 1)
            AddEncoding(t, static_cast<char16_t>(u), b0);
        else if (n == 2)
            AddEncoding(t, static_cast<char16_t>(u), static_cast<std::uint16_t>(b0 << 8 | b1));
    }
    iconv_close(dec);
    iconv_close(enc);
    return true;
}

}  // namespace

const Table* TableOf(UINT codePage) {
    if (codePage == 1252) {
        static const Table t = Build1252();
        return &t;
    }
    if (codePage == 932) {
        static Table t;
        static const bool ok = Build932(t);
        return ok ? &t : nullptr;
    }
    return nullptr;
}

UINT MachineCodePage() {
    static std::mutex m;
    static unsigned rootGen = 0, settingsGen = 0;
    static UINT value = 1252;
    std::lock_guard lock(m);
    if (rootGen != RootGeneration() || settingsGen != SettingsGeneration()) {
        rootGen = RootGeneration();
        settingsGen = SettingsGeneration();
        value = ppdui::GetMachineSetting("codepage") == "932" ? 932 : 1252;
    }
    return value;
}

UINT ResolveCodePage(UINT codePage) {
    return codePage == CP_ACP || codePage == CP_THREAD_ACP ? MachineCodePage() : codePage;
}

}  // namespace platform::codepage

extern "C" UINT GetACP() {
    return platform::codepage::MachineCodePage();
}

extern "C" BOOL IsDBCSLeadByteEx(UINT CodePage, BYTE TestChar) {
    const auto* t = platform::codepage::TableOf(platform::codepage::ResolveCodePage(CodePage));
    return t && t->lead[TestChar] ? TRUE : FALSE;
}

extern "C" BOOL IsDBCSLeadByte(BYTE TestChar) {
    return IsDBCSLeadByteEx(CP_ACP, TestChar);
}
