// The per-port history of idle times between jobs ("JIT" in the printer data) and
// the automatic sleep time derived from it.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace settings {
struct PrivateDevmode;
}

namespace events {

constexpr int kJobGapHistory = 20;

// One port's record of the table.
struct JobIntervalRecord {
    char portName[32];  // system code page, zero-terminated
    DWORD pendingGap;   // seconds from the previous job's end to this job's start; 0 none
    SYSTEMTIME lastEnd;
    DWORD gapCount;
    DWORD gaps[kJobGapHistory];  // oldest first
};
static_assert(sizeof(JobIntervalRecord) == 136);
static_assert(offsetof(JobIntervalRecord, portName) == 0);
static_assert(offsetof(JobIntervalRecord, pendingGap) == 32);
static_assert(offsetof(JobIntervalRecord, lastEnd) == 36);
static_assert(offsetof(JobIntervalRecord, gapCount) == 52);
static_assert(offsetof(JobIntervalRecord, gaps) == 56);

// The table: a uint32 record count, then the records.
constexpr std::size_t kJobTableHeader = 4;

enum class JobMoment { Start, End };

// The automatic sleep time in minutes for an idle time of `interval` seconds and the
// port's past gaps (oldest first).
WORD ComputeSleepTime(DWORD interval, std::span<const DWORD> gaps);

// Seconds from `earlier` to `later`: each time as whole seconds of its file time (0
// when it cannot be converted); 0 when `later` is earlier, at most 0xFFFFFFFF.
DWORD SecondsBetween(const SYSTEMTIME& earlier, const SYSTEMTIME& later);

// One step of the history for the port at `now`, over the stored table (empty: none).
// With settings (start only) it fills their jobInterval and autoSleepTime and writes
// nothing. Returns the table to write, or nothing when nothing is to be written.
std::optional<std::vector<BYTE>> UpdateJobTable(std::span<const BYTE> table,
                                                std::string_view portName, const SYSTEMTIME& now,
                                                settings::PrivateDevmode* settings, JobMoment when);

// The history step for a printer: its port and server from the spooler, the table
// read from and written to its printer data. A remote printer keeps no table; with
// settings, bit 15 of autoSleepTime tells whether the printer is reached over a
// network path. Failures end the step silently.
void UpdateJobIntervals(HANDLE printer, settings::PrivateDevmode* settings, JobMoment when);

}  // namespace events
