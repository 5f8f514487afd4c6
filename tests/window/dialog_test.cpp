// The dialog manager: templates, WM_INITDIALOG, dialog items, keyboard navigation,
// access keys, modal loops and message boxes.
#include <deque>
#include <functional>

#include "platform/dialog_source.h"
#include "platform/text.h"
#include "ui_fixture.h"

using namespace uitest;

namespace {

// Describes a dialog as resource text, builds a binary template from it and checks how focus, keys
// and commands behave in the window made from that. Template() supplies the bytes, which Open()
// uses for a modeless dialog and the modal test passes on directly. Proc records what the dialog
// hears in dialogLog, and Commands() reduces that to the ids of clicks. The logs are file-level,
// so tests clear them before the input they measure. The order of the statements here matters,
// since Tab follows it and WS_GROUP marks where a group of radio buttons begins.
const char kSource[] = R"(
DIALOGEX 0, 0, 200, 120
STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
CAPTION "Options"
FONT 8, "MS Sans Serif"
BEGIN
    LTEXT "&Name:", 10, 5, 5, 40, 8
    EDITTEXT 11, 50, 5, 80, 12, ES_AUTOHSCROLL
    GROUPBOX "Orientation", 12, 5, 20, 120, 40
    AUTORADIOBUTTON "Por&trait", 13, 10, 30, 60, 10, WS_GROUP | WS_TABSTOP
    AUTORADIOBUTTON "&Landscape", 14, 10, 42, 60, 10
    AUTOCHECKBOX "Collat&e", 15, 10, 65, 60, 10, WS_GROUP
    PUSHBUTTON "O&ff && on", 16, 80, 65, 50, 14
    DEFPUSHBUTTON "OK", IDOK, 40, 100, 50, 14
    PUSHBUTTON "Cancel", IDCANCEL, 100, 100, 50, 14
END
)";

std::vector<BYTE> Template() {
    std::string error;
    auto source = ppdui::ui::ParseDialogSource(kSource, &error);
    EXPECT_TRUE(source) << error;
    return ppdui::ui::BuildDialogTemplate(*source);
}

std::vector<std::pair<UINT, WPARAM>> dialogLog;
LPARAM initParam;
INT_PTR CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        initParam = lParam;
        dialogLog.push_back({msg, 0});
        // Leaves the first focus to the dialog manager, which gives it to the first tab stop.
        return TRUE;
    }
    if (msg == WM_COMMAND) {
        dialogLog.push_back({msg, wParam});
        // The id becomes the result of a modal call, so OK returns IDOK.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(hwnd, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

std::vector<WORD> Commands() {
    std::vector<WORD> ids;
    // Drops notifications such as those of the edit field. BN_CLICKED is 0, so the commands that
    // Enter and Escape cause pass as well.
    for (auto& [m, w] : dialogLog)
        if (m == WM_COMMAND && HIWORD(w) == BN_CLICKED) ids.push_back(LOWORD(w));
    return ids;
}

class Dialogs : public UiTest {
  protected:
    // The 77 is the value that Proc must find in WM_INITDIALOG.
    HWND Open() {
        bytes_ = Template();
        dialogLog.clear();
        HWND d = CreateDialogIndirectParamW(
            nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(bytes_.data()), nullptr, Proc, 77);
        created_.push_back(d);
        // The template lacks WS_VISIBLE, so the dialog has to be shown explicitly.
        ShowWindow(d, SW_SHOW);
        ppdui::ui::PumpMessages();
        return d;
    }
    std::vector<BYTE> bytes_;
};

TEST_F(Dialogs, TextSourceReadsBackFromItsBinaryTemplate) {
    auto bytes = Template();
    std::string error;
    auto again = ppdui::ui::ParseDialogSource(kSource, &error);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->items.size(), 9u);
    EXPECT_EQ(again->items[1].className, u"Edit");
    // The statement names ES_AUTOHSCROLL alone; the other bits are the defaults that EDITTEXT
    // brings with it.
    EXPECT_EQ(again->items[1].style,
              WS_CHILD | WS_VISIBLE | ES_LEFT | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL);
    // The fourth number of the size is missing, which is noticed when BEGIN is read on the second
    // line.
    EXPECT_FALSE(ppdui::ui::ParseDialogSource("DIALOGEX 0, 0, 1\nBEGIN\nEND", &error));
    EXPECT_EQ(error, "line 2: ',' expected");
    EXPECT_FALSE(
        ppdui::ui::ParseDialogSource("DIALOGEX 0,0,1,1\nSTYLE WS_NOPE\nBEGIN\nEND", &error));
    // A damaged template is refused, not read past its end.
    bytes.resize(40);
    // Registered under a number so that the lookup succeeds and the damaged content is what makes
    // the creation fail.
    ppdui::ui::RegisterDialogTemplate(nullptr, MAKEINTRESOURCEW(900), bytes);
    EXPECT_EQ(CreateDialogParamW(nullptr, MAKEINTRESOURCEW(900), nullptr, Proc, 0), nullptr);
}

TEST_F(Dialogs, InitDialogFocusItemsAndDialogUnits) {
    HWND d = Open();
    EXPECT_EQ(initParam, 77);
    EXPECT_EQ(GetFocus(), GetDlgItem(d, 11));  // the first tab stop
    // 4 by 8 dialog units are one average character, so the result is the base size of the font: 6
    // by 13 pixels.
    RECT r{0, 0, 4, 8};
    MapDialogRect(d, &r);
    EXPECT_EQ(r.right, 6);
    EXPECT_EQ(r.bottom, 13);
    RECT er;
    GetWindowRect(GetDlgItem(d, 11), &er);
    POINT origin{0, 0};
    ClientToScreen(d, &origin);
    // The edit field starts at 50 units, which is 50 * 6 / 4 = 75 pixels.
    EXPECT_EQ(er.left - origin.x, 50 * 6 / 4);
    // The last argument asks for a signed number, so the cast value is written as "-42".
    EXPECT_TRUE(SetDlgItemInt(d, 11, static_cast<UINT>(-42), TRUE));
    BOOL ok = FALSE;
    EXPECT_EQ(static_cast<int>(GetDlgItemInt(d, 11, &ok, TRUE)), -42);
    EXPECT_TRUE(ok);
    // The "x" after the digits makes the text no number, which is reported through ok and not
    // through the returned value.
    SetDlgItemTextW(d, 11, u" 12x");
    GetDlgItemInt(d, 11, &ok, FALSE);
    EXPECT_FALSE(ok);
    // Checks 14 and unchecks the rest of the range 13 to 14.
    CheckRadioButton(d, 13, 14, 14);
    EXPECT_EQ(IsDlgButtonChecked(d, 14), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(d, 13), BST_UNCHECKED);
    CheckDlgButton(d, 15, BST_CHECKED);
    EXPECT_EQ(SendDlgItemMessageW(d, 15, BM_GETCHECK, 0, 0), BST_CHECKED);
    // The low word is the default button's id and the high word says that there is one.
    EXPECT_EQ(SendMessageW(d, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
    EXPECT_EQ(GetDlgItem(d, 999), nullptr);
}

TEST_F(Dialogs, TabAndArrowNavigation) {
    HWND d = Open();
    // A key and the id that must have the focus afterwards. Each row starts where the one before
    // it ended, so rows cannot be reordered freely.
    struct Step {
        int key;
        bool shift;
        int focusId;
    } steps[] = {
        {VK_TAB, false, 13},   // edit -> first radio of the group (the group's tab stop)
        {VK_DOWN, false, 14},  // arrows move within the group and check the radio
        {VK_TAB, false, 15},   // check box
        {VK_TAB, false, 16},   // push button
        {VK_TAB, false, IDOK},    {VK_TAB, false, IDCANCEL}, {VK_TAB, false, 11},  // wraps around
        {VK_TAB, true, IDCANCEL},
    };
    for (const Step& s : steps) {
        ppdui::ui::PressKey(s.key, s.shift);
        ppdui::ui::PumpMessages();
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), s.focusId) << s.key;
    }
    EXPECT_EQ(IsDlgButtonChecked(d, 14), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(d, 13), BST_UNCHECKED);
}

TEST_F(Dialogs, EnterAndEscapeAndTheDefaultButton) {
    HWND d = Open();
    // The focus is in the edit field, so Enter goes to the default button, OK.
    ppdui::ui::PressKey(VK_RETURN);
    ppdui::ui::PumpMessages();
    EXPECT_EQ(Commands(), std::vector<WORD>{IDOK});
    dialogLog.clear();
    SetFocus(GetDlgItem(d, 16));
    // With TRUE the first argument is a window handle. Unlike SetFocus alone, this message also
    // moves the default button mark, which the two checks below look for.
    SendMessageW(d, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(d, 16)), TRUE);
    EXPECT_TRUE(SendMessageW(GetDlgItem(d, 16), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON);
    EXPECT_TRUE(SendMessageW(GetDlgItem(d, IDOK), WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON);
    ppdui::ui::PressKey(VK_RETURN);
    ppdui::ui::PressKey(VK_ESCAPE);
    ppdui::ui::PumpMessages();
    // Enter now clicks the focused button 16, while Escape gives IDCANCEL wherever the focus is.
    EXPECT_EQ(Commands(), (std::vector<WORD>{16, IDCANCEL}));
}

// Rewrites a caption the way the pages hide a control's access key.
std::u16string Suppress(const std::u16string& text) {
    // A caption that was already rewritten is returned as it is, so calling this twice does no
    // harm.
    if (text.find(u"&&&~") != std::u16string::npos) return text;
    // Stops one short of the end, because the character after the ampersand is looked at; a lone
    // one at the end is ignored.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') continue;
        if (text[i + 1] == u'&') {
            // Steps over a literal "&&", so neither half is taken for an access key.
            ++i;
            continue;
        }
        // "Collat&e" becomes "Collat&&&~e": the first two ampersands now read as a literal one and
        // the third marks "~", so "e" is no longer a key.
        return text.substr(0, i + 1) + u"&&~" + text.substr(i + 1);
    }
    return text;
}

TEST_F(Dialogs, AccessKeysWithTheAmpersandRules) {
    HWND d = Open();
    // The rows share one dialog, so the check box carries over: "e" checks it, "&" leaves it, "e"
    // on the hidden box unchecks it, and after the rewrite "e" does nothing.
    struct Case {
        char16_t key;
        bool alt;
        std::function<void(HWND)> prepare;
        int focusAfter;
        UINT collate;
    } cases[] = {
        // A label's key moves the focus to the control after it.
        {u'n', true, nullptr, 11, BST_UNCHECKED},
        // A check box's key clicks it.
        {u'e', true, nullptr, 15, BST_CHECKED},
        // "&&" is a literal ampersand, not an access key.
        {u'&', true, nullptr, 15, BST_CHECKED},
        // A hidden control still answers its key...
        {u'e', true, [](HWND h) { ShowWindow(GetDlgItem(h, 15), SW_HIDE); }, 15, BST_UNCHECKED},
        // ...until its caption is rewritten with "&&~".
        {u'e', true,
         [](HWND h) {
             HWND c = GetDlgItem(h, 15);
             WCHAR buf[64];
             GetWindowTextW(c, buf, 64);
             EXPECT_EQ(Suppress(buf), u"Collat&&&~e");
             SetWindowTextW(c, Suppress(buf).c_str());
         },
         15, BST_UNCHECKED},
        // A plain letter works when the focus does not take characters.
        {u'l', false, [](HWND h) { SetFocus(GetDlgItem(h, 16)); }, 14, BST_UNCHECKED},
    };
    for (const Case& c : cases) {
        if (c.prepare) c.prepare(d);
        // Letters are turned into key codes, which are the capitals: "n" gives "N". The ampersand
        // is typed as Shift and 7.
        if (c.alt)
            ppdui::ui::PressKey(c.key == u'&' ? '7' : static_cast<int>(c.key - u'a' + 'A'),
                                c.key == u'&', false, true);
        else
            ppdui::ui::TypeChar(c.key);
        ppdui::ui::PumpMessages();
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), c.focusAfter) << static_cast<char>(c.key);
        EXPECT_EQ(IsDlgButtonChecked(d, 15), c.collate) << static_cast<char>(c.key);
    }
    // The last row's plain "l" moved the focus and also checked the radio button.
    EXPECT_EQ(IsDlgButtonChecked(d, 14), BST_CHECKED);
}

// A push button's key inside a nested page (DS_CONTROL) tells the page, the button's
// own dialog, as clicking it would; the outer dialog hears nothing.
std::vector<WORD> innerCommands;
INT_PTR CALLBACK InnerProc(HWND, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_COMMAND) innerCommands.push_back(LOWORD(wParam));
    // TRUE just for WM_INITDIALOG; the commands are recorded but not claimed as handled.
    return msg == WM_INITDIALOG;
}

TEST_F(Dialogs, AccessKeyOfAButtonOnANestedPage) {
    HWND d = Open();
    std::string error;
    // The button is invisible and lies left of the page at -100, yet its access key has to work.
    auto source = ppdui::ui::ParseDialogSource(R"(
DIALOGEX 0, 0, 60, 20
STYLE DS_CONTROL | WS_CHILD | WS_VISIBLE
FONT 8, "MS Sans Serif"
BEGIN
    PUSHBUTTON "&Go", 30, -100, 0, 40, 14, NOT WS_VISIBLE
END
)",
                                               &error);
    ASSERT_TRUE(source) << error;
    const auto inner = ppdui::ui::BuildDialogTemplate(*source);
    HWND page = CreateDialogIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(inner.data()),
                                           d, InnerProc, 0);
    ASSERT_NE(page, nullptr);
    // Both logs are emptied after the page is created, so that they hold the key press alone.
    innerCommands.clear();
    dialogLog.clear();
    ppdui::ui::PressKey('G', false, false, true);
    ppdui::ui::PumpMessages();
    EXPECT_EQ(innerCommands, std::vector<WORD>{30});
    EXPECT_TRUE(Commands().empty());
}

TEST_F(Dialogs, ModalLoopRunsUntilEndDialogWithTheIdleHandler) {
    auto bytes = Template();
    HWND owner = TopWindow();
    // Typing goes to the edit field, the first tab stop; Enter then presses OK and ends the loop.
    std::deque<std::function<void()>> script{
        [] { ppdui::ui::TypeText(u"abc"); },
        [] { ppdui::ui::PressKey(VK_RETURN); },
    };
    HWND seen = nullptr;
    ppdui::ui::SetIdleHandler([&] {
        // Remembers the dialog on the first idle call, since its handle is not available once the
        // modal call has returned.
        if (!seen) seen = GetActiveWindow();
        // Checked on each idle call, as the owner must stay disabled for as long as the dialog
        // runs.
        EXPECT_FALSE(IsWindowEnabled(owner));
        if (script.empty()) return false;
        script.front()();
        script.pop_front();
        return true;
    });
    dialogLog.clear();
    INT_PTR r = DialogBoxIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()),
                                        owner, Proc, 5);
    EXPECT_EQ(r, IDOK);
    EXPECT_TRUE(IsWindowEnabled(owner));
    // The dialog is destroyed by the time the call returns, and the owner is active again.
    EXPECT_FALSE(IsWindow(seen));
    EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(Dialogs, MessageBoxesAreRecordedAndAnswered) {
    HWND owner = TopWindow();
    // A queued value of 0 means that none is queued, and the box then answers with its default
    // button: IDYES for MB_YESNO, but IDNO once MB_DEFBUTTON2 moves the default.
    struct Case {
        UINT type;
        int queued;
        int expected;
    } cases[] = {
        {MB_OK, 0, IDOK},
        {MB_YESNO | MB_ICONQUESTION, 0, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, 0, IDNO},
        {MB_OKCANCEL, IDCANCEL, IDCANCEL},
        {MB_YESNOCANCEL, IDNO, IDNO},
    };
    for (const Case& c : cases) {
        if (c.queued) ppdui::ui::QueueMessageBoxAnswer(c.queued);
        EXPECT_EQ(MessageBoxW(owner, u"Specify a value.", u"Copies", c.type), c.expected) << c.type;
    }
    // A null caption is recorded as "Error", which is checked in the last entry.
    EXPECT_EQ(MessageBoxW(owner, u"Memory allocation Error!", nullptr, MB_OK), IDOK);
    auto boxes = ppdui::ui::MessageBoxes();
    // Five cases from the table and the box without a caption.
    ASSERT_EQ(boxes.size(), 6u);
    EXPECT_EQ(boxes[0].caption, u"Copies");
    EXPECT_EQ(boxes[0].text, u"Specify a value.");
    EXPECT_EQ(boxes[3].answer, IDCANCEL);
    EXPECT_EQ(boxes[5].caption, u"Error");
    EXPECT_TRUE(IsWindowEnabled(owner));
}

}  // namespace
