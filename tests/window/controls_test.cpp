// The standard controls: buttons and radio groups, edit fields, list and combo
// boxes, scroll bars and owner drawing.
#include "platform/controls.h"
#include "platform/gdi.h"
#include "platform/text.h"
#include "ui_fixture.h"

using namespace uitest;

namespace {

// Creates controls under a test window, feeds them simulated mouse and keyboard input and compares
// the state they report with the notifications their parent received. Log() holds the recorded
// messages and CommandsFrom(id) picks out the WM_COMMAND codes of one control, so the tests clear
// the log right before the input they measure. Input has to be pumped before its effect can be
// checked, and the clock is advanced between clicks that must not form a double click. The two
// window procedures, UpperOnly and OwnerProc, share state with their tests through file-level
// variables.
class Controls : public UiTest {};

// For a combo box this gives the text of its field, so it shows the selection too. At most 255
// characters are returned.
std::u16string TextOf(HWND h) {
    WCHAR buf[256];
    GetWindowTextW(h, buf, 256);
    return buf;
}

TEST_F(Controls, ButtonKindsAndClicks) {
    HWND top = TopWindow();
    // One button style, the clicks it gets and the check state it must end in. Two clicks take
    // BS_AUTO3STATE from unchecked through checked to indeterminate, while an auto radio button
    // stays checked on the second. A plain BS_CHECKBOX stays unchecked, since changing it is left
    // to the parent.
    struct Case {
        DWORD style;
        int clicks;
        UINT check;
    } cases[] = {
        {BS_PUSHBUTTON, 1, BST_UNCHECKED},     {BS_CHECKBOX, 1, BST_UNCHECKED},
        {BS_AUTOCHECKBOX, 1, BST_CHECKED},     {BS_AUTOCHECKBOX, 2, BST_UNCHECKED},
        {BS_AUTO3STATE, 2, BST_INDETERMINATE}, {BS_AUTORADIOBUTTON, 2, BST_CHECKED},
    };
    int id = 100;
    for (const Case& c : cases) {
        // The id is raised before use, so the buttons run from 101 and id still names the current
        // one in the checks below.
        HWND b = Control(top, u"Button", u"&Go", c.style | WS_TABSTOP, ++id);
        Log().clear();
        for (int i = 0; i < c.clicks; ++i) {
            ppdui::ui::AdvanceClock(1000);  // no double click
            ppdui::ui::Click(b, POINT{3, 3});
            ppdui::ui::PumpMessages();
        }
        // Compares the whole list, so a click must give one BN_CLICKED and no other command.
        EXPECT_EQ(CommandsFrom(id),
                  std::vector<WORD>(static_cast<std::size_t>(c.clicks), BN_CLICKED))
            << c.style;
        EXPECT_EQ(SendMessageW(b, BM_GETCHECK, 0, 0), static_cast<LRESULT>(c.check)) << c.style;
        EXPECT_EQ(GetFocus(), b);
        // Removed so that it does not cover the next button, which is created with the same
        // default place.
        DestroyWindow(b);
    }
}

TEST_F(Controls, PressThenReleaseOutsideIsNoClick) {
    HWND top = TopWindow();
    HWND b = Control(top, u"Button", u"OK", BS_PUSHBUTTON, 1);
    // The second point lies outside the button. Both are turned into screen coordinates, which the
    // raw mouse functions take.
    POINT in{3, 3}, out{300, 300};
    ClientToScreen(b, &in);
    ClientToScreen(b, &out);
    Log().clear();
    ppdui::ui::MouseButton(0, true, in);
    ppdui::ui::PumpMessages();
    // Masked because the state also carries check and focus bits.
    EXPECT_EQ(SendMessageW(b, BM_GETSTATE, 0, 0) & BST_PUSHED, static_cast<LRESULT>(BST_PUSHED));
    ppdui::ui::MouseMove(out);
    // The press captured the mouse, so the button gets this release although the pointer has left
    // it.
    ppdui::ui::MouseButton(0, false, out);
    ppdui::ui::PumpMessages();
    EXPECT_TRUE(CommandsFrom(1).empty());
    // A capture left behind would send later mouse input to this button.
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Controls, AutoRadioButtonsUncheckTheirGroupOnly) {
    HWND top = TopWindow();
    // WS_GROUP starts a group that lasts until the next control with that style: A, B and C form
    // one, D begins another.
    HWND a = Control(top, u"Button", u"A", BS_AUTORADIOBUTTON | WS_GROUP, 1);
    HWND b = Control(top, u"Button", u"B", BS_AUTORADIOBUTTON, 2);
    HWND c = Control(top, u"Button", u"C", BS_AUTORADIOBUTTON, 3);
    HWND d = Control(top, u"Button", u"D", BS_AUTORADIOBUTTON | WS_GROUP, 4);
    SendMessageW(a, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(d, BM_SETCHECK, BST_CHECKED, 0);
    // Acts like a user's click, so the automatic unchecking of the group runs.
    SendMessageW(c, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageW(a, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageW(b, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageW(c, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(d, BM_GETCHECK, 0, 0), BST_CHECKED);
    // The checked radio button holds the group's tab stop.
    EXPECT_TRUE(GetWindowLongPtrW(c, GWL_STYLE) & WS_TABSTOP);
    EXPECT_FALSE(GetWindowLongPtrW(a, GWL_STYLE) & WS_TABSTOP);
}

TEST_F(Controls, EditTypingModifyFlagUndoAndNotifications) {
    HWND top = TopWindow();
    HWND e = Control(top, u"Edit", u"12", ES_NUMBER | WS_BORDER, 5);
    EXPECT_EQ(SendMessageW(e, EM_GETMODIFY, 0, 0), FALSE);
    SetFocus(e);
    SendMessageW(e, EM_SETSEL, 0, -1);
    // The limit applies to typing; the selected "12" is replaced by the first digit, leaving room
    // for three.
    SendMessageW(e, EM_LIMITTEXT, 3, 0);
    Log().clear();
    ppdui::ui::TypeText(u"4x56");
    ppdui::ui::PumpMessages();
    EXPECT_EQ(TextOf(e), u"456");  // 'x' refused by the number style, '6' fits the limit
    EXPECT_TRUE(SendMessageW(e, EM_GETMODIFY, 0, 0));
    std::vector<WORD> notes = CommandsFrom(5);
    // One EN_CHANGE for each of the three accepted digits and none for the refused letter.
    EXPECT_EQ(std::count(notes.begin(), notes.end(), EN_CHANGE), 3);
    // EN_UPDATE is sent before the changed text is drawn, EN_CHANGE after it. The focus
    // notification is not in the list, as the log was cleared after SetFocus.
    EXPECT_EQ(notes.front(), EN_UPDATE);
    ppdui::ui::TypeText(u"7");
    ppdui::ui::PumpMessages();
    EXPECT_EQ(TextOf(e), u"456");
    EXPECT_NE(std::find(CommandsFrom(5).begin(), CommandsFrom(5).end(), EN_MAXTEXT),
              CommandsFrom(5).end());

    EXPECT_TRUE(SendMessageW(e, EM_CANUNDO, 0, 0));
    SendMessageW(e, EM_UNDO, 0, 0);
    // Takes back the last accepted digit; the refused "7" left nothing to undo.
    EXPECT_EQ(TextOf(e), u"45");
    SendMessageW(e, EM_UNDO, 0, 0);  // undoing the undo restores the text
    EXPECT_EQ(TextOf(e), u"456");

    // Setting the text from outside resets the modify flag, the undo state and the selection, as
    // the next checks show.
    SetWindowTextW(e, u"99");
    EXPECT_FALSE(SendMessageW(e, EM_GETMODIFY, 0, 0));
    EXPECT_FALSE(SendMessageW(e, EM_CANUNDO, 0, 0));
    // Starts at 9 so that the zeros below must have been written by the message.
    DWORD lo = 9, hi = 9;
    SendMessageW(e, EM_GETSEL, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
    EXPECT_EQ(lo, 0u);
    EXPECT_EQ(hi, 0u);
    SendMessageW(e, EM_SETSEL, 1, 2);
    // Replaces the second character, the range 1 to 2, which turns "99" into "95".
    SendMessageW(e, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(u"5"));
    EXPECT_EQ(TextOf(e), u"95");
}

// The edit control's own procedure, which UpperOnly hands everything else to. It must be set
// before the subclassed control receives its next message.
WNDPROC editProc;
LRESULT CALLBACK UpperOnly(HWND h, UINT m, WPARAM w, LPARAM l) {
    // Returning 0 without passing WM_CHAR on means that the edit control never sees the letter.
    if (m == WM_CHAR && w >= u'a' && w <= u'z') return 0;  // filtered by the subclass
    return CallWindowProcW(editProc, h, m, w, l);
}

TEST_F(Controls, EditCharactersFilteredBySubclassingAndPaste) {
    HWND top = TopWindow();
    HWND e = Control(top, u"Edit", u"", WS_BORDER, 6);
    editProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(e, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(UpperOnly)));
    SetFocus(e);
    ppdui::ui::TypeText(u"aBcD");
    ppdui::ui::PumpMessages();
    EXPECT_EQ(TextOf(e), u"BD");
    SendMessageW(e, EM_SETSEL, 0, -1);
    SendMessageW(e, WM_COPY, 0, 0);
    // Drops the selection and puts the caret at the end; otherwise the paste would replace "BD"
    // and not extend it.
    SendMessageW(e, EM_SETSEL, 2, 2);
    SendMessageW(e, WM_PASTE, 0, 0);
    EXPECT_EQ(TextOf(e), u"BDBD");
    HWND ro = Control(top, u"Edit", u"a\tb\r\nc", ES_MULTILINE | ES_READONLY, 7);
    // The line break splits the text into "a", tab, "b" and "c" on a second line.
    EXPECT_EQ(SendMessageW(ro, EM_GETLINECOUNT, 0, 0), 2);
    int stops[] = {40};
    EXPECT_TRUE(SendMessageW(ro, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(stops)));
    SetFocus(ro);
    ppdui::ui::TypeText(u"x");
    ppdui::ui::PumpMessages();
    EXPECT_EQ(TextOf(ro), u"a\tb\r\nc");
}

// A click places the caret at the gap nearest to it as the field's font measures
// the text, on the line under it in a multi-line field.
TEST_F(Controls, EditClickFindsTheCharacterByItsFont) {
    HWND top = TopWindow();
    const std::u16string text = u"iiiiiiWWWWWW";
    HWND single = Control(top, u"Edit", text.c_str(), WS_BORDER, 9, RECT{10, 10, 210, 34});
    HWND multi =
        Control(top, u"Edit", (u"W\r\n" + text).c_str(), ES_MULTILINE, 10, RECT{10, 40, 210, 90});
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SIZE upTo8{};
    GetTextExtentPoint32W(dc, text.c_str(), 8, &upTo8);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    DeleteDC(dc);
    RECT client{};
    GetClientRect(single, &client);
    const int middle = (client.bottom - tm.tmHeight) / 2 + tm.tmHeight / 2;
    struct Case {
        HWND field;
        POINT at;
        int caret;
    } cases[] = {
        {single, {1 + upTo8.cx, middle}, 8},
        {single, {1 + upTo8.cx + 1, middle}, 8},
        {single, {0, middle}, 0},
        {single, {190, middle}, static_cast<int>(text.size())},
        {multi, {1 + upTo8.cx, tm.tmHeight + tm.tmHeight / 2}, 3 + 8},
        {multi, {1 + upTo8.cx, tm.tmHeight / 2}, 1},
    };
    for (const Case& c : cases) {
        ppdui::ui::AdvanceClock(1000);  // no double click
        ppdui::ui::Click(c.field, c.at);
        ppdui::ui::PumpMessages();
        DWORD start = 0, end = 0;
        SendMessageW(c.field, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(static_cast<int>(end), c.caret) << c.at.x << "," << c.at.y;
    }
}

TEST_F(Controls, ListBoxSortingSearchDataAndNotifications) {
    HWND top = TopWindow();
    HWND lb = Control(top, u"ListBox", u"", LBS_NOTIFY | LBS_SORT | LBS_USETABSTOPS, 8,
                      RECT{0, 0, 100, 130});
    // Sorting ignores case, which gives Apple 0, apricot 1, banana 2 and pear 3; the indexes below
    // rely on this.
    for (const char16_t* s : {u"pear", u"Apple", u"banana", u"apricot"})
        SendMessageW(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    WCHAR buf[32];
    SendMessageW(lb, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(buf));
    EXPECT_EQ(std::u16string(buf), u"Apple");
    EXPECT_EQ(
        SendMessageW(lb, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"AP")),
        0);
    // The search starts after the given index, so from 0 it passes Apple and finds apricot.
    EXPECT_EQ(SendMessageW(lb, LB_FINDSTRING, 0, reinterpret_cast<LPARAM>(u"ap")), 1);
    EXPECT_EQ(SendMessageW(lb, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(u"BANANA")),
              2);
    // A prefix is not enough for the exact search.
    EXPECT_EQ(SendMessageW(lb, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(u"ban")),
              LB_ERR);
    SendMessageW(lb, LB_SETITEMDATA, 3, 0x55);
    EXPECT_EQ(SendMessageW(lb, LB_GETITEMDATA, 3, 0), 0x55);
    EXPECT_EQ(SendMessageW(lb, LB_GETITEMDATA, 9, 0), LB_ERR);
    SendMessageW(lb, LB_SETHORIZONTALEXTENT, 300, 0);
    EXPECT_EQ(SendMessageW(lb, LB_GETHORIZONTALEXTENT, 0, 0), 300);

    Log().clear();
    EXPECT_EQ(SendMessageW(lb, LB_SETCURSEL, 1, 0), 1);
    EXPECT_TRUE(CommandsFrom(8).empty());  // selection by message tells nobody
    ppdui::ui::AdvanceClock(1000);
    // Rows are 13 pixels high here, so y = 2 * 13 + 3 = 29 falls in the third row, "banana".
    ppdui::ui::Click(lb, POINT{5, 2 * 13 + 3});
    ppdui::ui::PumpMessages();
    // The clock is not advanced, so this click completes a double click. It reports LBN_DBLCLK,
    // with no second LBN_SELCHANGE as the selection is unchanged.
    ppdui::ui::Click(lb, POINT{5, 2 * 13 + 3});
    ppdui::ui::PumpMessages();
    EXPECT_EQ(CommandsFrom(8), (std::vector<WORD>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_DBLCLK}));
    EXPECT_EQ(SendMessageW(lb, LB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(SendMessageW(lb, LB_GETCARETINDEX, 0, 0), 2);
    ppdui::ui::PressKey(VK_DOWN);
    ppdui::ui::PumpMessages();
    EXPECT_EQ(SendMessageW(lb, LB_GETCURSEL, 0, 0), 3);
    // Returns the number of items left. The deleted item was the selected one, so no selection
    // remains.
    EXPECT_EQ(SendMessageW(lb, LB_DELETESTRING, 3, 0), 3);
    EXPECT_EQ(SendMessageW(lb, LB_GETCURSEL, 0, 0), LB_ERR);
}

TEST_F(Controls, DropDownListComboNotificationsAndSelection) {
    HWND top = TopWindow();
    HWND cb = Control(top, u"ComboBox", u"", CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL, 9,
                      RECT{0, 0, 120, 120});
    for (const char16_t* s : {u"Letter", u"A4", u"Legal"})
        SendMessageW(cb, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    EXPECT_EQ(
        SendMessageW(cb, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"le")),
        1);
    EXPECT_EQ(TextOf(cb), u"Legal");
    EXPECT_EQ(SendMessageW(cb, CB_SETCURSEL, 7, 0), CB_ERR);
    EXPECT_EQ(SendMessageW(cb, CB_GETCURSEL, 0, 0), CB_ERR);
    SendMessageW(cb, CB_SETCURSEL, 0, 0);
    RECT r;
    GetClientRect(cb, &r);
    Log().clear();
    ppdui::ui::Click(cb, POINT{5, 5});  // drops the list
    ppdui::ui::PumpMessages();
    EXPECT_TRUE(SendMessageW(cb, CB_GETDROPPEDSTATE, 0, 0));
    ppdui::ui::AdvanceClock(1000);
    ppdui::ui::Click(cb, POINT{5, r.bottom + 2 * 13 + 3});  // third item of the dropped list
    ppdui::ui::PumpMessages();
    EXPECT_FALSE(SendMessageW(cb, CB_GETDROPPEDSTATE, 0, 0));
    // The change is told as the item is picked, before the list closes.
    EXPECT_EQ(CommandsFrom(9), (std::vector<WORD>{CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELCHANGE,
                                                  CBN_SELENDOK, CBN_CLOSEUP}));
    EXPECT_EQ(TextOf(cb), u"Letter");
    Log().clear();
    ppdui::ui::PressKey(VK_UP);
    ppdui::ui::PumpMessages();
    EXPECT_EQ(CommandsFrom(9), std::vector<WORD>{CBN_SELCHANGE});
    EXPECT_EQ(SendMessageW(cb, CB_GETCURSEL, 0, 0), 1);
    // Escape closes a dropped list and keeps the selection it had.
    SendMessageW(cb, CB_SHOWDROPDOWN, TRUE, 0);
    ppdui::ui::PressKey(VK_DOWN);
    ppdui::ui::PressKey(VK_ESCAPE);
    ppdui::ui::PumpMessages();
    EXPECT_EQ(SendMessageW(cb, CB_GETCURSEL, 0, 0), 1);
}

// The visible pop-up list of a combo box, null when none shows.
HWND DroppedPopup() {
    HWND found = nullptr;
    EnumWindows(
        [](HWND h, LPARAM p) {
            WCHAR cls[16] = {};
            GetClassNameW(h, cls, 16);
            if (IsWindowVisible(h) && std::u16string_view(cls) == u"ComboLBox")
                *reinterpret_cast<HWND*>(p) = h;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// The list drops as a pop-up of its own, below the field even past the bottom of
// its window, or above the field where the screen ends; closed, it is gone.
TEST_F(Controls, DroppedListIsAPopupKeptOnTheScreen) {
    HWND top = TopWindow();  // 200 high
    HWND low = Control(top, u"ComboBox", u"", CBS_DROPDOWNLIST, 11, RECT{10, 100, 130, 300});
    for (int i = 0; i < 12; ++i)
        SendMessageW(low, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"entry"));
    SendMessageW(low, CB_SHOWDROPDOWN, TRUE, 0);
    HWND popup = DroppedPopup();
    ASSERT_NE(popup, nullptr);
    RECT list{}, field{}, window{};
    GetWindowRect(popup, &list);
    GetWindowRect(low, &field);
    GetWindowRect(top, &window);
    EXPECT_EQ(list.top, field.bottom);
    EXPECT_GT(list.bottom, window.bottom);
    SendMessageW(low, CB_SHOWDROPDOWN, FALSE, 0);
    EXPECT_EQ(DroppedPopup(), nullptr);

    // Moved to the screen's bottom edge, the same list opens upwards.
    const int screen = GetSystemMetrics(SM_CYSCREEN);
    SetWindowPos(top, nullptr, 100, screen - 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SendMessageW(low, CB_SHOWDROPDOWN, TRUE, 0);
    ASSERT_NE(popup = DroppedPopup(), nullptr);
    GetWindowRect(popup, &list);
    GetWindowRect(low, &field);
    EXPECT_EQ(list.bottom, field.top);
    EXPECT_LE(list.bottom, screen);
    SendMessageW(low, CB_SHOWDROPDOWN, FALSE, 0);
}

// A long dropped list shows whole rows with a scroll bar: the selection stays in
// view (End goes to the last row), the wheel and the bar's arrow scroll it, and a
// click picks the item of the row under it. A short list is as tall as its items.
TEST_F(Controls, DroppedListScrollsAndKeepsTheSelectionInView) {
    HWND top = TopWindow();
    HWND cb = Control(top, u"ComboBox", u"", CBS_DROPDOWNLIST | WS_VSCROLL, 9,
                      RECT{0, 0, 120, 21 + 5 * 13});  // the field and five rows
    for (int i = 0; i < 20; ++i) {
        const std::u16string text = u"Item " + ppdui::ToUtf16(std::to_string(i));
        SendMessageW(cb, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    SendMessageW(cb, CB_SETCURSEL, 0, 0);
    RECT field{}, dropped{};
    GetClientRect(cb, &field);
    SetFocus(cb);
    ppdui::ui::PressKey(VK_DOWN, false, false, true);  // Alt+Down drops it
    ppdui::ui::PumpMessages();
    ASSERT_TRUE(SendMessageW(cb, CB_GETDROPPEDSTATE, 0, 0));
    SendMessageW(cb, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    EXPECT_EQ(dropped.bottom - dropped.top, field.bottom + 5 * 13 + 2);
    ppdui::ui::PressKey(VK_END);
    ppdui::ui::PumpMessages();
    EXPECT_EQ(SendMessageW(cb, CB_GETCURSEL, 0, 0), 19);
    EXPECT_EQ(SendMessageW(cb, CB_GETTOPINDEX, 0, 0), 15);
    POINT middle{60, field.bottom + 20};
    ClientToScreen(cb, &middle);
    SendMessageW(cb, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), MAKELPARAM(middle.x, middle.y));
    EXPECT_EQ(SendMessageW(cb, CB_GETTOPINDEX, 0, 0), 12);
    ppdui::ui::Click(cb, POINT{120 - 5, field.bottom + 5});  // the bar's upper arrow
    ppdui::ui::PumpMessages();
    EXPECT_EQ(SendMessageW(cb, CB_GETTOPINDEX, 0, 0), 11);
    EXPECT_TRUE(SendMessageW(cb, CB_GETDROPPEDSTATE, 0, 0));
    ppdui::ui::AdvanceClock(1000);
    ppdui::ui::Click(cb, POINT{5, field.bottom + 1 + 13 + 6});  // the second row
    ppdui::ui::PumpMessages();
    EXPECT_FALSE(SendMessageW(cb, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(SendMessageW(cb, CB_GETCURSEL, 0, 0), 12);

    HWND few = Control(top, u"ComboBox", u"", CBS_DROPDOWNLIST, 10, RECT{0, 100, 120, 300});
    for (const char16_t* text : {u"one", u"two"})
        SendMessageW(few, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    SendMessageW(few, CB_SHOWDROPDOWN, TRUE, 0);
    SendMessageW(few, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    GetClientRect(few, &field);
    EXPECT_EQ(dropped.bottom - dropped.top, field.bottom + 2 * 13 + 2);
    SendMessageW(few, CB_SHOWDROPDOWN, FALSE, 0);
}

// The dropped list's scroll bar as a person uses it: the thumb follows the pointer
// from where it was taken (to the last row at the bottom and back), the track below
// and above the thumb scrolls a page, the arrows a row; the list stays open and the
// selection stays. Five rows of twenty: a 65-pixel bar, 16-pixel arrows and an
// 8-pixel thumb moving through 25 pixels for the tops 0 to 15.
TEST_F(Controls, DroppedListScrollBarDragsItsThumb) {
    HWND top = TopWindow();
    HWND cb = Control(top, u"ComboBox", u"", CBS_DROPDOWNLIST | WS_VSCROLL, 9,
                      RECT{0, 0, 120, 21 + 5 * 13});
    for (int i = 0; i < 20; ++i) {
        const std::u16string text = u"Item " + ppdui::ToUtf16(std::to_string(i));
        SendMessageW(cb, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    SendMessageW(cb, CB_SETCURSEL, 2, 0);
    SendMessageW(cb, CB_SHOWDROPDOWN, TRUE, 0);
    RECT field{};
    GetClientRect(cb, &field);
    const int bar = field.bottom + 1;  // the bar's top in the combo box's coordinates
    auto at = [&](int y) {
        POINT p{120 - 6, bar + y};
        ClientToScreen(cb, &p);
        return p;
    };
    auto topIndex = [&] { return SendMessageW(cb, CB_GETTOPINDEX, 0, 0); };
    auto move = [&](int y) {
        ppdui::ui::MouseMove(at(y));
        ppdui::ui::PumpMessages();
    };
    auto button = [&](bool down, int y) {
        ppdui::ui::MouseButton(0, down, at(y));
        ppdui::ui::PumpMessages();
    };
    button(true, 16 + 3);  // on the thumb, 3 pixels into it
    move(16 + 3 + 12);
    EXPECT_EQ(topIndex(), 7);  // 12 of 25 pixels: 7.2 of 15 rows
    move(60);                  // past the track's end
    EXPECT_EQ(topIndex(), 15);
    move(16 + 3 + 20);
    EXPECT_EQ(topIndex(), 12);
    button(false, 16 + 3 + 20);
    move(16 + 3);  // released: the thumb stays
    EXPECT_EQ(topIndex(), 12);
    EXPECT_TRUE(SendMessageW(cb, CB_GETDROPPEDSTATE, 0, 0));

    const struct {
        int y;
        LRESULT top;
        const char* where;
    } presses[] = {
        {18, 7, "the track above the thumb (at 36..44): a page up"},
        {45, 12, "the track below the thumb (at 27..35): a page down"},
        {5, 11, "the upper arrow: a row up"},
        {60, 12, "the lower arrow: a row down"},
    };
    for (const auto& p : presses) {
        ppdui::ui::AdvanceClock(1000);  // no double click
        button(true, p.y);
        button(false, p.y);
        EXPECT_EQ(topIndex(), p.top) << p.where;
    }
    EXPECT_TRUE(SendMessageW(cb, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(SendMessageW(cb, CB_GETCURSEL, 0, 0), 2);
    SendMessageW(cb, CB_SHOWDROPDOWN, FALSE, 0);
}

TEST_F(Controls, DropDownComboEditsThroughItsField) {
    HWND top = TopWindow();
    HWND cb = Control(top, u"ComboBox", u"", CBS_DROPDOWN, 10, RECT{0, 0, 120, 120});
    SendMessageW(cb, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"one"));
    SendMessageW(cb, CB_SETITEMDATA, 0, 11);
    SendMessageW(cb, CB_LIMITTEXT, 5, 0);
    Log().clear();
    SendMessageW(cb, CB_SETCURSEL, 0, 0);
    EXPECT_TRUE(CommandsFrom(10).empty());  // setting the field by message is no edit change
    SetFocus(cb);
    // The low word is the start and the high word the end; 0 and -1 select everything, so typing
    // replaces "one".
    SendMessageW(cb, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    ppdui::ui::TypeText(u"seventeen");
    ppdui::ui::PumpMessages();
    // The limit of 5 cuts "seventeen" after its fifth letter.
    EXPECT_EQ(TextOf(cb), u"seven");
    auto notes = CommandsFrom(10);
    EXPECT_EQ(notes.front(), CBN_SETFOCUS);
    // One per accepted letter; the four refused ones change nothing.
    EXPECT_EQ(std::count(notes.begin(), notes.end(), CBN_EDITCHANGE), 5);
    // Typing in the field leaves the list's items and their data alone.
    EXPECT_EQ(SendMessageW(cb, CB_GETITEMDATA, 0, 0), 11);
}

TEST_F(Controls, ScrollBarRequestsFromMouseAndKeys) {
    HWND top = TopWindow();
    HWND sb = Control(top, u"ScrollBar", u"", SBS_HORZ | WS_TABSTOP, 11, RECT{0, 0, 160, 16});
    SetScrollRange(sb, SB_CTL, -2, 2, FALSE);
    SetScrollPos(sb, SB_CTL, 0, FALSE);
    EXPECT_EQ(GetScrollPos(sb, SB_CTL), 0);
    // Returns the position before the call, not the new one. The 9 is brought into the range -2 to
    // 2, so 2 is read back.
    EXPECT_EQ(SetScrollPos(sb, SB_CTL, 9, FALSE), 0);
    EXPECT_EQ(GetScrollPos(sb, SB_CTL), 2);
    SetScrollPos(sb, SB_CTL, 0, FALSE);
    Log().clear();
    // The bar is 160 wide: x = 3 hits the arrow at its left end and x = 156 the one at its right
    // end.
    ppdui::ui::Click(sb, POINT{3, 8});  // left arrow
    ppdui::ui::AdvanceClock(1000);
    ppdui::ui::Click(sb, POINT{156, 8});  // right arrow
    ppdui::ui::PumpMessages();
    ppdui::ui::PressKey(VK_RIGHT);
    ppdui::ui::PumpMessages();
    std::vector<WORD> codes;
    // A scroll bar reports by WM_HSCROLL and not WM_COMMAND, with the request in the low word, so
    // CommandsFrom cannot be used.
    for (const Logged& l : Log())
        if (l.msg == WM_HSCROLL) codes.push_back(LOWORD(l.wParam));
    // Each click or key press gives its request followed by SB_ENDSCROLL.
    EXPECT_EQ(codes, (std::vector<WORD>{SB_LINELEFT, SB_ENDSCROLL, SB_LINERIGHT, SB_ENDSCROLL,
                                        SB_LINERIGHT, SB_ENDSCROLL}));
}

// A list box's frame scroll bar takes the mouse as the dropped list's does: the
// thumb follows the pointer from where it was taken, the track pages, the arrows go
// a row; the selection stays. Five rows of twenty beside a 65-pixel bar.
TEST_F(Controls, ListBoxFrameScrollBarScrollsTheList) {
    HWND top = TopWindow();
    HWND lb = Control(top, u"ListBox", u"", WS_VSCROLL | LBS_NOTIFY, 12, RECT{0, 0, 120, 65});
    for (int i = 0; i < 20; ++i) {
        const std::u16string text = u"Row " + ppdui::ToUtf16(std::to_string(i));
        SendMessageW(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    SendMessageW(lb, LB_SETCURSEL, 2, 0);
    RECT client{};
    GetClientRect(lb, &client);
    ASSERT_EQ(client.right, 120 - GetSystemMetrics(SM_CXVSCROLL));
    auto at = [&](int y) {
        POINT p{client.right + 8, y};  // on the bar, right of the client area
        ClientToScreen(lb, &p);
        return p;
    };
    auto topIndex = [&] { return SendMessageW(lb, LB_GETTOPINDEX, 0, 0); };
    auto button = [&](bool down, int y) {
        ppdui::ui::MouseButton(0, down, at(y));
        ppdui::ui::PumpMessages();
    };
    auto move = [&](int y) {
        ppdui::ui::MouseMove(at(y));
        ppdui::ui::PumpMessages();
    };
    Log().clear();
    button(true, 16 + 3);  // on the thumb (16..24), 3 pixels into it
    move(16 + 3 + 12);
    EXPECT_EQ(topIndex(), 7);
    move(64);
    EXPECT_EQ(topIndex(), 15);
    button(false, 64);
    move(16 + 3);  // released: the thumb stays
    EXPECT_EQ(topIndex(), 15);
    const struct {
        int y;
        LRESULT top;
        const char* where;
    } presses[] = {
        {20, 10, "the track above the thumb (at 41..49): a page up"},
        {60, 11, "the lower arrow: a row down"},
        {5, 10, "the upper arrow: a row up"},
        {45, 15, "the track below the thumb (at 32..40): a page down"},
    };
    for (const auto& p : presses) {
        ppdui::ui::AdvanceClock(1000);
        button(true, p.y);
        button(false, p.y);
        EXPECT_EQ(topIndex(), p.top) << p.where;
    }
    EXPECT_EQ(SendMessageW(lb, LB_GETCURSEL, 0, 0), 2);
    EXPECT_TRUE(CommandsFrom(12).empty()) << "scrolling is no selection";
}

// The wheel goes to the focus: a list box scrolls three rows a notch (kept in its
// range), and the edit field of a drop-down combo box leaves it to its combo box,
// whose open list scrolls.
TEST_F(Controls, TheWheelScrollsTheFocusedList) {
    HWND top = TopWindow();
    HWND lb = Control(top, u"ListBox", u"", WS_VSCROLL, 12, RECT{0, 0, 120, 65});
    HWND cb = Control(top, u"ComboBox", u"", CBS_DROPDOWN | WS_VSCROLL, 13,
                      RECT{150, 0, 270, 21 + 5 * 13});
    for (int i = 0; i < 20; ++i) {
        const std::u16string text = u"Row " + ppdui::ToUtf16(std::to_string(i));
        SendMessageW(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        SendMessageW(cb, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    auto wheel = [&](HWND over, int notches) {
        POINT p{10, 10};
        ClientToScreen(over, &p);
        ppdui::ui::MouseWheel(notches * WHEEL_DELTA, p);
        ppdui::ui::PumpMessages();
    };
    SetFocus(lb);
    const struct {
        int notches;
        LRESULT top;
    } turns[] = {{-1, 3}, {-2, 9}, {-5, 15}, {1, 12}, {9, 0}};
    for (const auto& t : turns) {
        wheel(lb, t.notches);
        EXPECT_EQ(SendMessageW(lb, LB_GETTOPINDEX, 0, 0), t.top) << t.notches << " notches";
    }
    SetFocus(cb);  // its edit field takes the focus
    ASSERT_NE(GetFocus(), cb);
    SendMessageW(cb, CB_SHOWDROPDOWN, TRUE, 0);
    wheel(cb, -1);
    EXPECT_EQ(SendMessageW(cb, CB_GETTOPINDEX, 0, 0), 3);
    EXPECT_EQ(SendMessageW(lb, LB_GETTOPINDEX, 0, 0), 0) << "the unfocused list stays";
    SendMessageW(cb, CB_SHOWDROPDOWN, FALSE, 0);
}

// The thumb of a scroll bar control is as long as its page and follows the pointer
// from where it was taken: a 160-pixel bar of positions 0 to 99 with a page of 20
// (range 100) has a 25-pixel thumb moving through 103 pixels for positions 0 to 80.
TEST_F(Controls, ScrollBarThumbFollowsThePointer) {
    HWND top = TopWindow();
    HWND sb = Control(top, u"ScrollBar", u"", SBS_HORZ, 11, RECT{0, 0, 160, 16});
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 20, 0, 0};
    SetScrollInfo(sb, SB_CTL, &info, FALSE);
    Log().clear();
    auto at = [&](int x) {
        POINT p{x, 8};
        ClientToScreen(sb, &p);
        return p;
    };
    ppdui::ui::MouseButton(0, true, at(16 + 20));  // the thumb's far end
    ppdui::ui::MouseMove(at(16 + 20 + 52));        // half the way
    ppdui::ui::MouseMove(at(150));
    ppdui::ui::MouseButton(0, false, at(150));
    ppdui::ui::PumpMessages();
    std::vector<std::pair<WORD, int>> asked;
    for (const Logged& l : Log())
        if (l.msg == WM_HSCROLL) asked.emplace_back(LOWORD(l.wParam), HIWORD(l.wParam));
    EXPECT_EQ(asked, (std::vector<std::pair<WORD, int>>{{SB_THUMBTRACK, 0},
                                                        {SB_THUMBTRACK, 40},
                                                        {SB_THUMBTRACK, 80},
                                                        {SB_THUMBPOSITION, 80},
                                                        {SB_ENDSCROLL, 0}}));
    // Past the thumb's end: a page.
    SetScrollPos(sb, SB_CTL, 0, FALSE);
    Log().clear();
    ppdui::ui::AdvanceClock(1000);
    ppdui::ui::Click(sb, POINT{100, 8});
    ppdui::ui::PumpMessages();
    ASSERT_FALSE(Log().empty());
    bool paged = false;
    for (const Logged& l : Log())
        paged |= l.msg == WM_HSCROLL && LOWORD(l.wParam) == SB_PAGEDOWN;
    EXPECT_TRUE(paged);
}

// Holds copies, because the structure behind lParam belongs to the sender and is good just for the
// time of the message.
std::vector<DRAWITEMSTRUCT> drawn;
LRESULT CALLBACK OwnerProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_DRAWITEM) drawn.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(l));
    // Answers the question a fixed-height owner-drawn list asks while it is being created.
    if (m == WM_MEASUREITEM) reinterpret_cast<MEASUREITEMSTRUCT*>(l)->itemHeight = 20;
    return DefWindowProcW(h, m, w, l);
}

TEST_F(Controls, OwnerDrawnButtonsAndListsAskTheirParent) {
    // The questions go to the parent's window procedure, so this test needs a parent with its own
    // class.
    WNDCLASSW wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.lpszClassName = u"Owner";
    RegisterClassW(&wc);
    HWND top = CreateWindowW(u"Owner", u"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr,
                             nullptr, nullptr);
    created_.push_back(top);
    HWND b = Control(top, u"Button", u"", BS_OWNERDRAW, 12);
    HWND lb = Control(top, u"ListBox", u"", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 13,
                      RECT{0, 50, 100, 150});
    EXPECT_EQ(SendMessageW(lb, LB_GETITEMHEIGHT, 0, 0), 20);
    SendMessageW(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"x"));
    drawn.clear();
    // Paints at once. Updating the button before the list fixes the order of the two entries
    // checked below.
    UpdateWindow(b);
    UpdateWindow(lb);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].CtlType, ODT_BUTTON);
    EXPECT_EQ(drawn[0].itemAction, ODA_DRAWENTIRE);
    EXPECT_EQ(drawn[1].CtlType, ODT_LISTBOX);
    drawn.clear();
    // The button is held down and not released, so that the pressed look can be seen.
    ppdui::ui::MouseButton(0, true, [&] {
        POINT p{2, 2};
        ClientToScreen(b, &p);
        return p;
    }());
    ppdui::ui::PumpMessages();
    bool selected = false;
    // The press must ask for a redraw with the selected state; other requests may come along with
    // it.
    for (const auto& d : drawn)
        if (d.itemAction == ODA_SELECT && (d.itemState & ODS_SELECTED)) selected = true;
    EXPECT_TRUE(selected);
    // The mouse button is still down and captured; both are undone before the test ends.
    ppdui::ui::ResetInput();
    ReleaseCapture();
}

}  // namespace
