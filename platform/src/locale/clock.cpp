// The clock: the host's real time, or a fixed local time set by the "clock"
// setting (then the system time is that local time in UTC by the host's zone).
#include <time.h>

#include <chrono>

#include "internal/last_error.h"
#include "internal/machine_settings.h"
#include "platform/error.h"
#include "platform/time.h"

namespace {

constexpr std::int64_t kTicksPerSecond = 10000000;  // FILETIME counts 100 ns
constexpr std::int64_t kSecondsFrom1601To1970 = 11644473600;

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, std::int64_t* y, unsigned* m, unsigned* d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    *d = doy - (153 * mp + 2) / 5 + 1;
    *m = mp < 10 ? mp + 3 : mp - 9;
    *y = static_cast<std::int64_t>(yoe) + era * 400 + (*m <= 2);
}

// Fills a SYSTEMTIME from seconds and milliseconds since 1970 (no zone).
void FromUnix(std::int64_t seconds, unsigned millis, SYSTEMTIME* st) {
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    std::int64_t y;
    unsigned m, d;
    CivilFromDays(days, &y, &m, &d);
    st->wYear = static_cast<WORD>(y);
    st->wMonth = static_cast<WORD>(m);
    st->wDay = static_cast<WORD>(d);
    st->wDayOfWeek = static_cast<WORD>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    st->wHour = static_cast<WORD>(rest / 3600);
    st->wMinute = static_cast<WORD>(rest / 60 % 60);
    st->wSecond = static_cast<WORD>(rest % 60);
    st->wMilliseconds = static_cast<WORD>(millis);
}

std::int64_t ToUnix(const SYSTEMTIME& st) {
    return DaysFromCivil(st.wYear, st.wMonth, st.wDay) * 86400 + st.wHour * 3600 + st.wMinute * 60 +
           st.wSecond;
}

bool Valid(const SYSTEMTIME& st) {
    static const unsigned days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (st.wYear < 1601 || st.wYear > 30827 || st.wMonth < 1 || st.wMonth > 12 || st.wDay < 1 ||
        st.wDay > days[st.wMonth - 1] || st.wHour > 23 || st.wMinute > 59 || st.wSecond > 59 ||
        st.wMilliseconds > 999)
        return false;
    bool leap = (st.wYear % 4 == 0 && st.wYear % 100 != 0) || st.wYear % 400 == 0;
    return !(st.wMonth == 2 && st.wDay == 29 && !leap);
}

// The host's real time: whole seconds since 1970 and the milliseconds past them.
struct RealTime {
    time_t seconds;
    unsigned milliseconds;
};

RealTime RealTimeNow() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    return {static_cast<time_t>(ms / 1000), static_cast<unsigned>(ms % 1000)};
}

}  // namespace

extern "C" void GetLocalTime(SYSTEMTIME* st) {
    if (auto fixed = platform::FixedClock()) {
        *st = *fixed;
        st->wDayOfWeek =
            static_cast<WORD>(((DaysFromCivil(st->wYear, st->wMonth, st->wDay) % 7) + 11) % 7);
        return;
    }
    const RealTime now = RealTimeNow();
    tm local;
    localtime_r(&now.seconds, &local);
    FromUnix(static_cast<std::int64_t>(now.seconds) + local.tm_gmtoff, now.milliseconds, st);
}

extern "C" void GetSystemTime(SYSTEMTIME* st) {
    if (auto fixed = platform::FixedClock()) {
        tm local{};
        local.tm_year = fixed->wYear - 1900;
        local.tm_mon = fixed->wMonth - 1;
        local.tm_mday = fixed->wDay;
        local.tm_hour = fixed->wHour;
        local.tm_min = fixed->wMinute;
        local.tm_sec = fixed->wSecond;
        local.tm_isdst = -1;
        time_t t = mktime(&local);
        FromUnix(static_cast<std::int64_t>(t), 0, st);
        return;
    }
    const RealTime now = RealTimeNow();
    FromUnix(now.seconds, now.milliseconds, st);
}

extern "C" BOOL SystemTimeToFileTime(const SYSTEMTIME* st, FILETIME* ft) {
    if (!st || !ft || !Valid(*st)) {
        return platform::FailWith(ERROR_INVALID_PARAMETER);
    }
    std::int64_t ticks = (ToUnix(*st) + kSecondsFrom1601To1970) * kTicksPerSecond +
                         std::int64_t{st->wMilliseconds} * 10000;
    ft->dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFF);
    ft->dwHighDateTime = static_cast<DWORD>(static_cast<std::uint64_t>(ticks) >> 32);
    return TRUE;
}

extern "C" BOOL FileTimeToSystemTime(const FILETIME* ft, SYSTEMTIME* st) {
    if (!ft || !st) {
        return platform::FailWith(ERROR_INVALID_PARAMETER);
    }
    std::uint64_t ticks = (std::uint64_t{ft->dwHighDateTime} << 32) | ft->dwLowDateTime;
    if (ticks > 0x7FFFFFFFFFFFFFFF) {
        return platform::FailWith(ERROR_INVALID_PARAMETER);
    }
    auto seconds = static_cast<std::int64_t>(ticks / kTicksPerSecond) - kSecondsFrom1601To1970;
    FromUnix(seconds, static_cast<unsigned>(ticks % kTicksPerSecond / 10000), st);
    return TRUE;
}

extern "C" DWORD GetTickCount() {
    // Milliseconds since the host started, wrapping at 2^32 as the platform's count does.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count();
    return static_cast<DWORD>(ms);
}
