#include <gtest/gtest.h>

#include <string>

#include "platform/strings.h"

namespace {

TEST(Strings, WsprintfForms) {
    WCHAR out[1100];
    EXPECT_EQ(wsprintfW(out, u"%d|%u|%x|%X|%c|%s|%%", -12, 34u, 0xabu, 0xabu, u'Z', u"wide"), 21);
    EXPECT_EQ(std::u16string(out), u"-12|34|ab|AB|Z|wide|%");
    wsprintfW(out, u"[%5d][%-5d][%05d][%.3d][%ld][%hs]", 42, 42, -42, 7, 100000L, "narrow");
    EXPECT_EQ(std::u16string(out), u"[   42][42   ][-0042][007][100000][narrow]");
    wsprintfW(out, u"%s-%.2s", u"", u"abc");
    EXPECT_EQ(std::u16string(out), u"-ab");
    // At most 1024 characters with the terminator.
    std::u16string big(2000, u'a');
    EXPECT_EQ(wsprintfW(out, u"%s", big.c_str()), 1023);
}

TEST(Strings, LstrCalls) {
    WCHAR buf[8];
    lstrcpynW(buf, u"abcdefghij", 5);
    EXPECT_EQ(std::u16string(buf), u"abcd");
    lstrcpyW(buf, u"ab");
    lstrcatW(buf, u"cd");
    EXPECT_EQ(lstrlenW(buf), 4);
    EXPECT_EQ(lstrlenW(nullptr), 0);
    EXPECT_EQ(lstrcmpiW(u"Letter", u"LETTER"), 0);
    EXPECT_LT(lstrcmpiW(u"a4", u"A5"), 0);
    EXPECT_GT(lstrcmpW(u"b", u"a"), 0);
    char a[4];
    lstrcpynA(a, "hello", 4);
    EXPECT_EQ(std::string(a), "hel");
    EXPECT_EQ(lstrlenA("hello"), 5);
    WCHAR mixed[] = u"Ab\u00e9\u0101z";
    CharUpperW(mixed);
    EXPECT_EQ(std::u16string(mixed), u"AB\u00c9\u0100Z");
    CharLowerW(mixed);
    EXPECT_EQ(std::u16string(mixed), u"ab\u00e9\u0101z");
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(CharUpperW(reinterpret_cast<LPWSTR>(u'q'))),
              static_cast<std::uintptr_t>(u'Q'));
}

}  // namespace
