// The job-interval table and the sleep-time rule, over bytes and records only.
#include <algorithm>
#include <cstring>

#include "events/job_intervals.h"
#include "platform/codepage.h"
#include "platform/strings.h"
#include "platform/time.h"
#include "settings/private_devmode.h"

using namespace settings;

namespace events {

namespace {

// The first three are seconds, as they are compared with gaps from SecondsBetween. kLongestSleep
// is in the unit of the result, which runs from 1 to 240.
constexpr DWORD kOneHour = 3600;
constexpr DWORD kFourHours = 14400;
constexpr DWORD kShortGap = 600;
constexpr WORD kLongestSleep = 240;

// Whole seconds of a local time's file time; 0 when it cannot be converted.
long long WholeSeconds(const SYSTEMTIME& time) {
    FILETIME file;
    if (!SystemTimeToFileTime(&time, &file)) return 0;
    // The two halves are joined before dividing, as a file time counts units of 100 nanoseconds,
    // ten million to the second.
    const unsigned long long ticks =
        (static_cast<unsigned long long>(file.dwHighDateTime) << 32) | file.dwLowDateTime;
    return static_cast<long long>(ticks / 10000000ULL);
}

// Port names compare without case, as wide text of the system code page. A stored
// name holds at most 31 characters, so the caller's name is compared cut to that
// length: a longer port name still finds its own record.
bool SamePort(const char (&stored)[32], std::string_view port) {
    // Both buffers start zeroed and have one element more than the calls may fill, because
    // MultiByteToWideChar writes no terminator when it is given an explicit length.
    WCHAR a[33] = {};
    WCHAR b[33] = {};
    // The search for the terminator is bounded by the array, so a stored name that fills all 32
    // bytes is not read past its end.
    const int storedLength = static_cast<int>(strnlen(stored, sizeof stored));
    MultiByteToWideChar(CP_ACP, 0, stored, std::min(storedLength, 31), a, 32);
    MultiByteToWideChar(CP_ACP, 0, port.data(),
                        static_cast<int>(std::min<std::size_t>(port.size(), 31)), b, 32);
    return lstrcmpiW(a, b) == 0;
}

// At most 31 bytes are copied into the value-initialised record, so the name keeps a closing zero.
// A new record has a last end but no gaps yet.
JobIntervalRecord NewRecord(std::string_view port, const SYSTEMTIME& now) {
    JobIntervalRecord record{};
    std::memcpy(record.portName, port.data(), std::min<std::size_t>(port.size(), 31));
    record.lastEnd = now;
    return record;
}

std::vector<BYTE> TableOfOne(const JobIntervalRecord& record) {
    std::vector<BYTE> table(kJobTableHeader + sizeof record);
    const DWORD count = 1;
    std::memcpy(table.data(), &count, sizeof count);
    std::memcpy(table.data() + kJobTableHeader, &record, sizeof record);
    return table;
}

// Where the port's record is, read from a table.
struct Lookup {
    // An empty table is neither present nor damaged, and one shorter than its header is damaged
    // but not present. UpdateJobTable starts a new table in both cases.
    bool present = false;  // a table with a readable count
    bool damaged = false;  // the count runs past the bytes
    DWORD count = 0;
    std::size_t offset = 0;  // of the matching record
    bool found = false;
    JobIntervalRecord record{};
};

// Walks the records in order and stops at the first match, so damage behind a matching record goes
// unnoticed and does not matter. When nothing is found and damaged is false, all counted records
// were checked to lie within the bytes, which the appending in UpdateJobTable relies on.
Lookup FindPort(std::span<const BYTE> table, std::string_view port) {
    Lookup l;
    if (table.empty()) return l;
    if (table.size() < kJobTableHeader) {
        l.damaged = true;
        return l;
    }
    l.present = true;
    std::memcpy(&l.count, table.data(), sizeof l.count);
    for (DWORD i = 0; i < l.count; ++i) {
        const std::size_t at = kJobTableHeader + std::size_t{i} * sizeof(JobIntervalRecord);
        // The size is compared with the offset first, since the unsigned subtraction would wrap
        // round for a table that ends before this record.
        if (table.size() < at || table.size() - at < sizeof(JobIntervalRecord)) {
            l.damaged = true;
            return l;
        }
        JobIntervalRecord record;
        // Copied out rather than read through a cast pointer, as the bytes of a table need not be
        // aligned for a record.
        std::memcpy(&record, table.data() + at, sizeof record);
        if (SamePort(record.portName, port)) {
            l.found = true;
            l.offset = at;
            l.record = record;
            // The stored count comes from outside, so it is limited here. The callers use it as an
            // index into gaps and as the length of a span.
            l.record.gapCount = std::min<DWORD>(record.gapCount, kJobGapHistory);
            return l;
        }
    }
    return l;
}

// The offset must come from FindPort on the same table, which has checked that a whole record fits
// there. The size and any bytes behind the counted records stay as they were.
std::vector<BYTE> WithRecord(std::span<const BYTE> table, std::size_t offset,
                             const JobIntervalRecord& record) {
    std::vector<BYTE> out(table.begin(), table.end());
    std::memcpy(out.data() + offset, &record, sizeof record);
    return out;
}

}  // namespace

// Turns the current gap and the earlier ones, oldest first, into a sleep time: the longer the
// average gap, the shorter the time. Gaps of 600 seconds, 1200 seconds and an interval of 1800 add
// up to 3600 seconds over three, an average of 20 minutes, and give 241 - 20 = 221.
WORD ComputeSleepTime(DWORD interval, std::span<const DWORD> gaps) {
    const std::size_t n = std::min<std::size_t>(gaps.size(), kJobGapHistory);
    // Two long gaps in a row give the shortest time at once. A long interval after a gap of an
    // hour or less goes on to the average, as does an interval from 600 to 3600 seconds.
    if (interval > kOneHour) {
        if (n == 0) return 30;
        if (gaps[n - 1] > kOneHour) return 1;
    } else if (interval < kShortGap) {
        return kLongestSleep;
    }
    // Counts gaps of four hours or more, the current one included. Each gap of a minute or less
    // takes one off again, so the count can fall below zero, and reaching five ends the search
    // with 1.
    int longGaps = interval >= kFourHours ? 1 : 0;
    // The interval and the gaps are capped at four hours each, so the average never exceeds 240
    // minutes and one very long pause cannot outweigh the rest.
    unsigned long long total = std::min(interval, kFourHours);
    // Runs from the newest gap to the oldest. The order matters because the count of long gaps can
    // reach five before older short gaps would have lowered it.
    for (std::size_t i = n; i-- > 0;) {
        const DWORD gap = gaps[i];
        if (gap >= kFourHours) {
            if (++longGaps == 5) return 1;
            total += kFourHours;
        } else {
            total += gap;
            if (gap <= 60) --longGaps;
        }
    }
    const unsigned long long minutes = total / ((n + 1) * 60);
    // An average below one minute would give 241, one above the longest time, so it is handled
    // apart.
    return minutes == 0 ? kLongestSleep
                        : static_cast<WORD>(241 - std::min<unsigned long long>(minutes, 240));
}

DWORD SecondsBetween(const SYSTEMTIME& earlier, const SYSTEMTIME& later) {
    // Each time is cut to whole seconds before subtracting, so 10.9 and 11.1 seconds are 1 apart.
    // A clock that was set back gives a negative difference, which counts as 0.
    const long long difference = WholeSeconds(later) - WholeSeconds(earlier);
    if (difference < 0) return 0;
    return static_cast<DWORD>(std::min<long long>(difference, 0xFFFFFFFFLL));
}

// Returns the bytes of a new table, or nothing when the table stays as it is. A job's start
// measures the gap since the port's last end into pendingGap, and its end files that gap in the
// history. With an end at 10:00, a start at 10:20 and an end at 10:25, pendingGap becomes 1200,
// then gaps gains 1200, pendingGap returns to 0 and lastEnd is 10:25.
std::optional<std::vector<BYTE>> UpdateJobTable(std::span<const BYTE> table,
                                                std::string_view portName, const SYSTEMTIME& now,
                                                PrivateDevmode* settings, JobMoment when) {
    Lookup l = FindPort(table, portName);
    if (when == JobMoment::End) {
        if (l.found) {
            JobIntervalRecord r = l.record;
            // Zero means that no gap is waiting to be filed, so the record is left alone, lastEnd
            // included.
            if (r.pendingGap == 0) return std::nullopt;
            r.lastEnd = now;
            // A full history drops its oldest gap by moving the others down one place. The newest
            // stays last, where ComputeSleepTime looks for it.
            if (r.gapCount == kJobGapHistory) {
                std::memmove(r.gaps, r.gaps + 1, sizeof(DWORD) * (kJobGapHistory - 1));
                --r.gapCount;
            }
            r.gaps[r.gapCount++] = r.pendingGap;
            r.pendingGap = 0;
            return WithRecord(table, l.offset, r);
        }
        const JobIntervalRecord fresh = NewRecord(portName, now);
        // The records of a damaged table are given up, and the new table holds this port alone.
        if (!l.present || l.damaged) return TableOfOne(fresh);
        const std::size_t used = kJobTableHeader + std::size_t{l.count} * sizeof fresh;
        // Only the header and the counted records are taken over. Bytes behind them are dropped,
        // so that the new record follows the last counted one directly.
        std::vector<BYTE> out(table.begin(), table.begin() + static_cast<std::ptrdiff_t>(used));
        out.resize(used + sizeof fresh);
        std::memcpy(out.data() + used, &fresh, sizeof fresh);
        const DWORD count = l.count + 1;
        std::memcpy(out.data(), &count, sizeof count);
        return out;
    }
    if (!l.found) {
        // A port without a record has no last end to measure from, so the settings get interval 0
        // and the longest sleep time.
        if (settings) {
            settings->jobInterval = 0;
            settings->autoSleepTime = kLongestSleep;
        }
        return std::nullopt;
    }
    const DWORD gap = SecondsBetween(l.record.lastEnd, now);
    // With settings the gap is only reported through them and the table is not changed. Without
    // settings it is stored as pendingGap for the job's end.
    if (settings) {
        settings->jobInterval = gap;
        settings->autoSleepTime =
            ComputeSleepTime(gap, std::span<const DWORD>(l.record.gaps, l.record.gapCount));
        return std::nullopt;
    }
    JobIntervalRecord r = l.record;
    r.pendingGap = gap;
    return WithRecord(table, l.offset, r);
}

}  // namespace events
