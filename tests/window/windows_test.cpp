// Windows and messages: creation and destruction order, subclassing, window data,
// the queue, timers on the virtual clock, geometry and relations.
#include <algorithm>

#include "platform/controls.h"
#include "platform/error.h"
#include "platform/text.h"
#include "ui_fixture.h"

using namespace uitest;

namespace {

class Windows : public UiTest {};

TEST_F(Windows, CreationSendsTheDocumentedMessagesInOrder) {
    HWND top = CreateWindowExW(0, u"LogWindow", u"T", WS_OVERLAPPEDWINDOW, 10, 10, 200, 100,
                               nullptr, nullptr, nullptr, nullptr);
    created_.push_back(top);
    // The window lacks WS_VISIBLE, so the list stops at WM_MOVE with no showing messages.
    std::vector<UINT> expected{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE};
    EXPECT_EQ(MessagesOf(top), expected);

    Log().clear();
    HWND child = CreateWindowExW(0, u"LogWindow", u"c", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, top,
                                 reinterpret_cast<HMENU>(7), nullptr, nullptr);
    // WS_VISIBLE adds the last three messages to the sequence seen for the hidden top window.
    std::vector<UINT> childExpected{
        WM_NCCREATE,   WM_NCCALCSIZE,        WM_CREATE,          WM_SIZE, WM_MOVE,
        WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED};
    EXPECT_EQ(MessagesOf(child), childExpected);
    // The log was cleared after the top window was made, so the one notification must come from
    // this child's creation.
    EXPECT_EQ(MessagesOf(top, {WM_PARENTNOTIFY}), std::vector<UINT>{WM_PARENTNOTIFY});
    EXPECT_EQ(GetDlgCtrlID(child), 7);
}

TEST_F(Windows, DestructionSendsDestroyParentFirstAndNcDestroyChildFirst) {
    HWND top = TopWindow();
    HWND child = Control(top, u"LogWindow", u"c", 0, 1);
    HWND grandchild = Control(child, u"LogWindow", u"g", 0, 2);
    Log().clear();
    ASSERT_TRUE(DestroyWindow(top));
    // Handle and message are kept together because the order across three windows is what counts,
    // which MessagesOf, limited to one window, cannot show.
    std::vector<std::pair<HWND, UINT>> order;
    for (const Logged& l : Log())
        if (l.msg == WM_DESTROY || l.msg == WM_NCDESTROY) order.push_back({l.hwnd, l.msg});
    std::vector<std::pair<HWND, UINT>> expected{
        {top, WM_DESTROY},          {child, WM_DESTROY},   {grandchild, WM_DESTROY},
        {grandchild, WM_NCDESTROY}, {child, WM_NCDESTROY}, {top, WM_NCDESTROY}};
    EXPECT_EQ(order, expected);
    EXPECT_FALSE(IsWindow(child));
    EXPECT_FALSE(IsWindow(grandchild));
    // Clearing the error first proves that the code read below was set by the second DestroyWindow
    // and is not a leftover.
    SetLastError(0);
    EXPECT_FALSE(DestroyWindow(top));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST_F(Windows, FailedCreateMessageDestroysTheWindow) {
    WNDCLASSW wc{};
    // WM_NCCREATE still gets its normal answer from DefWindowProcW, so creation goes on as far as
    // WM_CREATE, where -1 makes CreateWindowW destroy the window and return null.
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_CREATE) return -1;
        return DefWindowProcW(h, m, w, l);
    };
    wc.lpszClassName = u"Refuses";
    RegisterClassW(&wc);
    EXPECT_EQ(
        CreateWindowW(u"Refuses", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
        nullptr);
    EXPECT_EQ(CreateWindowW(u"NoSuchClass", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                            nullptr),
              nullptr);
    EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
}

TEST_F(Windows, ClassRegistrationAndSystemClassProcedures) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = LogProc;
    wc.lpszClassName = u"LogWindow";
    // SetUp has already registered this name, so a second registration must return 0 and leave the
    // first in place.
    EXPECT_EQ(RegisterClassW(&wc), 0);
    EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);

    for (const char16_t* name :
         {u"Button", u"ComboBox", u"Edit", u"ListBox", u"ScrollBar", u"Static"}) {
        WNDCLASSW info{};
        ASSERT_TRUE(GetClassInfoW(nullptr, name, &info)) << ppdui::ToUtf8(name);
        EXPECT_NE(info.lpfnWndProc, nullptr);
        HWND top = TopWindow();
        HWND c = Control(top, name, u"", 0, 1);
        // A new control starts with its class's procedure. The subclassing test depends on the
        // same rule when it expects LogProc as the previous procedure.
        EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(c, GWLP_WNDPROC)), info.lpfnWndProc);
        WCHAR cls[51];
        GetClassNameW(c, cls, 51);
        // Class names are matched without regard to case, so the spelling returned may differ from
        // the one asked for.
        EXPECT_TRUE(ppdui::EqualsNoCase(cls, name));
    }
}

// A window procedure has no parameter for test data, so the procedure to call next lives at file
// scope. It must be set before a message reaches OuterProc.
WNDPROC previous;
std::vector<std::string> chain;
LRESULT CALLBACK OuterProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    // Just the test's own message is noted, so other traffic cannot change the count, but every
    // message is passed on.
    if (m == WM_USER + 5) chain.push_back("outer");
    return CallWindowProcW(previous, h, m, w, l);
}

TEST_F(Windows, SubclassChainsThroughCallWindowProc) {
    HWND top = TopWindow();
    chain.clear();
    previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(top, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(OuterProc)));
    EXPECT_EQ(previous, LogProc);
    Log().clear();
    // The message passes through OuterProc to LogProc, so it shows up once in chain and once in
    // the log.
    SendMessageW(top, WM_USER + 5, 1, 2);
    EXPECT_EQ(chain, std::vector<std::string>{"outer"});
    EXPECT_EQ(MessagesOf(top), std::vector<UINT>{WM_USER + 5});
    // With the old procedure back, the second send bypasses OuterProc and chain keeps its single
    // entry.
    SetWindowLongPtrW(top, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    SendMessageW(top, WM_USER + 5, 1, 2);
    EXPECT_EQ(chain.size(), 1u);

    // The call returns the former value, which is 0 for a window whose user data was never set.
    EXPECT_EQ(SetWindowLongPtrW(top, GWLP_USERDATA, 1234), 0);
    EXPECT_EQ(GetWindowLongPtrW(top, GWLP_USERDATA), 1234);
}

TEST_F(Windows, PostedMessagesArriveInOrderAndQuitEndsTheLoop) {
    HWND top = TopWindow();
    // Empties the queue of whatever creation left there, so got holds just what is posted below.
    ppdui::ui::PumpMessages();
    PostMessageW(top, WM_USER + 1, 0, 0);
    PostMessageW(top, WM_USER + 2, 0, 0);
    PostQuitMessage(3);
    MSG msg;
    std::vector<UINT> got;
    // GetMessageW returns 0 for WM_QUIT after filling msg. The loop therefore ends before WM_QUIT
    // is added to got, and the exit code can still be read from msg.wParam.
    while (GetMessageW(&msg, nullptr, 0, 0)) {
        got.push_back(msg.message);
        DispatchMessageW(&msg);
    }
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3u);
    std::vector<UINT> expected{WM_USER + 1, WM_USER + 2};
    EXPECT_EQ(got, expected);
    EXPECT_FALSE(PostMessageW(reinterpret_cast<HWND>(0x12345), WM_USER, 0, 0));
}

TEST_F(Windows, TimersFollowTheVirtualClock) {
    HWND top = TopWindow();
    ppdui::ui::PumpMessages();
    Log().clear();
    EXPECT_EQ(SetTimer(top, 77, 300, nullptr), 77u);
    // One millisecond short of the period nothing may fire; the next step of 1 reaches 300 and
    // gives the first message.
    ppdui::ui::AdvanceClock(299);
    EXPECT_TRUE(MessagesOf(top, {WM_TIMER}).empty());
    ppdui::ui::AdvanceClock(1);
    EXPECT_EQ(MessagesOf(top, {WM_TIMER}).size(), 1u);
    // The clock is now 1200 past SetTimer, so the timer has fired at 300, 600, 900 and 1200. Each
    // elapsed period gives its own message, even within one large step.
    ppdui::ui::AdvanceClock(900);
    EXPECT_EQ(MessagesOf(top, {WM_TIMER}).size(), 4u);
    // Setting the same timer again restarts it with the new period.
    SetTimer(top, 77, 50, nullptr);
    // 1000 / 50 gives 20 more messages on top of the 4 before. A second timer still running at the
    // old period would push the total above 24.
    ppdui::ui::AdvanceClock(1000);
    EXPECT_EQ(MessagesOf(top, {WM_TIMER}).size(), 24u);
    EXPECT_TRUE(KillTimer(top, 77));
    ppdui::ui::AdvanceClock(1000);
    EXPECT_EQ(MessagesOf(top, {WM_TIMER}).size(), 24u);
    // The timer is already gone, so killing it again reports failure.
    EXPECT_FALSE(KillTimer(top, 77));
    // A destroyed window's timers stop.
    SetTimer(top, 1, 10, nullptr);
    DestroyWindow(top);
    ppdui::ui::AdvanceClock(100);
}

TEST_F(Windows, GeometryMapsBetweenClientAndScreen) {
    // A popup without border or caption has its client area at the window's own corner, (100, 50).
    // This keeps the sums below free of frame sizes.
    HWND top = CreateWindowExW(0, u"LogWindow", u"", WS_POPUP | WS_VISIBLE, 100, 50, 200, 100,
                               nullptr, nullptr, nullptr, nullptr);
    created_.push_back(top);
    HWND child = Control(top, u"LogWindow", u"", WS_BORDER, 1, RECT{10, 20, 60, 40});
    RECT r;
    GetWindowRect(child, &r);
    // The child's place is relative to the parent's client area: 100 + 10 = 110 and 50 + 20 = 70.
    EXPECT_EQ(r.left, 110);
    EXPECT_EQ(r.top, 70);
    GetClientRect(child, &r);
    EXPECT_EQ(r.right, 48);  // one-pixel border each side
    EXPECT_EQ(r.bottom, 18);
    POINT p{0, 0};
    ClientToScreen(child, &p);
    // The client area begins inside the border, one pixel further than the window's corner at
    // (110, 70).
    EXPECT_EQ(p.x, 111);
    EXPECT_EQ(p.y, 71);
    POINT q{5, 5};
    MapWindowPoints(child, top, &q, 1);
    // Child offset, border and point add up: 10 + 1 + 5 = 16 across and 20 + 1 + 5 = 26 down.
    EXPECT_EQ(q.x, 16);
    EXPECT_EQ(q.y, 26);
    EXPECT_EQ(GetParent(child), top);
    EXPECT_EQ(GetAncestor(child, GA_ROOT), top);
    EXPECT_TRUE(IsChild(top, child));
    // WindowFromPoint takes screen coordinates and ChildWindowFromPoint those of the parent's
    // client area, so the two points are the same spot: (115 - 100, 75 - 50) is (15, 25).
    EXPECT_EQ(WindowFromPoint(POINT{115, 75}), child);
    EXPECT_EQ(ChildWindowFromPoint(top, POINT{15, 25}), child);
    RECT work;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_EQ(work.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_LT(work.bottom, GetSystemMetrics(SM_CYSCREEN));
}

TEST_F(Windows, TextEnablingShowingAndChildEnumeration) {
    HWND top = TopWindow();
    HWND a = Control(top, u"Static", u"a", 0, 1);
    HWND b = Control(top, u"Static", u"b", 0, 2);
    HWND inner = Control(a, u"Static", u"inner", 0, 3);
    SetWindowTextW(b, u"changed");
    WCHAR buf[4];
    // The size of 4 includes the terminating null, so three characters are copied and three
    // reported, while GetWindowTextLengthW still gives the full 7.
    EXPECT_EQ(GetWindowTextW(b, buf, 4), 3);
    EXPECT_EQ(std::u16string(buf), u"cha");
    EXPECT_EQ(GetWindowTextLengthW(b), 7);
    std::vector<HWND> seen;
    EnumChildWindows(
        top,
        [](HWND h, LPARAM p) {
            // The vector travels in the LPARAM; returning TRUE keeps the enumeration going.
            reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&seen));
    // Each child is followed by its own descendants, so inner comes between a and b though it was
    // created last.
    EXPECT_EQ(seen, (std::vector<HWND>{a, inner, b}));
    // EnableWindow returns whether the window was disabled before the call, hence FALSE the first
    // time and nonzero the second.
    EXPECT_EQ(EnableWindow(a, FALSE), FALSE);
    EXPECT_NE(EnableWindow(a, FALSE), FALSE);
    EXPECT_FALSE(IsWindowEnabled(a));
    EXPECT_TRUE(ShowWindow(b, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(b));
    ShowWindow(top, SW_HIDE);
    // The child was not hidden itself; a window counts as visible just when its ancestors are
    // visible too.
    EXPECT_FALSE(IsWindowVisible(a));
}

TEST_F(Windows, PaintMessagesComeWhenTheQueueIsEmpty) {
    HWND top = TopWindow();
    ppdui::ui::PumpMessages();
    Log().clear();
    // Invalidated before the post on purpose: WM_PAINT must still come after WM_USER, because it
    // is made when no posted message is waiting.
    InvalidateRect(top, nullptr, TRUE);
    PostMessageW(top, WM_USER, 0, 0);
    ppdui::ui::PumpMessages();
    // WM_ERASEBKGND comes last because it is sent while DefWindowProcW handles WM_PAINT, which
    // LogProc has logged by then.
    EXPECT_EQ(MessagesOf(top, {WM_USER, WM_PAINT, WM_ERASEBKGND}),
              (std::vector<UINT>{WM_USER, WM_PAINT, WM_ERASEBKGND}));
    RECT r;
    // The default paint handling validated the window, so no update region is left.
    EXPECT_FALSE(GetUpdateRect(top, &r, FALSE));
}

}  // namespace
