// The maintenance jobs of the Support page: their bytes, and the spooler calls made
// when every call succeeds and when any one of them fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text.h"
#include "sheets/support/maintenance_jobs.h"

namespace {

using sheets::SpoolerCalls;

// A spooler that records its calls and fails the one it is told to.
struct Recorder {
    // Kept in call order, since the test compares the whole vector with the expected sequence.
    std::vector<std::string> calls;
    // The name of the step that returns failure. Empty matches no step, so every call succeeds.
    std::string failing;
    // Makes "write" report one byte fewer than it was given while still returning success, so only
    // the count tells.
    bool shortWrite = false;
    std::string document, datatype, bytes;
    bool outputFile = false;
};
// The callbacks below capture nothing, so they reach the current case's Recorder through this
// pointer. It must point at a live one before any of them runs.
Recorder* recorder = nullptr;

// An arbitrary non-null value that is only compared, to show that the handle from "open" is the
// one passed to "startDoc".
HANDLE const kPrinter = reinterpret_cast<HANDLE>(0x5150);

// Records the name before deciding the result, so a failing call is listed too: failing "open"
// leaves {"open"}.
BOOL Step(const char* name) {
    recorder->calls.push_back(name);
    return recorder->failing != name;
}

const SpoolerCalls kRecording{
    [](LPCWSTR, HANDLE* printer, PRINTER_DEFAULTSW* defaults) -> BOOL {
        *printer = kPrinter;
        // No expected sequence holds "open with access", so passing printer defaults fails the
        // test.
        return Step(defaults ? "open with access" : "open");
    },
    [](HANDLE printer, DWORD level, LPBYTE info) -> DWORD {
        const auto* doc = reinterpret_cast<const DOC_INFO_1W*>(info);
        recorder->document = ppdui::ToUtf8(ppdui::WideView(doc->pDocName));
        recorder->datatype = ppdui::ToUtf8(ppdui::WideView(doc->pDatatype));
        recorder->outputFile = doc->pOutputFile != nullptr;
        // A wrong handle or level is recorded as "startDoc?", which no expected sequence holds.
        // Any nonzero number would do as the job id; 0 means failure.
        return Step(printer == kPrinter && level == 1 ? "startDoc" : "startDoc?") ? 7 : 0;
    },
    [](HANDLE) { return Step("startPage"); },
    [](HANDLE, LPVOID bytes, DWORD size, LPDWORD written) {
        recorder->bytes.assign(static_cast<const char*>(bytes), size);
        *written = recorder->shortWrite ? size - 1 : size;
        return Step("write");
    },
    [](HANDLE) { return Step("endPage"); },
    [](HANDLE) { return Step("endDoc"); },
    [](HANDLE) { return Step("close"); },
};

TEST(MaintenanceJobs, ExactBytes) {
    // The literal is split after \x1B because a hex escape takes in every hex digit that follows,
    // and "E" is one.
    EXPECT_EQ(sheets::MaintenanceJobBytes(sheets::kPrintConfigCommand),
              std::string("\x1B"
                          "E"
                          "\x1B"
                          "%-12345X@PJL EXECUTE PRTCONFIG\r\n"));
    EXPECT_EQ(sheets::MaintenanceJobBytes(sheets::kPrintFontCommand),
              std::string("\x1B"
                          "E"
                          "\x1B"
                          "%-12345X@PJL EXECUTE RESIFONT\r\n"));
}

// Every failure ends what was started and closes the printer; only a job whose every
// call succeeded and whose bytes were all written counts as sent.
TEST(MaintenanceJobs, CleansUpOnEveryFailure) {
    const std::vector<std::string> all = {"open",    "startDoc", "startPage", "write",
                                          "endPage", "endDoc",   "close"};
    struct Case {
        std::string failing;
        bool shortWrite;
        bool sent;
        std::vector<std::string> calls;
    };
    // A page that never started is not ended, but its document is. Once the page has started, a
    // failure changes only the result, not the calls.
    const Case cases[] = {
        {"", false, true, all},
        {"open", false, false, {"open"}},
        {"startDoc", false, false, {"open", "startDoc", "close"}},
        {"startPage", false, false, {"open", "startDoc", "startPage", "endDoc", "close"}},
        {"write", false, false, all},
        {"", true, false, all},
        {"endPage", false, false, all},
        {"endDoc", false, false, all},
        {"close", false, false, all},
    };
    for (const Case& c : cases) {
        Recorder r;
        r.failing = c.failing;
        r.shortWrite = c.shortWrite;
        recorder = &r;
        EXPECT_EQ(sheets::SendMaintenanceJob(u"Demo", sheets::kPrintConfigCommand, kRecording),
                  c.sent)
            << c.failing << (c.shortWrite ? " short write" : "");
        EXPECT_EQ(r.calls, c.calls) << c.failing;
        if (c.failing.empty() && !c.shortWrite) {
            EXPECT_EQ(r.document, "Maintenance_ink_pr");
            EXPECT_EQ(r.datatype, "RAW");
            EXPECT_FALSE(r.outputFile);
            EXPECT_EQ(r.bytes, sheets::MaintenanceJobBytes(sheets::kPrintConfigCommand));
        }
        // The Recorder dies at the end of this pass, so the pointer must not outlive it.
        recorder = nullptr;
    }
    // No Recorder is set here, so a null printer name has to be refused before the first spooler
    // call; Step would otherwise go through a null pointer.
    EXPECT_FALSE(sheets::SendMaintenanceJob(nullptr, sheets::kPrintFontCommand, kRecording));
}

}  // namespace
