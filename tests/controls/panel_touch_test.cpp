// The text panel's text and the control-touch subclassing.
#include <algorithm>
#include <string>

#include "controls/control_classes.h"
#include "controls/control_touch.h"
#include "controls/panel_control.h"
#include "controls/spin_control.h"
#include "controls_fixture.h"
#include "platform/controls.h"
#include "platform/modules.h"

using namespace controls;
using namespace controls_test;

namespace {

class Panel : public ControlsTest {};

TEST_F(Panel, KeepsTheFirst255Characters) {
    HWND parent = Parent();
    HWND panel = Child(parent, kPanelClassName, u"2,11,12", kPanelShowsText | kPanelRaised, 50,
                       RECT{10, 10, 210, 60});
    ASSERT_NE(panel, nullptr);
    std::u16string text;
    // The repeating alphabet makes a shifted or reordered copy show up, which a single repeated
    // letter would hide.
    for (int i = 0; i < 300; ++i)
        text += static_cast<char16_t>(u'a' + i % 26);
    EXPECT_TRUE(SetWindowTextW(panel, text.c_str()));
    EXPECT_EQ(GetWindowTextLengthW(panel), 255);
    // Larger than the 300 characters set, so the cut at 255 is the panel's and not this buffer's.
    WCHAR back[400] = {};
    GetWindowTextW(panel, back, 400);
    EXPECT_EQ(std::u16string(back), text.substr(0, 255));

    // A shorter text has to replace the long one completely, with none of its tail left behind.
    SetWindowTextW(panel, u"Short hint");
    GetWindowTextW(panel, back, 400);
    EXPECT_EQ(std::u16string(back), u"Short hint");
}

class Touch : public ControlsTest {
  protected:
    // Reads the window procedure now in place; a test compares it before and after
    // SubclassDialogControls to see whether the control was subclassed.
    static WNDPROC Proc(HWND h) {
        return reinterpret_cast<WNDPROC>(GetWindowLongPtrW(h, GWLP_WNDPROC));
    }
};

// An edit also sends its parent ordinary WM_COMMAND notifications, such as the one for gaining
// focus, so the command value and the control's handle in lParam both have to match.
std::vector<Event> TouchesFrom(HWND control) {
    std::vector<Event> out;
    for (const Event& e : Events())
        if (e.msg == WM_COMMAND && e.wParam == kControlTouchCommand &&
            reinterpret_cast<HWND>(e.lParam) == control)
            out.push_back(e);
    return out;
}

TEST_F(Touch, ClickIntoAnEditTellsTheParentFirst) {
    HWND dialog = Parent();
    HWND edit = Child(dialog, u"Edit", u"12", WS_BORDER, 10, RECT{10, 10, 110, 30});
    WNDPROC standard = Proc(edit);
    SubclassDialogControls(dialog);
    ASSERT_NE(Proc(edit), standard);

    // The focus starts on the dialog so that the click has to move it, and the list is emptied
    // afterwards so that only the click's own messages are examined.
    SetFocus(dialog);
    Events().clear();
    ppdui::ui::Click(edit, POINT{5, 5});
    ppdui::ui::PumpMessages();
    // The first command came while the edit had not yet taken the click (and with it
    // the focus); afterwards it has the focus.
    const std::vector<Event> touches = TouchesFrom(edit);
    ASSERT_FALSE(touches.empty());
    EXPECT_EQ(touches.front().hwnd, dialog);
    // Compares the focus stored by Record when the command arrived, not the focus now. That is
    // what proves the order: the parent was told first, and the edit took the focus later.
    EXPECT_NE(touches.front().focus, edit);
    EXPECT_EQ(GetFocus(), edit);

    // Focus given from the keyboard side is reported too.
    SetFocus(dialog);
    Events().clear();
    SetFocus(edit);
    // No pumping is needed, because SetFocus sends its messages before it returns and the command
    // reaches the parent within that call. Exactly one is expected here, while the click above
    // only has to give at least one.
    EXPECT_EQ(TouchesFrom(edit).size(), 1u);
}

TEST_F(Touch, OnlyTheStandardControlsAndTheSpinAreSubclassed) {
    HWND dialog = Parent();
    struct Case {
        const char16_t* cls;
        DWORD style;
        bool subclassed;
    } cases[] = {
        {u"Button", 0, true},  {u"ComboBox", 0, true},      {u"Edit", 0, true},
        {u"ListBox", 0, true}, {u"ScrollBar", 0, true},     {kSpinClassName, 0, true},
        {u"Static", 0, false}, {kPanelClassName, 0, false},
    };
    // Holds each child with its procedure from before the subclassing, in the order of cases, so
    // that one index serves both lists below.
    std::vector<std::pair<HWND, WNDPROC>> children;
    int id = 100;
    for (const Case& c : cases) {
        HWND h = Child(dialog, c.cls, u"", c.style, id++, RECT{0, 0, 20, 20});
        ASSERT_NE(h, nullptr);
        children.emplace_back(h, Proc(h));
    }
    SubclassDialogControls(dialog);
    for (std::size_t i = 0; i < children.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Proc(children[i].first) != children[i].second, cases[i].subclassed);
    }
}

TEST_F(Touch, StaticTextsSendNothing) {
    HWND dialog = Parent();
    // SS_NOTIFY lets the label receive the mouse; without it the click would pass through to the
    // dialog and the test would prove nothing about static controls.
    HWND label = Child(dialog, u"Static", u"Copies:", SS_NOTIFY, 11, RECT{10, 40, 110, 60});
    HWND edit = Child(dialog, u"Edit", u"", WS_BORDER, 10, RECT{10, 10, 110, 30});
    SubclassDialogControls(dialog);
    Events().clear();
    ppdui::ui::Click(label, POINT{5, 5});
    ppdui::ui::PumpMessages();
    // Goes through every recorded event instead of calling TouchesFrom(label), so a touch command
    // naming another control fails the test too.
    for (const Event& e : Events())
        EXPECT_NE(e.wParam, kControlTouchCommand);
    (void)edit;
}

TEST_F(Touch, ClassesGoAtDetachAndComeBack) {
    const HINSTANCE self = GetModuleHandleW(nullptr);
    // A window class can be unregistered only when none of its windows exist, so this comes before
    // any spin or panel is created. The parent's own class is registered separately and stays
    // usable.
    UnregisterControlClasses(self);
    WNDCLASSW info{};
    EXPECT_FALSE(GetClassInfoW(nullptr, kSpinClassName, &info));
    EXPECT_FALSE(GetClassInfoW(nullptr, kPanelClassName, &info));
    // Without the recorded procedures nothing is subclassed.
    HWND dialog = Parent();
    HWND edit = Child(dialog, u"Edit", u"", 0, 10, RECT{10, 10, 110, 30});
    WNDPROC before = Proc(edit);
    SubclassDialogControls(dialog);
    EXPECT_EQ(Proc(edit), before);

    // Later tests depend on this call: RegisterOnce has already set done and will not register the
    // classes again. The checks above use EXPECT, so a failure there does not skip it.
    ASSERT_TRUE(RegisterControlClasses(self));
    ASSERT_TRUE(GetClassInfoW(nullptr, kSpinClassName, &info));
    // The mask limits the check to these four bits; the class may carry other styles as well.
    EXPECT_EQ(info.style & (CS_GLOBALCLASS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW),
              CS_GLOBALCLASS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
    // Each spin window has room for exactly one pointer in its extra bytes.
    EXPECT_EQ(info.cbWndExtra, static_cast<int>(sizeof(void*)));
    EXPECT_EQ(info.lpfnWndProc, SpinWindowProc);
}

}  // namespace
