// Input routing: capture, double clicks, cursor requests, context menus, F1 help,
// keys to the focus and key state.
#include <functional>

#include "ui_fixture.h"

using namespace uitest;

namespace {

class Input : public UiTest {};

POINT Screen(HWND h, int x, int y) {
    POINT p{x, y};
    ClientToScreen(h, &p);
    return p;
}

TEST_F(Input, DoubleClicksOnlyForClassesThatAskForThem) {
    HWND top = TopWindow();
    HWND logChild = Control(top, u"LogWindow", u"", 0, 1, RECT{0, 0, 100, 50});
    WNDCLASSW wc{};
    wc.lpfnWndProc = LogProc;
    wc.lpszClassName = u"NoDoubles";
    RegisterClassW(&wc);
    HWND plain = Control(top, u"NoDoubles", u"", 0, 2, RECT{0, 60, 100, 110});
    struct Case {
        HWND target;
        unsigned gapMs;
        std::vector<UINT> expected;
    } cases[] = {
        {logChild, 100, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}},
        {logChild, 600, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}},
        {plain, 100, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}},
    };
    for (const Case& c : cases) {
        ppdui::ui::AdvanceClock(1000);
        Log().clear();
        ppdui::ui::Click(c.target, POINT{5, 5});
        ppdui::ui::PumpMessages();
        ppdui::ui::AdvanceClock(c.gapMs);
        ppdui::ui::Click(c.target, POINT{5, 5});
        ppdui::ui::PumpMessages();
        EXPECT_EQ(MessagesOf(c.target, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK}),
                  c.expected);
    }
}

TEST_F(Input, CaptureSendsMouseInputToTheCapturingWindow) {
    HWND top = TopWindow();
    HWND a = Control(top, u"LogWindow", u"", 0, 1, RECT{0, 0, 50, 50});
    HWND b = Control(top, u"LogWindow", u"", 0, 2, RECT{100, 0, 150, 50});
    ppdui::ui::PumpMessages();  // the move due since the window showed
    SetCapture(a);
    EXPECT_EQ(GetCapture(), a);
    Log().clear();
    ppdui::ui::MouseMove(Screen(b, 5, 5));
    ppdui::ui::PumpMessages();
    EXPECT_EQ(MessagesOf(a, {WM_MOUSEMOVE}).size(), 1u);
    EXPECT_TRUE(MessagesOf(b, {WM_MOUSEMOVE}).empty());
    // Coordinates are in the capturing window's client area, outside it here.
    for (const Logged& l : Log()) {
        if (l.hwnd == a && l.msg == WM_MOUSEMOVE) {
            EXPECT_EQ(GET_X_LPARAM(l.lParam), 105);
        }
    }
    ReleaseCapture();
    EXPECT_EQ(MessagesOf(a, {WM_CAPTURECHANGED}).size(), 1u);
    Log().clear();
    ppdui::ui::MouseMove(Screen(b, 5, 5));
    ppdui::ui::PumpMessages();
    EXPECT_EQ(MessagesOf(b, {WM_SETCURSOR, WM_MOUSEMOVE}),
              (std::vector<UINT>{WM_SETCURSOR, WM_MOUSEMOVE}));
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
}

// A window shown over the resting pointer, or hidden from under it, makes the window
// under the pointer hear it again, as if it had moved; so does a window moved away.
// A child shown or hidden changes nothing there: it is no window of its own on the
// screen.
TEST_F(Input, TopLevelChangesUnderThePointerSendAMove) {
    HWND top = TopWindow();
    HWND below = Control(top, u"LogWindow", u"", 0, 1, RECT{0, 0, 100, 100});
    ppdui::ui::MouseMove(Screen(below, 50, 50));
    ppdui::ui::PumpMessages();
    RECT at{};
    GetWindowRect(below, &at);
    HWND over = CreateWindowExW(0, u"LogWindow", u"", WS_POPUP, at.left, at.top, 100, 100, top,
                                nullptr, nullptr, nullptr);
    ASSERT_NE(over, nullptr);
    HWND child = Control(top, u"LogWindow", u"", 0, 2, RECT{150, 0, 200, 50});
    struct Step {
        const char* what;
        std::function<void()> change;
        HWND hears;  // null: nobody
    } steps[] = {
        {"a pop-up shown over the pointer", [&] { ShowWindow(over, SW_SHOWNOACTIVATE); }, over},
        {"the pop-up hidden", [&] { ShowWindow(over, SW_HIDE); }, below},
        {"a child hidden", [&] { ShowWindow(child, SW_HIDE); }, nullptr},
        {"the pop-up shown and moved away",
         [&] {
             ShowWindow(over, SW_SHOWNOACTIVATE);
             ppdui::ui::PumpMessages();
             Log().clear();
             SetWindowPos(over, nullptr, at.left + 300, at.top, 0, 0,
                          SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
         },
         below},
    };
    for (const Step& step : steps) {
        Log().clear();
        step.change();
        ppdui::ui::PumpMessages();
        std::vector<HWND> heard;
        for (const Logged& l : Log())
            if (l.msg == WM_MOUSEMOVE) heard.push_back(l.hwnd);
        EXPECT_EQ(heard, step.hears ? std::vector<HWND>{step.hears} : std::vector<HWND>{})
            << step.what;
    }
    DestroyWindow(over);
}

TEST_F(Input, DisabledChildLeavesClicksToItsParent) {
    HWND top = TopWindow();
    HWND c = Control(top, u"LogWindow", u"", WS_DISABLED, 1, RECT{0, 0, 50, 50});
    Log().clear();
    ppdui::ui::Click(c, POINT{5, 5});
    ppdui::ui::PumpMessages();
    EXPECT_TRUE(MessagesOf(c, {WM_LBUTTONDOWN}).empty());
    EXPECT_EQ(MessagesOf(top, {WM_LBUTTONDOWN}).size(), 1u);
}

TEST_F(Input, RightClickAndF1ReachTheParentAsContextMenuAndHelp) {
    HWND top = TopWindow();
    HWND c = Control(top, u"LogWindow", u"", WS_TABSTOP, 42, RECT{0, 0, 50, 50});
    Log().clear();
    ppdui::ui::Click(c, POINT{5, 5}, 1);
    ppdui::ui::PumpMessages();
    EXPECT_EQ(MessagesOf(top, {WM_CONTEXTMENU}).size(), 1u);
    for (const Logged& l : Log()) {
        if (l.msg == WM_CONTEXTMENU && l.hwnd == top) {
            EXPECT_EQ(reinterpret_cast<HWND>(l.wParam), c);
        }
    }

    SetFocus(c);
    Log().clear();
    ppdui::ui::PressKey(VK_F1);
    ppdui::ui::PumpMessages();
    ASSERT_EQ(MessagesOf(top, {WM_HELP}).size(), 1u);
    EXPECT_EQ(MessagesOf(c, {WM_KEYDOWN, WM_HELP}), (std::vector<UINT>{WM_KEYDOWN, WM_HELP}));
}

TEST_F(Input, KeysGoToTheFocusAndAltMakesSystemKeys) {
    HWND top = TopWindow();
    HWND c = Control(top, u"LogWindow", u"", 0, 1);
    SetFocus(c);
    Log().clear();
    ppdui::ui::TypeText(u"aB");
    ppdui::ui::PumpMessages();
    std::u16string chars;
    for (const Logged& l : Log())
        if (l.hwnd == c && l.msg == WM_CHAR) chars += static_cast<char16_t>(l.wParam);
    EXPECT_EQ(chars, u"aB");
    Log().clear();
    ppdui::ui::PressKey('F', false, false, true);
    ppdui::ui::PumpMessages();
    EXPECT_EQ(MessagesOf(c, {WM_SYSKEYDOWN, WM_SYSCHAR, WM_KEYDOWN, WM_CHAR}).size(),
              3u);  // Alt, F, char
}

UINT seenState;
LRESULT CALLBACK KeyStateProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_KEYDOWN && w == 'A')
        seenState = ((GetKeyState(VK_CONTROL) & 0x8000) ? 1 : 0) |
                    ((GetKeyState(VK_MENU) & 0x8000) ? 2 : 0);
    return DefWindowProcW(h, m, w, l);
}

TEST_F(Input, KeyStateFollowsTheMessagesAsTheyAreTaken) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = KeyStateProc;
    wc.lpszClassName = u"KeyState";
    RegisterClassW(&wc);
    HWND top = TopWindow();
    HWND c = Control(top, u"KeyState", u"", 0, 1);
    SetFocus(c);
    ppdui::ui::Key(VK_CONTROL, true);
    ppdui::ui::Key('A', true);
    ppdui::ui::Key('A', false);
    ppdui::ui::Key(VK_CONTROL, false);
    EXPECT_FALSE(GetAsyncKeyState(VK_CONTROL) & 0x8000);
    seenState = 0;
    ppdui::ui::PumpMessages();
    EXPECT_EQ(seenState, 1u);
}

}  // namespace
