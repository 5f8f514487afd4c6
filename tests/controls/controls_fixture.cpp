/*
 * Gives the control tests a parent window whose procedure logs the scroll and command messages
 * that reach it. Record stamps each one with the clock time and the focus and appends it to a
 * single list, which tests read directly or through Scrolls. SetUp has to run before a window is
 * made, since it registers the parent's class, and it empties the list so that no test sees
 * another's events.
 */
#include "controls_fixture.h"

#include "controls/control_classes.h"
#include "platform/modules.h"

namespace controls_test {
namespace {

LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_VSCROLL || msg == WM_HSCROLL || msg == WM_COMMAND) {
        Record(hwnd, msg, wParam, lParam);
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

void RegisterOnce() {
    // A failed ASSERT returns from this function, so done is set only after both registrations
    // have succeeded.
    static bool done = false;
    if (done) return;
    WNDCLASSW wc{};
    wc.lpfnWndProc = ParentProc;
    wc.lpszClassName = u"ControlsParent";
    ASSERT_NE(RegisterClassW(&wc), 0);
    ASSERT_TRUE(controls::RegisterControlClasses(GetModuleHandleW(nullptr)));
    done = true;
}

}  // namespace

std::vector<Event>& Events() {
    static std::vector<Event> events;
    return events;
}

void Record(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Events().push_back({hwnd, msg, wParam, lParam, ppdui::ui::ClockNow(), GetFocus()});
}

void ControlsTest::SetUp() {
    TempRootTest::SetUp();
    ppdui::ui::UseVirtualClock(true);
    ppdui::ui::ResetInput();
    RegisterOnce();
    ppdui::ui::PumpMessages();
    // Cleared last, because the pumping above may deliver messages that get recorded.
    Events().clear();
}

void ControlsTest::TearDown() {
    ppdui::ui::ResetInput();
    // Only parents are listed, as destroying one also destroys its children. A window that is
    // already gone is skipped.
    for (HWND h : windows_)
        if (IsWindow(h)) DestroyWindow(h);
    ppdui::ui::PumpMessages();
    TempRootTest::TearDown();
}

HWND ControlsTest::Parent() {
    HWND h = CreateWindowExW(0, u"ControlsParent", u"Parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100,
                             100, 300, 200, nullptr, nullptr, nullptr, nullptr);
    windows_.push_back(h);
    return h;
}

// The rectangle holds edges, so {10, 10, 110, 30} becomes a 100 x 20 window at (10, 10). For a
// child window the menu argument carries the control id.
HWND ControlsTest::Child(HWND parent, const char16_t* cls, const char16_t* text, DWORD style,
                         int id, RECT r) {
    return CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                           r.right - r.left, r.bottom - r.top, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

std::vector<Event> ControlsTest::Scrolls() const {
    std::vector<Event> out;
    for (const Event& e : Events())
        if (e.msg == WM_VSCROLL || e.msg == WM_HSCROLL) out.push_back(e);
    return out;
}

POINT ScreenPoint(HWND hwnd, int x, int y) {
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    return p;
}

}  // namespace controls_test
