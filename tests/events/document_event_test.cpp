// The document events through the entry point, on a printer of this driver with the
// machine clock fixed: the interval history across jobs and the sleep time a job's
// settings get at device-context creation.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "events/entry_points.h"
#include "events/job_intervals.h"
#include "model_printer.h"
#include "platform/driver_events.h"
#include "platform/machine.h"
#include "platform/profile.h"
#include "settings/private_devmode.h"

using namespace settings;
using namespace events;

namespace {

// A settings record of this driver: the public part and the private part.
struct Record {
    // The two parts must stay in this order and adjoin. The event receives only the address of dm
    // and has to reach the private part through the sizes stored in it.
    DEVMODEW dm;
    PrivateDevmode p;
};
// A changed field or new padding in either part stops the build here, before the tests hand over a
// record of another layout.
static_assert(sizeof(Record) == 2472);

// The sleep time of 15 is a marker: a test that still finds 15 after the event knows the driver
// left the field alone. Mode 0 is the one whose time gets computed.
Record AutoSleepRecord() {
    Record r{};
    r.dm.dmSize = sizeof(DEVMODEW);
    r.dm.dmDriverExtra = sizeof(PrivateDevmode);
    r.dm.dmDriverVersion = 321;
    r.p.signature = kPrivateSignature;
    r.p.sleepMode = 0;
    r.p.autoSleepTime = 15;
    return r;
}

class DocumentEventTest : public events_test::InstalledPrinterTest {
  protected:
    // A failed assertion here leaves only this helper, and the calling test goes on.
    void At(const char* time) { ASSERT_FALSE(ppdui::SetMachineSetting("clock", time)); }
    // Device-context creation; the record the job prints with.
    DEVMODEW* Create(Record& record) {
        // The event returns 1 whether or not it touches the record, so the output pointer tells
        // the cases apart. It stays null for a record left alone and points to the caller's own
        // record when that was edited in place.
        DOCEVENT_CREATEDCPRE input{nullptr, nullptr, &record.dm, FALSE};
        DEVMODEW* output = nullptr;
        EXPECT_EQ(DrvDocumentEvent(printer_, nullptr, DOCUMENTEVENT_CREATEDCPRE, sizeof input,
                                   &input, sizeof output, &output),
                  1);
        return output;
    }
    void Job() {
        EXPECT_EQ(
            DrvDocumentEvent(printer_, nullptr, DOCUMENTEVENT_STARTDOC, 0, nullptr, 0, nullptr), 1);
        EXPECT_EQ(DrvDocumentEvent(printer_, nullptr, DOCUMENTEVENT_ENDDOC, 0, nullptr, 0, nullptr),
                  1);
    }
    std::vector<BYTE> Table() {
        // The first call only asks for the size. Without a stored value the size stays 0 and the
        // result is an empty vector.
        DWORD type = 0, needed = 0;
        GetPrinterDataW(printer_, u"JIT", &type, nullptr, 0, &needed);
        std::vector<BYTE> data(needed);
        if (needed) GetPrinterDataW(printer_, u"JIT", &type, data.data(), needed, &needed);
        return data;
    }
    JobIntervalRecord First() {
        JobIntervalRecord r{};
        const auto table = Table();
        // The first interval record follows 4 leading bytes. A shorter table yields a zeroed
        // record, so check the table's size where zero is also an expected value.
        if (table.size() >= 140) std::memcpy(&r, table.data() + 4, sizeof r);
        return r;
    }
};

TEST_F(DocumentEventTest, HistoryAndSleepTimeAcrossJobs) {
    At("2026-12-15T08:00:00");
    Record record = AutoSleepRecord();
    EXPECT_EQ(Create(record), &record.dm);
    EXPECT_EQ(record.p.jobInterval, 0u);
    EXPECT_EQ(record.p.autoSleepTime, 240);
    Job();
    ASSERT_EQ(Table().size(), 140u);
    EXPECT_EQ(First().pendingGap, 0u);

    At("2026-12-15T08:30:00");
    Job();
    EXPECT_EQ(First().gapCount, 1u);
    EXPECT_EQ(First().gaps[0], 1800u);
    EXPECT_EQ(First().lastEnd.wMinute, 30);

    At("2026-12-15T08:35:00");
    Create(record);
    // 300 s have passed since the job at 08:30. The mean with the stored gap would give 241 - 2100
    // / 120 = 224, but so short an interval leaves 240.
    EXPECT_EQ(record.p.jobInterval, 300u);
    EXPECT_EQ(record.p.autoSleepTime, 240);

    At("2026-12-15T10:30:00");
    Create(record);
    // Still counted from 08:30: creating a context at 08:35 without running a job did not move the
    // end of the last one.
    EXPECT_EQ(record.p.jobInterval, 7200u);
    // Two gaps of 7200 s and 1800 s make 9000 s. Dividing by 120, two gaps times 60 s, gives a
    // mean of 75 minutes, and 241 - 75 = 166.
    EXPECT_EQ(record.p.autoSleepTime, 241 - (7200 + 1800) / 120);
    EXPECT_EQ(record.p.autoSleepTime, 166);
}

TEST_F(DocumentEventTest, SettingsOfOtherDriversAndManualSleepAreLeftAlone) {
    At("2026-12-15T08:00:00");
    Record foreign = AutoSleepRecord();
    foreign.p.signature = 0;
    EXPECT_EQ(Create(foreign), nullptr);
    EXPECT_EQ(foreign.p.autoSleepTime, 15);
    Record manual = AutoSleepRecord();
    manual.p.sleepMode = 3;
    EXPECT_EQ(Create(manual), nullptr);
    EXPECT_EQ(manual.p.autoSleepTime, 15);
    // A record too small for the private part is not read.
    Record small = AutoSleepRecord();
    // The signature is valid here, so only the stated size can make the driver refuse the record.
    small.dm.dmDriverExtra = 100;
    EXPECT_EQ(Create(small), nullptr);
    // Every job of this driver records its macro, the one without a macro (ID 0) too.
    Record macro = AutoSleepRecord();
    macro.p.sleepMode = 1;
    macro.p.macroId = 42;
    Create(macro);
    WCHAR ids[64] = {};
    GetPrivateProfileStringW(u"MACROS", u"IDLIST0", u"", ids, 64, u"opt_7350.ini");
    // The 0 comes from the manual record above: its sleep time was left alone, yet its macro ID
    // was still recorded.
    EXPECT_EQ(std::u16string(ids), u"0,42");
}

TEST_F(DocumentEventTest, OtherEventsReturnSuccessAndChangeNothing) {
    for (int event : {DOCUMENTEVENT_CREATEDCPOST, DOCUMENTEVENT_STARTPAGE, DOCUMENTEVENT_ENDPAGE,
                      DOCUMENTEVENT_ABORTDOC, DOCUMENTEVENT_DELETEDC, 42})
        EXPECT_EQ(DrvDocumentEvent(printer_, nullptr, event, 0, nullptr, 0, nullptr), 1);
    EXPECT_TRUE(Table().empty());
    // Device-context creation without its input.
    EXPECT_EQ(
        DrvDocumentEvent(printer_, nullptr, DOCUMENTEVENT_CREATEDCPRE, 0, nullptr, 0, nullptr), 1);
}

class NetworkPortTest : public DocumentEventTest {
    // SetUp calls this hook, so the override takes effect before the printer is added.
    std::vector<std::string> AddArguments() const override {
        return {"--port", "\\\\server\\queue"};
    }
};

TEST_F(NetworkPortTest, SleepTimeCarriesTheNetworkBit) {
    At("2026-12-15T08:00:00");
    Record record = AutoSleepRecord();
    Create(record);
    // The high bit is added to the minutes, which are the same 240 a local port gets.
    EXPECT_EQ(record.p.autoSleepTime, 0x8000 | 240);
    Job();
    At("2026-12-15T08:20:00");
    Create(record);
    EXPECT_EQ(record.p.jobInterval, 1200u);
    // With no earlier gap the interval stands alone: 1200 s are 20 minutes, and 241 - 20 = 221
    // below the network bit.
    EXPECT_EQ(record.p.autoSleepTime, 0x8000 | (241 - 1200 / 60));
}

class RemotePrinterTest : public DocumentEventTest {
    std::vector<std::string> AddArguments() const override { return {"--server", "\\\\PRINTSRV"}; }
};

TEST_F(RemotePrinterTest, KeepsNoTable) {
    At("2026-12-15T08:00:00");
    Job();
    At("2026-12-15T09:00:00");
    Job();
    // On a local printer these two jobs would have stored a gap of 3600 s.
    EXPECT_TRUE(Table().empty());
    Record record = AutoSleepRecord();
    EXPECT_EQ(Create(record), &record.dm);
    EXPECT_EQ(record.p.autoSleepTime, 0x8000 | 240) << "its server name is a network path";
}

}  // namespace
