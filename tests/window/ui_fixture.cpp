/*
 * Records the messages LogProc receives in one process-wide list, which two filters read back by
 * window or by control id. SetUp resets the clock, input, message boxes and idle handler, then
 * drains the queue before clearing the list, so leftovers from an earlier test are not counted.
 * TearDown destroys what created_ lists, so a top-level window a test makes itself should be
 * pushed there too.
 */
#include "ui_fixture.h"

#include <algorithm>

namespace uitest {

std::vector<Logged>& Log() {
    static std::vector<Logged> log;
    return log;
}

LRESULT CALLBACK LogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Logged before the default handling, so messages that DefWindowProcW sends in turn come after
    // their cause.
    Log().push_back({hwnd, msg, wParam, lParam});
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

void RegisterLogClass() {
    static bool done = false;
    if (done) return;
    WNDCLASSW wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = LogProc;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = u"LogWindow";
    ASSERT_NE(RegisterClassW(&wc), 0);
    done = true;
}

std::vector<UINT> MessagesOf(HWND hwnd, const std::vector<UINT>& only) {
    std::vector<UINT> out;
    for (const Logged& l : Log())
        if (l.hwnd == hwnd &&
            (only.empty() || std::find(only.begin(), only.end(), l.msg) != only.end()))
            out.push_back(l.msg);
    return out;
}

// For a control's notification lParam holds its window handle; the null test drops menu and
// accelerator commands with the same id.
std::vector<WORD> CommandsFrom(int id) {
    std::vector<WORD> out;
    for (const Logged& l : Log())
        if (l.msg == WM_COMMAND && LOWORD(l.wParam) == id && l.lParam)
            out.push_back(HIWORD(l.wParam));
    return out;
}

void UiTest::SetUp() {
    TempRootTest::SetUp();
    ppdui::ui::UseVirtualClock(true);
    ppdui::ui::ResetInput();
    ppdui::ui::ClearMessageBoxes();
    ppdui::ui::SetIdleHandler(nullptr);
    RegisterLogClass();
    ppdui::ui::PumpMessages();
    Log().clear();
}

void UiTest::TearDown() {
    for (HWND h : created_)
        if (IsWindow(h)) DestroyWindow(h);
    ppdui::ui::PumpMessages();
    ppdui::ui::SetIdleHandler(nullptr);
    TempRootTest::TearDown();
}

HWND UiTest::TopWindow() {
    HWND h = CreateWindowExW(0, u"LogWindow", u"Top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100,
                             300, 200, nullptr, nullptr, nullptr, nullptr);
    created_.push_back(h);
    return h;
}

HWND UiTest::Control(HWND parent, const char16_t* cls, const char16_t* text, DWORD style, int id,
                     RECT r) {
    // The default rectangle {10, 10, 110, 34} becomes a 100 x 24 control. It is not added to
    // created_, since it is destroyed with its parent.
    return CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                           r.right - r.left, r.bottom - r.top, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

}  // namespace uitest
