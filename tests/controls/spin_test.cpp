// The spin control: range from its text, its messages and notifications, and the
// auto-repeat of a held button.
#include <string>

#include "controls/spin_control.h"
#include "controls_fixture.h"

using namespace controls;
using namespace controls_test;

namespace {

// The style the dialogs use: vertical, range from the text, upper button counts up.
constexpr DWORD kDialogStyle = kSpinVertical | kSpinRangeText | kSpinReversed;
constexpr int kSpinId = 40;

class Spin : public ControlsTest {
  protected:
    HWND Make(const char16_t* text, DWORD style = kDialogStyle) {
        parent_ = Parent();
        return Child(parent_, kSpinClassName, text, style, kSpinId, RECT{20, 20, 36, 44});
    }
    static int Position(HWND spin) {
        return static_cast<int>(SendMessageW(spin, kSpinGetPosition, 0, 0));
    }
    static std::pair<int, int> Range(HWND spin) {
        const auto r = static_cast<DWORD>(SendMessageW(spin, kSpinGetRange, 0, 0));
        return {static_cast<SHORT>(LOWORD(r)), static_cast<SHORT>(HIWORD(r))};
    }
    HWND parent_ = nullptr;
};

TEST_F(Spin, TakesRangeAndStartFromItsText) {
    struct Case {
        const char16_t* text;
        DWORD style;
        int minimum, maximum, position;
    } cases[] = {
        {u"1,999,1", kDialogStyle, 1, 999, 1},
        {u"25,100,100", kDialogStyle, 25, 100, 100},
        {u"25,100,120", kDialogStyle, 25, 100, 62},  // start outside: the middle
        {u"25,100,24", kDialogStyle, 25, 100, 62},
        {u"1,99", kDialogStyle, 0, 9, 5},      // two fields: the default range
        {u"", kDialogStyle, 0, 9, 5},          //
        {u"1,999,1", kSpinVertical, 0, 9, 5},  // text ignored without the text style
        {u"0,x9,3", kDialogStyle, 0, -1, 0},   // a non-digit field reads as -1
        {u"8,255,24", kDialogStyle, 8, 255, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
        HWND spin = Make(c.text, c.style);
        ASSERT_NE(spin, nullptr);
        EXPECT_EQ(Range(spin), std::make_pair(c.minimum, c.maximum));
        EXPECT_EQ(Position(spin), c.position);
        EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(spin, kSpinGetNotifyWindow, 0, 0)), parent_);
    }
}

TEST_F(Spin, SetRangeRefusesAnEmptyRangeAndRecentresAnEdgePosition) {
    HWND spin = Make(u"1,999,1");
    EXPECT_EQ(SendMessageW(spin, kSpinSetRange, 0, MAKELPARAM(5, 5)), -1);
    EXPECT_EQ(SendMessageW(spin, kSpinSetRange, 0, MAKELPARAM(9, 5)), -1);
    EXPECT_EQ(Range(spin), std::make_pair(1, 999));
    EXPECT_TRUE(Events().empty());

    // The old range comes back; position 1 is not strictly inside 1-99, so it moves
    // to the middle and the parent hears of it after the range-change command.
    EXPECT_EQ(SendMessageW(spin, kSpinSetRange, 0, MAKELPARAM(1, 99)), MAKELONG(1, 999));
    EXPECT_EQ(Range(spin), std::make_pair(1, 99));
    EXPECT_EQ(Position(spin), 50);
    ASSERT_EQ(Events().size(), 2u);
    EXPECT_EQ(Events()[0].msg, static_cast<UINT>(WM_COMMAND));
    EXPECT_EQ(Events()[0].wParam, static_cast<WPARAM>(kSpinId));
    EXPECT_EQ(HIWORD(Events()[0].lParam), kSpinRangeChanging);
    EXPECT_EQ(LOWORD(Events()[0].lParam), LOWORD(reinterpret_cast<ULONG_PTR>(spin)));
    EXPECT_EQ(Events()[1].msg, static_cast<UINT>(WM_VSCROLL));
    EXPECT_EQ(Events()[1].wParam, kSpinPositionSet);
    EXPECT_EQ(Events()[1].lParam, 50);

    // A position strictly inside stays, and nothing but the command is sent.
    Events().clear();
    SendMessageW(spin, kSpinSetRange, 0, MAKELPARAM(10, 60));
    EXPECT_EQ(Position(spin), 50);
    EXPECT_EQ(Events().size(), 1u);
}

TEST_F(Spin, SetPositionInsideTheRangeOnly) {
    HWND spin = Make(u"1,99,10");
    EXPECT_EQ(SendMessageW(spin, kSpinSetPosition, 0, 0), -1);
    EXPECT_EQ(SendMessageW(spin, kSpinSetPosition, 100, 0), -1);
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(SendMessageW(spin, kSpinSetPosition, 99, 0), 10);
    EXPECT_EQ(Position(spin), 99);
    ASSERT_EQ(Scrolls().size(), 1u);
    EXPECT_EQ(Scrolls()[0].wParam, kSpinPositionSet);
    EXPECT_EQ(Scrolls()[0].lParam, 99);
}

TEST_F(Spin, StyleSwitchesColoursAndOtherMessages) {
    HWND spin = Make(u"1,99,10");
    EXPECT_EQ(SendMessageW(spin, kSpinGetSilent, 0, 0), 0);
    EXPECT_EQ(SendMessageW(spin, kSpinSetSilent, 1, 0), 0);
    EXPECT_EQ(SendMessageW(spin, kSpinSetSilent, 1, 0), 1);
    EXPECT_EQ(SendMessageW(spin, kSpinGetSilent, 0, 0), 1);
    EXPECT_EQ(SendMessageW(spin, kSpinSetReversed, 0, 0), 1);
    EXPECT_EQ(SendMessageW(spin, kSpinGetReversed, 0, 0), 0);

    EXPECT_EQ(SendMessageW(spin, kSpinGetColor, kArrowColor, 0), -1);
    EXPECT_EQ(SendMessageW(spin, kSpinSetColor, kArrowColor, RGB(255, 0, 0)), -1);
    EXPECT_EQ(SendMessageW(spin, kSpinGetColor, kArrowColor, 0), RGB(255, 0, 0));
    EXPECT_EQ(SendMessageW(spin, kSpinSetColor, 5, RGB(1, 2, 3)), 0);
    EXPECT_EQ(SendMessageW(spin, kSpinGetColor, 5, 0), 0);
    EXPECT_EQ(SendMessageW(spin, WM_USER + 40, 1, 1), 0);
}

// Clicks: the upper half (middle line included) is the first button, which counts
// up in the dialogs' reversed style; each step reports the button and new position.
TEST_F(Spin, ClickStepsByButtonAndReportsIt) {
    HWND spin = Make(u"1,9,5");
    RECT client;
    GetClientRect(spin, &client);
    const int middle = client.bottom / 2;
    struct Case {
        int y;
        DWORD style;
        WORD code;
        int position;
    } cases[] = {
        {2, kDialogStyle, kSpinFirstButtonStep, 6},
        {middle, kDialogStyle, kSpinFirstButtonStep, 7},
        {middle + 1, kDialogStyle, kSpinSecondButtonStep, 6},
        {2, kDialogStyle & ~kSpinReversed, kSpinFirstButtonStep, 5},
        {client.bottom - 2, kDialogStyle & ~kSpinReversed, kSpinSecondButtonStep, 6},
    };
    for (const Case& c : cases) {
        SendMessageW(spin, kSpinSetReversed, (c.style & kSpinReversed) ? 1 : 0, 0);
        Events().clear();
        ppdui::ui::Click(spin, POINT{5, c.y});
        ppdui::ui::PumpMessages();
        ASSERT_EQ(Scrolls().size(), 1u) << c.y;
        EXPECT_EQ(Scrolls()[0].msg, static_cast<UINT>(WM_VSCROLL));
        EXPECT_EQ(LOWORD(Scrolls()[0].wParam), c.code);
        EXPECT_EQ(HIWORD(Scrolls()[0].wParam), c.position);
        EXPECT_EQ(reinterpret_cast<HWND>(Scrolls()[0].lParam), spin);
        EXPECT_EQ(Position(spin), c.position);
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

TEST_F(Spin, HorizontalStyleStepsWithTheOtherScrollMessage) {
    HWND spin = Make(u"1,9,5", kSpinRangeText);
    ppdui::ui::Click(spin, POINT{14, 5});  // right half: the second button counts up
    ppdui::ui::PumpMessages();
    ASSERT_EQ(Scrolls().size(), 1u);
    EXPECT_EQ(Scrolls()[0].msg, static_cast<UINT>(WM_HSCROLL));
    EXPECT_EQ(Position(spin), 6);
}

// Holding a button: one step at once, one when the first 400 ms are up, then one
// every 50 ms until it is released.
TEST_F(Spin, HeldButtonRepeatsAfterTheFirstDelay) {
    HWND spin = Make(u"1,999,1");
    const POINT upper = ScreenPoint(spin, 5, 3);
    const std::uint64_t start = ppdui::ui::ClockNow();
    ppdui::ui::MouseButton(0, true, upper);
    ppdui::ui::PumpMessages();
    EXPECT_EQ(GetCapture(), spin);
    ppdui::ui::AdvanceClock(1000);
    ppdui::ui::MouseButton(0, false, upper);
    ppdui::ui::PumpMessages();
    ppdui::ui::AdvanceClock(500);  // nothing more after the release

    std::vector<std::uint64_t> expected{0};
    for (std::uint64_t t = 400; t <= 1000; t += 50)
        expected.push_back(t);
    std::vector<std::uint64_t> times;
    for (const Event& e : Scrolls())
        times.push_back(e.time - start);
    EXPECT_EQ(times, expected);
    EXPECT_EQ(Position(spin), 1 + static_cast<int>(expected.size()));
    EXPECT_EQ(GetCapture(), nullptr);
}

// The pointer leaving the pressed half stops the repeat until it comes back.
TEST_F(Spin, RepeatPausesWhileThePointerIsOutside) {
    HWND spin = Make(u"1,999,1");
    const POINT upper = ScreenPoint(spin, 5, 3);
    ppdui::ui::MouseButton(0, true, upper);
    ppdui::ui::PumpMessages();
    ppdui::ui::MouseMove(ScreenPoint(spin, 5, 20));  // over the other half
    ppdui::ui::PumpMessages();
    ppdui::ui::AdvanceClock(1000);
    EXPECT_EQ(Scrolls().size(), 1u);
    ppdui::ui::MouseMove(upper);
    ppdui::ui::PumpMessages();
    ppdui::ui::AdvanceClock(100);
    EXPECT_EQ(Scrolls().size(), 3u);
    ppdui::ui::MouseButton(0, false, upper);
    ppdui::ui::PumpMessages();
}

// At the maximum a held button keeps reporting the unchanged position, unless the
// control is silent at its limits.
TEST_F(Spin, AtTheLimitOnlyTheSilentStyleSaysNothing) {
    for (const bool silent : {false, true}) {
        SCOPED_TRACE(silent);
        Events().clear();
        HWND spin = Make(u"1,5,5", kDialogStyle | (silent ? kSpinSilent : 0));
        const POINT upper = ScreenPoint(spin, 5, 3);
        ppdui::ui::MouseButton(0, true, upper);
        ppdui::ui::PumpMessages();
        ppdui::ui::AdvanceClock(1000);
        ppdui::ui::MouseButton(0, false, upper);
        ppdui::ui::PumpMessages();
        EXPECT_EQ(Position(spin), 5);
        if (silent) {
            EXPECT_TRUE(Scrolls().empty());
        } else {
            EXPECT_EQ(Scrolls().size(), 14u);
            for (const Event& e : Scrolls())
                EXPECT_EQ(HIWORD(e.wParam), 5);
        }
    }
}

TEST_F(Spin, LosingTheCaptureEndsThePress) {
    HWND spin = Make(u"1,999,1");
    ppdui::ui::MouseButton(0, true, ScreenPoint(spin, 5, 3));
    ppdui::ui::PumpMessages();
    SetCapture(parent_);
    ppdui::ui::AdvanceClock(1000);
    EXPECT_EQ(Scrolls().size(), 1u);
    ReleaseCapture();
    ppdui::ui::ResetInput();
}

}  // namespace
