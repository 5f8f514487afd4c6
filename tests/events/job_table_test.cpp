// The job-interval table and the sleep-time rule.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "events/job_intervals.h"
#include "settings/private_devmode.h"

using namespace settings;
using namespace events;

namespace {

// Drives the table and sleep-time functions with hand-built bytes and times, so no printer or
// machine clock is involved. A table is a 4-byte count followed by records of 136 bytes; Table()
// and Record() build one, Count() and RecordAt() read one back. A job start stores the time since
// the last end as the pending gap, and the job end moves it into the history and renews the end
// time. A start that is given settings fills in the interval and sleep time instead and returns no
// table. An empty result means that there is nothing to write.
SYSTEMTIME At(WORD hour, WORD minute, WORD second = 0, WORD day = 15) {
    SYSTEMTIME t{};
    t.wYear = 2026;
    t.wMonth = 12;
    t.wDay = day;
    t.wHour = hour;
    t.wMinute = minute;
    t.wSecond = second;
    return t;
}

// Needs at least 4 bytes; the copy avoids reading a DWORD through a byte pointer.
DWORD Count(const std::vector<BYTE>& table) {
    DWORD n;
    std::memcpy(&n, table.data(), 4);
    return n;
}

// Record 1 starts at 4 + 136 = 140. The index is not checked, so a test must know that the table
// is long enough.
JobIntervalRecord RecordAt(const std::vector<BYTE>& table, std::size_t i) {
    JobIntervalRecord r;
    std::memcpy(&r, table.data() + kJobTableHeader + i * sizeof r, sizeof r);
    return r;
}

std::vector<BYTE> Table(const std::vector<JobIntervalRecord>& records) {
    std::vector<BYTE> t(kJobTableHeader + records.size() * sizeof(JobIntervalRecord));
    DWORD n = static_cast<DWORD>(records.size());
    std::memcpy(t.data(), &n, 4);
    for (std::size_t i = 0; i < records.size(); ++i)
        std::memcpy(t.data() + kJobTableHeader + i * sizeof(JobIntervalRecord), &records[i],
                    sizeof(JobIntervalRecord));
    return t;
}

JobIntervalRecord Record(const char* port, SYSTEMTIME lastEnd, std::vector<DWORD> gaps = {},
                         DWORD pending = 0) {
    JobIntervalRecord r{};
    // At most 31 characters go into the zeroed record, so the name keeps its terminator.
    std::strncpy(r.portName, port, 31);
    r.lastEnd = lastEnd;
    r.pendingGap = pending;
    r.gapCount = static_cast<DWORD>(gaps.size());
    // The record holds 20 gaps and the loop does not check this, so callers pass no more than
    // that.
    for (std::size_t i = 0; i < gaps.size(); ++i)
        r.gaps[i] = gaps[i];
    return r;
}

// Above an hour of idle time, no history gives 30 minutes and a latest gap above an hour gives 1.
// Below ten minutes the result is 240. Otherwise it is 241 minus the average in minutes, with
// intervals cut to 14400 seconds: 20000 and 100 give 14500 / 120 = 120, so 121. Five long waits,
// the present one included, give 1 minute, but a gap of up to 60 seconds takes one off that
// number: four long gaps, the present wait and a 30-second gap leave four, so the average applies.
TEST(SleepTime, EveryBranch) {
    struct Case {
        const char* what;
        DWORD interval;
        // Oldest first, as in the stored record: the last entry is the gap before the most recent
        // job.
        std::vector<DWORD> gaps;
        WORD minutes;
    } cases[] = {
        {"long idle, no history", 7200, {}, 30},
        {"long idle after a long gap", 7200, {5400}, 1},
        {"long idle after a 30-minute gap", 7200, {1800}, 166},
        {"five minutes", 300, {1800}, 240},
        {"just under ten minutes", 599, {}, 240},
        {"ten minutes, no history", 600, {}, 231},
        {"an hour exactly goes on to the average", 3600, {}, 181},
        {"four hours count as four hours", 20000, {100}, 241 - (14400 + 100) / 120},
        {"long gaps add four hours each", 3000, {14400, 14400}, 241 - (3000 + 28800) / 180},
        {"five long gaps give one minute", 14400, {20000, 20000, 20000, 20000, 100}, 1},
        {"five long gaps without a long idle", 3000, {20000, 20000, 20000, 20000, 20000}, 1},
        {"short gaps cancel long ones",
         14400,
         {20000, 20000, 20000, 20000, 30},
         241 - (14400 + 30 + 4 * 14400) / 360},
        {"a gap of a minute counts against long",
         14400,
         {20000, 20000, 20000, 60, 20000, 100},
         241 - (14400 + 100 + 14400 + 60 + 3 * 14400) / 420},
        {"a gap above a minute does not", 14400, {20000, 20000, 20000, 61, 20000, 100}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComputeSleepTime(c.interval, c.gaps), c.minutes) << c.what;
}

TEST(SleepTime, NeverAboveTheLongest) {
    // Gaps of a few seconds average below a minute.
    EXPECT_EQ(ComputeSleepTime(700, std::vector<DWORD>(20, 1)), 240);
}

TEST(SecondsBetween, WholeSecondsAndClockSteps) {
    EXPECT_EQ(SecondsBetween(At(8, 0), At(10, 0)), 7200u);
    // Crosses midnight, so the date has to take part in the difference.
    EXPECT_EQ(SecondsBetween(At(23, 59, 30, 14), At(0, 0, 30, 15)), 60u);
    // An unsigned difference would wrap to a huge interval and look like a very long idle time.
    EXPECT_EQ(SecondsBetween(At(10, 0), At(8, 0)), 0u) << "a clock set back gives no gap";
    SYSTEMTIME broken = At(8, 0);
    broken.wMonth = 13;
    // Month 13 is no valid date; a time that cannot be converted counts as no gap.
    EXPECT_EQ(SecondsBetween(At(8, 0), broken), 0u);
}

TEST(JobTable, FirstJobOnAPort) {
    PrivateDevmode settings{};
    auto none = UpdateJobTable({}, "USB001", At(8, 0), &settings, JobMoment::Start);
    // A start has no record to put a gap into, so nothing is written, but the settings still get
    // the values of a first job.
    EXPECT_FALSE(none);
    EXPECT_EQ(settings.jobInterval, 0u);
    EXPECT_EQ(settings.autoSleepTime, 240);
    EXPECT_FALSE(UpdateJobTable({}, "USB001", At(8, 0), nullptr, JobMoment::Start));
    // The job end creates the record, and later starts measure from its time.
    auto made = UpdateJobTable({}, "USB001", At(8, 5), nullptr, JobMoment::End);
    ASSERT_TRUE(made);
    ASSERT_EQ(made->size(), 140u);
    EXPECT_EQ(Count(*made), 1u);
    JobIntervalRecord r = RecordAt(*made, 0);
    EXPECT_STREQ(r.portName, "USB001");
    EXPECT_EQ(r.pendingGap, 0u);
    EXPECT_EQ(r.gapCount, 0u);
    EXPECT_EQ(r.lastEnd.wMinute, 5);
}

TEST(JobTable, SecondJobThirtyMinutesLater) {
    auto table = Table({Record("USB001", At(8, 0))});
    // The lower-case name finds the record of USB001, so port names are compared without regard to
    // case.
    auto started = UpdateJobTable(table, "usb001", At(8, 30), nullptr, JobMoment::Start);
    ASSERT_TRUE(started);
    EXPECT_EQ(started->size(), table.size());
    EXPECT_EQ(RecordAt(*started, 0).pendingGap, 1800u);
    auto ended = UpdateJobTable(*started, "USB001", At(8, 32), nullptr, JobMoment::End);
    ASSERT_TRUE(ended);
    JobIntervalRecord r = RecordAt(*ended, 0);
    EXPECT_EQ(r.pendingGap, 0u);
    ASSERT_EQ(r.gapCount, 1u);
    // The gap runs from the previous end at 08:00 to this start at 08:30; the two minutes of
    // printing are not part of it.
    EXPECT_EQ(r.gaps[0], 1800u);
    EXPECT_EQ(r.lastEnd.wMinute, 32);
    // An end without a pending gap writes nothing: the stored end time stays.
    EXPECT_FALSE(UpdateJobTable(*ended, "USB001", At(9, 0), nullptr, JobMoment::End));
}

TEST(JobTable, DeviceContextGetsTheSleepTime) {
    auto table = Table({Record("LPT1:", At(8, 0), {1800})});
    PrivateDevmode settings{};
    // The settings are filled although the result is empty. Creating a device context must not
    // store a gap, as no job has started yet.
    EXPECT_FALSE(UpdateJobTable(table, "LPT1:", At(8, 5), &settings, JobMoment::Start));
    EXPECT_EQ(settings.jobInterval, 300u);
    EXPECT_EQ(settings.autoSleepTime, 240);
    EXPECT_FALSE(UpdateJobTable(table, "LPT1:", At(10, 0), &settings, JobMoment::Start));
    EXPECT_EQ(settings.jobInterval, 7200u);
    // (7200 + 1800) / 120 = 75, and 241 - 75 = 166.
    EXPECT_EQ(settings.autoSleepTime, 166);
    auto longGap = Table({Record("LPT1:", At(8, 0), {1800, 5400})});
    EXPECT_FALSE(UpdateJobTable(longGap, "LPT1:", At(10, 0), &settings, JobMoment::Start));
    // The latest gap, 5400 seconds, is above an hour and so is the present wait, so the older 1800
    // does not help.
    EXPECT_EQ(settings.autoSleepTime, 1);
}

TEST(JobTable, TheTwentyFirstGapDropsTheOldest) {
    std::vector<DWORD> gaps;
    for (DWORD i = 1; i <= 20; ++i)
        gaps.push_back(i * 100);
    // The history is full with 100 to 2000, and 4242 waits to be added at the job end.
    auto table = Table({Record("USB001", At(8, 0), gaps, 4242)});
    auto ended = UpdateJobTable(table, "USB001", At(9, 0), nullptr, JobMoment::End);
    ASSERT_TRUE(ended);
    JobIntervalRecord r = RecordAt(*ended, 0);
    EXPECT_EQ(r.gapCount, 20u);
    // The 100 is gone and the others moved down one place, so the order from oldest to newest
    // holds and the count stays at 20.
    EXPECT_EQ(r.gaps[0], 200u);
    EXPECT_EQ(r.gaps[18], 2000u);
    EXPECT_EQ(r.gaps[19], 4242u);
}

TEST(JobTable, OtherPortsAreAppendedAndKept) {
    auto table = Table({Record("USB001", At(8, 0), {60}), Record("LPT1:", At(7, 0))});
    auto ended = UpdateJobTable(table, "IP_10.0.0.5", At(9, 0), nullptr, JobMoment::End);
    ASSERT_TRUE(ended);
    // The count and three records make 4 + 408 = 412 bytes; the new port goes behind the existing
    // ones.
    ASSERT_EQ(ended->size(), 4 + 3 * 136u);
    EXPECT_EQ(Count(*ended), 3u);
    EXPECT_STREQ(RecordAt(*ended, 0).portName, "USB001");
    EXPECT_EQ(RecordAt(*ended, 0).gaps[0], 60u);
    EXPECT_STREQ(RecordAt(*ended, 2).portName, "IP_10.0.0.5");
    // The second port's record is found behind the first.
    auto started = UpdateJobTable(*ended, "LPT1:", At(9, 0), nullptr, JobMoment::Start);
    ASSERT_TRUE(started);
    // From 07:00 to 09:00 is 7200 seconds. The gap goes into this port's record and the first one
    // stays at 0.
    EXPECT_EQ(RecordAt(*started, 1).pendingGap, 7200u);
    EXPECT_EQ(RecordAt(*started, 0).pendingGap, 0u);
}

TEST(JobTable, DamagedTablesAreReplaced) {
    auto sound = Table({Record("USB001", At(8, 0))});
    std::vector<std::vector<BYTE>> damaged;
    // The count promises more records than the bytes hold.
    damaged.push_back(sound);
    // Changes the low byte of the count, so two records are announced but the bytes for just one
    // are there.
    damaged.back()[0] = 2;
    // Cut inside the first record.
    damaged.push_back(std::vector<BYTE>(sound.begin(), sound.begin() + 100));
    // Too short for the count.
    damaged.push_back({1, 0});
    for (const auto& table : damaged) {
        PrivateDevmode settings{};
        // The 7 shows that the start really writes the first-job value and does not just leave the
        // field.
        settings.autoSleepTime = 7;
        EXPECT_FALSE(UpdateJobTable(table, "LPT2:", At(9, 0), &settings, JobMoment::Start));
        EXPECT_EQ(settings.autoSleepTime, 240);
        auto ended = UpdateJobTable(table, "LPT2:", At(9, 0), nullptr, JobMoment::End);
        ASSERT_TRUE(ended);
        // One record in all: the job end starts a new table and the sound USB001 record in the
        // damaged bytes is not carried over.
        EXPECT_EQ(ended->size(), 140u);
        EXPECT_STREQ(RecordAt(*ended, 0).portName, "LPT2:");
    }
    // A record found before the damage is still used.
    auto cut = Table({Record("USB001", At(8, 0))});
    // The count is wrong, but the search meets USB001 before it reaches the end of the bytes.
    cut[0] = 5;
    auto started = UpdateJobTable(cut, "USB001", At(8, 1), nullptr, JobMoment::Start);
    ASSERT_TRUE(started);
    EXPECT_EQ(RecordAt(*started, 0).pendingGap, 60u);
}

TEST(JobTable, AnOversizedGapCountIsReadAsTheHistory) {
    auto record = Record("USB001", At(8, 0), std::vector<DWORD>(20, 1800), 600);
    // Used as it stands, this count would index far outside the record. It is taken as 20, so the
    // oldest gap drops out and the pending 600 becomes the last.
    record.gapCount = 0xFFFFFFFF;
    auto ended = UpdateJobTable(Table({record}), "USB001", At(9, 0), nullptr, JobMoment::End);
    ASSERT_TRUE(ended);
    EXPECT_EQ(RecordAt(*ended, 0).gapCount, 20u);
    EXPECT_EQ(RecordAt(*ended, 0).gaps[19], 600u);
}

TEST(JobTable, LongPortNamesFindTheirOwnRecord) {
    const char* port = "\\\\printserver.example\\office-printer-3rd-floor";
    auto made = UpdateJobTable({}, port, At(8, 0), nullptr, JobMoment::End);
    ASSERT_TRUE(made);
    // The stored name is cut to 31 characters, so a search with the full name has to compare the
    // same cut form.
    EXPECT_EQ(std::strlen(RecordAt(*made, 0).portName), 31u);
    auto started = UpdateJobTable(*made, port, At(8, 10), nullptr, JobMoment::Start);
    // A start without a matching record returns nothing, so this result proves that the shortened
    // name was found.
    ASSERT_TRUE(started);
    EXPECT_EQ(Count(*started), 1u);
    EXPECT_EQ(RecordAt(*started, 0).pendingGap, 600u);
}

}  // namespace
