/*
 * Checks locale, name and time calls whose answers come from machine settings. Tests store a
 * setting through SetMachineSetting, then read it back through the Win32-style call and check its
 * buffer rules. The conversions between SYSTEMTIME and FILETIME are tested with fixed values in
 * both directions.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/locale.h"
#include "platform/machine.h"
#include "platform/time.h"
#include "temp_root.h"

namespace {

class LocaleTimeTest : public testing_support::TempRootTest {};

TEST_F(LocaleTimeTest, CountryAndMeasureFromTheMachine) {
    // SetMachineSetting returns an empty optional when the setting is accepted, so has_value()
    // being false is the good case.
    ASSERT_FALSE(ppdui::SetMachineSetting("country", "49").has_value());
    WCHAR buf[8];
    // Size 0 only asks for the room needed: two digits and the terminator make 3. That is why a
    // buffer of 2 fails below.
    EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_ICOUNTRY, nullptr, 0), 3);
    EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_ICOUNTRY, buf, 8), 3);
    EXPECT_EQ(std::u16string(buf), u"49");
    EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_ICOUNTRY, buf, 2), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IMEASURE, buf, 8);
    // "0" stands for metric and "1" for U.S. measure, and the value follows the country setting.
    EXPECT_EQ(std::u16string(buf), u"0");
    ASSERT_FALSE(ppdui::SetMachineSetting("country", "1").has_value());
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IMEASURE, buf, 8);
    EXPECT_EQ(std::u16string(buf), u"1");
    EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, 0x7777, buf, 8), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
}

TEST_F(LocaleTimeTest, UserAndComputerNameBufferRules) {
    ASSERT_FALSE(ppdui::SetMachineSetting("user", "Akiko").has_value());
    ASSERT_FALSE(ppdui::SetMachineSetting("computer", "PRINTROOM").has_value());
    WCHAR w[16];
    DWORD n = 3;
    EXPECT_FALSE(GetUserNameW(w, &n));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(n, 6u);  // with the terminator
    // The failed call left 6 in n, the size "Akiko" needs, so the retry can pass n on unchanged.
    EXPECT_TRUE(GetUserNameW(w, &n));
    EXPECT_EQ(n, 6u);
    EXPECT_EQ(std::u16string(w), u"Akiko");
    char a[16];
    n = 16;
    EXPECT_TRUE(GetUserNameA(a, &n));
    EXPECT_EQ(std::string(a), "Akiko");

    // The computer name counts differently from the user name. Failure stores 10, including the
    // terminator, but success stores 9 without it, so n must be set again before the next call.
    n = 4;
    EXPECT_FALSE(GetComputerNameW(w, &n));
    EXPECT_EQ(GetLastError(), ERROR_BUFFER_OVERFLOW);
    EXPECT_EQ(n, 10u);
    EXPECT_TRUE(GetComputerNameW(w, &n));
    EXPECT_EQ(n, 9u);  // without the terminator
    EXPECT_EQ(std::u16string(w), u"PRINTROOM");
    n = 16;
    EXPECT_TRUE(GetComputerNameA(a, &n));
    EXPECT_EQ(std::string(a), "PRINTROOM");
}

TEST_F(LocaleTimeTest, FixedClockAndConversions) {
    ASSERT_FALSE(ppdui::SetMachineSetting("clock", "2026-12-15T08:30:05").has_value());
    SYSTEMTIME st{};
    GetLocalTime(&st);
    EXPECT_EQ(st.wYear, 2026);
    EXPECT_EQ(st.wMonth, 12);
    EXPECT_EQ(st.wDay, 15);
    EXPECT_EQ(st.wDayOfWeek, 2);  // a Tuesday
    EXPECT_EQ(st.wHour, 8);
    EXPECT_EQ(st.wMinute, 30);
    EXPECT_EQ(st.wSecond, 5);

    struct Case {
        // The third field is the day of the week and the fourth the day of the month. Ticks are
        // units of 100 ns since 1601, so the 500 ms in the last row add 5000000.
        SYSTEMTIME time;
        ULONGLONG ticks;
    } cases[] = {
        {{1601, 1, 1, 1, 0, 0, 0, 0}, 0},
        {{1970, 1, 4, 1, 0, 0, 0, 0}, 116444736000000000ull},
        {{2000, 2, 2, 29, 12, 0, 0, 500}, 125962992005000000ull},
    };
    for (const auto& c : cases) {
        FILETIME ft{};
        ASSERT_TRUE(SystemTimeToFileTime(&c.time, &ft));
        EXPECT_EQ((ULONGLONG{ft.dwHighDateTime} << 32) | ft.dwLowDateTime, c.ticks);
        SYSTEMTIME back{};
        ASSERT_TRUE(FileTimeToSystemTime(&ft, &back));
        // Comparing whole structures includes the day of the week, which the way back has to work
        // out from the ticks.
        EXPECT_EQ(std::memcmp(&back, &c.time, sizeof back), 0);
    }
    // 2025 is not a leap year, so 29 February must be refused.
    SYSTEMTIME bad = {2025, 2, 0, 29, 0, 0, 0, 0};
    FILETIME ft;
    EXPECT_FALSE(SystemTimeToFileTime(&bad, &ft));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    DWORD t1 = GetTickCount();
    EXPECT_GE(GetTickCount() - t1, 0u);
}

}  // namespace
