// The detection tool's query: the command line and request, the polling on the
// client's timer, and how the answers in the result file are read.
#include <gtest/gtest.h>

#include <memory>

#include "core/ui_context.h"
#include "platform/atoms.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/strings.h"
#include "platform/ui_driver.h"
#include "platform/window.h"
#include "resource_ids.h"
#include "sheets/accessories/detection_answers.h"
#include "sheets/common/detection_query.h"
#include "temp_root.h"

namespace {

using namespace sheets;
using settings::DriverDevmode;
using settings::TrayRecord;

// Tests the exchange with the detection tool at three levels: splitting and reading single answer
// strings, applying the answers in this result file to a settings record, and waiting for the tool
// on a client window's timer. The wait ends when the completion atom disappears, on the fifth
// tick, or when the query is abandoned, and in each case the atom must be gone afterwards. The
// window tests use a virtual clock, so ticks happen only when a test advances it, and they learn
// the outcome through globals that SetUp resets.
constexpr WCHAR kResult[] = u"opt_7350.ini";

// An empty field or one that begins with a space ends the list, and the fields before it are kept.
// A control character ends both its field and the list, so in "1,A4\x01,2" the 2 is lost.
TEST(DetectionAnswers, FieldsEndAtAFieldThatDoesNotStartWell) {
    using Fields = std::vector<std::u16string>;
    EXPECT_EQ(AnswerFields(u"1,65536,x", 9, 99), (Fields{u"1", u"65536", u"x"}));
    EXPECT_EQ(AnswerFields(u"1,,2", 9, 99), (Fields{u"1"}));
    EXPECT_EQ(AnswerFields(u"1, 2", 9, 99), (Fields{u"1"}));
    EXPECT_EQ(AnswerFields(u"1,A4\x01,2", 9, 99), (Fields{u"1", u"A4"}));
    EXPECT_EQ(AnswerFields(u"1,2,", 9, 99), (Fields{u"1", u"2"}));
    EXPECT_EQ(AnswerFields(u"", 9, 99), Fields{});
    // The two numbers limit how many fields are returned and how long each may be. Here the sixth
    // field is dropped; in the next check 17 letters are cut to 15 and reading still goes on to
    // the 2.
    EXPECT_EQ(AnswerFields(u"a,b,c,d,e,f", 5, 99), (Fields{u"a", u"b", u"c", u"d", u"e"}));
    EXPECT_EQ(AnswerFields(u"1,ABCDEFGHIJKLMNOPQ,2", 5, 15),
              (Fields{u"1", u"ABCDEFGHIJKLMNO", u"2"}));
}

TEST(DetectionAnswers, DimmGivesMegabytesRoundedUp) {
    // The second field is in kilobytes: 65536 / 1024 = 64, and one kilobyte more already counts as
    // 65.
    EXPECT_EQ(DimmMemory(u"1,65536,x"), 64);
    EXPECT_EQ(DimmMemory(u"1,65537,x"), 65);
    EXPECT_EQ(DimmMemory(u"1,1,x"), 1);
    // A third field must be present, though its content is not a number here. A trailing comma
    // does not supply one.
    EXPECT_EQ(DimmMemory(u"1,65536"), std::nullopt);
    EXPECT_EQ(DimmMemory(u"1,65536,"), std::nullopt);
    // A number too large for the result is held at 0xFFFF and does not wrap.
    EXPECT_EQ(DimmMemory(u"1,99999999999,x"), 0xFFFF);
}

TEST(DetectionAnswers, TrayAnswersByFamily) {
    // The second field gives the paper and the third the tray id. For family 1 the ids 1 to 4 pass
    // through, 0 becomes -2, and 7 or UNKNOWN becomes -1; the cases for families 0 and 2 give -2
    // although their ids are 2 and 1. Paper names match by exact case: A4 is 9, but a4 is -1 like
    // any unknown name.
    struct Case {
        const char16_t* text;
        int family;
        LONG paper, id;
    } cases[] = {
        {u"1,LA4,2", 1, 9, 2}, {u"1,LA4,2", 2, 9, -2},         {u"1,XYZ,UNKNOWN", 1, -1, -1},
        {u"1,A4,0", 1, 9, -2}, {u"1,A4,7", 1, 9, -1},          {u"1,3*5,4", 1, 261, 4},
        {u"1,a4,1", 1, -1, 1}, {u"1,A4LETTER,1", 0, 2048, -2}, {u"1,LDL,3", 1, 263, 3},
    };
    for (const Case& c : cases) {
        const auto tray = TrayAnswer(c.text, c.family);
        ASSERT_TRUE(tray.has_value()) << std::string(c.text, c.text + 3);
        EXPECT_EQ(tray->paperCode, c.paper);
        EXPECT_EQ(tray->trayId, c.id);
    }
    // A missing third field gives no answer at all, unlike an unknown name or id, which still
    // gives a record holding -1.
    EXPECT_FALSE(TrayAnswer(u"1,A4,", 1));
    EXPECT_FALSE(TrayAnswer(u"1,A4", 1));
}

TEST(DetectionAnswers, CommandLineEndsWithThePrinterName) {
    // The printer name stands last and unquoted, so its spaces, ampersands and quotes go through
    // unchanged, and the name runs to the end of the line.
    EXPECT_EQ(BuildToolCommand(Query::Options, 49153, u"Office Printer"),
              "REZUREZA.EXE OPT 49153 opt_7350.ini Office Printer");
    EXPECT_EQ(BuildToolCommand(Query::Macros, 7, u"P & \"Q\""),
              "REZUREZA.EXE MACRO 7 opt_7350.ini P & \"Q\"");
}

class DetectionFiles : public testing_support::TempRootTest {
  protected:
    void Write(const WCHAR* section, const WCHAR* key, const WCHAR* value) {
        WritePrivateProfileStringW(section, key, value, kResult);
    }
    // A family 1 record with everything pending: 0x1D is the family, 0x01, plus the pending bits
    // 0x1C. In the trays -2 marks one that is not installed and -1 one whose paper or id is not
    // known, so at first only entries 0 and 11 have paper -1.
    static DriverDevmode Family1() {
        DriverDevmode s{};
        s.priv.modelFlags = 0x1D;
        s.priv.memorySize = 32;
        s.priv.trays[0] = {-1, -1};
        for (int i = 1; i < 11; ++i)
            s.priv.trays[i] = {-2, -2};
        s.priv.trays[11] = {-1, -2};
        return s;
    }
};

TEST_F(DetectionFiles, OptionKeysResolveToBits) {
    Write(u"INTRAY", u"GS-6000", u"1,2");
    Write(u"INTRAY", u"ONE", u"1");
    Write(u"INTRAY", u"NEWFEED", u"1");
    Write(u"INTRAY", u"NEWFEED_CODE", u"0x0020");
    Write(u"OUTTRAY", u"QV-6100", u"1");
    Write(u"STORAGE", u"FC", u"1");
    // The empty leading fields do not hide the 1, so this key is not read by the rule of
    // AnswerFields, which would stop at once.
    Write(u"STORAGE", u"SK-6G", u",,1,");
    // The answer "1,2" stands for two units, which take 0x0001 and 0x0002. With 0x0001 already in
    // use they take 0x0002 and 0x0004, and the result includes the old bit: 0x0007.
    EXPECT_EQ(ResolveOptionKey(kResult, u"INTRAY", u"GS-6000", 0), 0x0003);
    // Units already installed are passed over: the next free bits take them.
    EXPECT_EQ(ResolveOptionKey(kResult, u"INTRAY", u"GS-6000", 0x0001), 0x0007);
    Write(u"INTRAY", u"GS-6000", u"1");
    EXPECT_EQ(ResolveOptionKey(kResult, u"INTRAY", u"GS-6000", 0), 0x0001);
    EXPECT_EQ(ResolveOptionKey(kResult, u"OUTTRAY", u"QV-6100", 0), 0x2000);
    EXPECT_EQ(ResolveOptionKey(kResult, u"STORAGE", u"FC", 0), 0x0200);
    EXPECT_EQ(ResolveOptionKey(kResult, u"STORAGE", u"SK-6G", 0), 0x0100);
    // A key named by a coded key of its section takes that key's bit.
    EXPECT_EQ(ResolveOptionKey(kResult, u"INTRAY", u"NEWFEED", 0), 0x0020);
    // ONE has an answer but neither a known bit nor a ONE_CODE key, so it resolves to nothing.
    EXPECT_EQ(ResolveOptionKey(kResult, u"INTRAY", u"ONE", 0), 0);
    // An alias belongs to its own section only.
    EXPECT_EQ(ResolveOptionKey(kResult, u"INTRAY", u"QV-6100", 0), 0);
}

TEST_F(DetectionFiles, AnsweredQueryReplacesOptionsMemoryAndTrays) {
    Write(u"Model", u"OptResult", u"1");
    Write(u"INTRAY", u"GS-6000", u"1,2");
    Write(u"OUTTRAY", u"QV-6100", u"1");
    Write(u"STORAGECONFIG", u"DIMM", u"1,65537,x");
    Write(u"INTRAYCONFIG", u"Tray1", u"1,A4,1");
    Write(u"INTRAYCONFIG", u"Tray2", u"1,LETTER,UNKNOWN");
    Write(u"INTRAYCONFIG", u"Tray4", u"1,A5,4");  // not installed: not read
    DriverDevmode s = Family1();
    s.priv.installedOptions = 0x1000;
    ASSERT_TRUE(ApplyOptionAnswers(s, kResult, 0));
    // 0x2000 for QV-6100 plus 0x0003 for two GS-6000 units. The earlier 0x1000 is gone because the
    // answers replace the options and are not merged into them.
    EXPECT_EQ(s.priv.installedOptions, 0x2003);
    EXPECT_EQ(s.priv.memorySize, 65);
    EXPECT_EQ(s.priv.modelFlags, 0x01);  // the family, nothing pending
    EXPECT_EQ(s.priv.trays[0].paperCode, 9);
    EXPECT_EQ(s.priv.trays[0].trayId, 1);
    EXPECT_EQ(s.priv.trays[1].paperCode, 1);
    EXPECT_EQ(s.priv.trays[1].trayId, -1);
    EXPECT_EQ(s.priv.trays[2].paperCode, -1);  // installed, no answer
    EXPECT_EQ(s.priv.trays[3].paperCode, -2);
}

TEST_F(DetectionFiles, UnansweredQueryOnlyDerivesTrays) {
    Write(u"Model", u"OptResult", u"0");
    Write(u"INTRAY", u"GS-6000", u"1,2");
    Write(u"STORAGECONFIG", u"DIMM", u"1,65536,x");
    DriverDevmode s = Family1();
    s.priv.installedOptions = 0x0001;
    s.priv.modelFlags = 0x01;  // nothing pending
    EXPECT_FALSE(ApplyOptionAnswers(s, kResult, 0));
    EXPECT_EQ(s.priv.installedOptions, 0x0001);
    // The file holds a usable DIMM answer of 64, but with OptResult 0 and nothing pending it is
    // ignored.
    EXPECT_EQ(s.priv.memorySize, 32);
    // The entry was -2; the installed bit 0x0001 alone turns it to -1, even though the call
    // returns false.
    EXPECT_EQ(s.priv.trays[1].paperCode, -1);
}

TEST_F(DetectionFiles, TraySizesPendingWithoutAnyAnswerResetTheTrays) {
    DriverDevmode s = Family1();
    s.priv.installedOptions = 0x0003;
    s.priv.trays[0] = {9, 1};
    // No result file is written here, while 0x04 is set in modelFlags. The trays then go back to
    // their starting state, entries 1 and 2 included, although installedOptions is 0x0003.
    EXPECT_FALSE(ApplyOptionAnswers(s, kResult, 0));
    EXPECT_EQ(s.priv.trays[0].paperCode, -1);
    EXPECT_EQ(s.priv.trays[1].paperCode, -2);
    EXPECT_EQ(s.priv.trays[2].paperCode, -2);
    EXPECT_EQ(s.priv.trays[11].paperCode, -1);
    // 7 is DMBIN_AUTO, the automatic choice of source.
    EXPECT_EQ(s.priv.defaultSource, 7u);
    EXPECT_EQ(s.priv.modelFlags & 0x04, 0);
}

TEST_F(DetectionFiles, RequestNamesTheModelUnlessTheCheckIsOff) {
    // The setting has not been written yet, so the check is on by default.
    EXPECT_EQ(RequestedModelName(), u"Corvale KP-7350 series");
    WritePrivateProfileStringW(u"DADEV00I config", u"RbCheckModelName", u"0", u"KP735ini.dat");
    EXPECT_EQ(RequestedModelName(), u"Unknown");
}

// A client window that hands its timer and start command to the query. The tool that
// starts finds a printer that never answers, so the test plays the tool by removing
// the atom.
core::UiContext* gClient = nullptr;
// 0 while no end has been reported, the tick number once QueryTick reports the end, and -1 if the
// tool could not be started.
int gEndedOnTick = 0;

LRESULT CALLBACK ClientProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_TIMER && wParam == kQueryTimer && QueryTick(hwnd, *gClient))
        gEndedOnTick = gClient->queryTicks;
    if (msg == WM_COMMAND && LOWORD(wParam) == ids::kStartOptionQuery &&
        !StartQueryTool(hwnd, *gClient))
        gEndedOnTick = -1;
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

class DetectionClient : public testing_support::TempRootTest {
  protected:
    void SetUp() override {
        TempRootTest::SetUp();
        // The virtual clock is switched on before BeginQuery, so that the query's timer runs on
        // it.
        ppdui::ui::UseVirtualClock(true);
        // A window class stays registered for the whole process, so registering it again for the
        // next test would fail.
        static bool registered = false;
        if (!registered) {
            WNDCLASSW wc{};
            wc.lpfnWndProc = ClientProc;
            wc.lpszClassName = u"DetectionClient";
            ASSERT_NE(RegisterClassW(&wc), 0);
            registered = true;
        }
        CreateDirectoryW(u"C:\\Devices", nullptr);
        WritePrivateProfileStringW(u"Device", u"Answer", u"no", u"C:\\Devices\\Demo.ini");
        context_ = std::make_unique<core::UiContext>();
        lstrcpyW(context_->settings.dm.dmDeviceName, u"Demo");
        // Set before the window exists, because ClientProc dereferences it for timer and command
        // messages. TearDown keeps the reverse order and destroys the window before clearing it.
        gClient = context_.get();
        gEndedOnTick = 0;
        window_ = CreateWindowExW(0, u"DetectionClient", u"", WS_POPUP, 0, 0, 10, 10, nullptr,
                                  nullptr, nullptr, nullptr);
        ASSERT_NE(window_, nullptr);
        BeginQuery(window_, *context_, Query::Options);
    }
    void TearDown() override {
        DestroyWindow(window_);
        gClient = nullptr;
        TempRootTest::TearDown();
    }
    // The tool's part: it removes the atom when it has answered.
    static void RemoveAtom() {
        if (ATOM atom = GlobalFindAtomW(kCompletionAtom)) GlobalDeleteAtom(atom);
    }
    std::unique_ptr<core::UiContext> context_;
    HWND window_ = nullptr;
};

TEST_F(DetectionClient, AnswersAreTakenOnTheFirstTickAfterTheAtomIsGone) {
    ppdui::ui::AdvanceClock(500);  // tick 1 posts the start command
    // The start command is posted, not sent, so the tool starts only once the messages are pumped.
    ppdui::ui::PumpMessages();
    EXPECT_NE(GlobalFindAtomW(kCompletionAtom), 0);
    WCHAR text[64] = {};
    GetPrivateProfileStringW(u"Model", u"Name", u"", text, 64, kResult);
    EXPECT_EQ(std::u16string(text), u"Corvale KP-7350 series");
    // OptResult is 0 before any answer arrives, and a file in that state counts as unanswered.
    GetPrivateProfileStringW(u"Model", u"OptResult", u"", text, 64, kResult);
    EXPECT_EQ(std::u16string(text), u"0");
    ppdui::ui::AdvanceClock(500);  // tick 2: the tool is still at work
    EXPECT_EQ(gEndedOnTick, 0);
    EXPECT_TRUE(QueryRunning(*context_));
    RemoveAtom();
    ppdui::ui::AdvanceClock(500);
    EXPECT_EQ(gEndedOnTick, 3);
    EXPECT_FALSE(QueryRunning(*context_));
    // 2000 ms would be four more ticks of 500 ms, yet the count stays at 3.
    ppdui::ui::AdvanceClock(2000);  // the timer is gone
    EXPECT_EQ(context_->queryTicks, 3);
}

TEST_F(DetectionClient, AToolThatNeverAnswersEndsTheWaitOnTheFifthTick) {
    // Four ticks pass without ending the query; the next 500 ms bring the fifth, which gives up.
    ppdui::ui::AdvanceClock(2000);
    EXPECT_EQ(gEndedOnTick, 0);
    ppdui::ui::AdvanceClock(500);
    EXPECT_EQ(gEndedOnTick, 5);
    EXPECT_FALSE(QueryRunning(*context_));
    // The client took its atom away, so the next query starts afresh.
    EXPECT_EQ(GlobalFindAtomW(kCompletionAtom), 0);
}

TEST_F(DetectionClient, AbandonedQueryLeavesNoAtom) {
    ppdui::ui::AdvanceClock(600);
    ppdui::ui::PumpMessages();
    ASSERT_NE(GlobalFindAtomW(kCompletionAtom), 0);
    AbandonQuery(window_, *context_);
    EXPECT_FALSE(QueryRunning(*context_));
    EXPECT_EQ(GlobalFindAtomW(kCompletionAtom), 0);
    // Six tick lengths, more than the five-tick limit, so a timer left running would have reported
    // an end. An abandoned query reports none.
    ppdui::ui::AdvanceClock(3000);
    EXPECT_EQ(gEndedOnTick, 0);
}

}  // namespace
