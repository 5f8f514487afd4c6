// Dialog templates compiled into the program's resources (window_resources.rc) and
// read by CreateDialogParamW and DialogBoxParamW from the module.
#include <gtest/gtest.h>

#include "platform/modules.h"
#include "ui_fixture.h"

namespace {

// Opens template 120 from the program's resources twice. The first test creates it modeless and
// compares the class, style and place of its controls with a table. The second runs it modally,
// with an idle handler installed beforehand to post the OK command that ends the loop. Proc serves
// both and passes 77 to EndDialog, the value the modal call must return.
class DialogResources : public uitest::UiTest {};

INT_PTR CALLBACK Proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_COMMAND && LOWORD(wParam) == IDOK) {
        EndDialog(dialog, 77);
        return TRUE;
    }
    // TRUE for WM_INITDIALOG lets the dialog manager set the first focus; for other messages FALSE
    // leaves them to it.
    return msg == WM_INITDIALOG;
}

std::u16string ClassOf(HWND h) {
    WCHAR buf[64] = {};
    GetClassNameW(h, buf, 64);
    return buf;
}

TEST_F(DialogResources, TemplateFromTheModuleBuildsItsControls) {
    HWND d =
        CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(120), TopWindow(), Proc, 0);
    ASSERT_NE(d, nullptr);
    WCHAR caption[64] = {};
    GetWindowTextW(d, caption, 64);
    EXPECT_EQ(std::u16string(caption), u"Fit to Paper Size");
    struct Case {
        int id;
        const char16_t* cls;
        DWORD style;  // the style bits the statement implies
        RECT units;   // position in dialog units
    };
    const Case cases[] = {
        {101, u"Button", BS_AUTOCHECKBOX | WS_TABSTOP, {10, 10, 90, 22}},
        {102, u"ComboBox", CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, {10, 30, 90, 0}},
        {103, u"Static", SS_LEFT, {100, 10, 150, 18}},
        {IDOK, u"Button", BS_DEFPUSHBUTTON | WS_TABSTOP, {140, 70, 190, 84}},
    };
    POINT origin{0, 0};
    // Controls report screen coordinates, so the client origin is subtracted before they are
    // compared with the converted dialog units.
    ClientToScreen(d, &origin);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        HWND item = GetDlgItem(d, c.id);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(ClassOf(item), c.cls);
        auto style = static_cast<DWORD>(GetWindowLongPtrW(item, GWL_STYLE));
        // Just the bits in the table have to be present; the control may have more.
        EXPECT_EQ(style & c.style, c.style);
        RECT want = c.units;
        MapDialogRect(d, &want);
        RECT got;
        GetWindowRect(item, &got);
        EXPECT_EQ(got.left - origin.x, want.left);
        EXPECT_EQ(got.top - origin.y, want.top);
        // The combo box has 0 here, so its height is not compared.
        if (c.units.bottom) {
            EXPECT_EQ(got.bottom - origin.y, want.bottom);
        }
    }
    // NOT takes a default style away; a drop-down combo box edits through its own field.
    EXPECT_FALSE(GetWindowLongPtrW(GetDlgItem(d, 103), GWL_STYLE) & WS_GROUP);
    // The two lowest bits hold the combo box type.
    EXPECT_EQ(GetWindowLongPtrW(GetDlgItem(d, 102), GWL_STYLE) & 3, CBS_DROPDOWN);
    EXPECT_EQ(ClassOf(GetWindow(GetDlgItem(d, 102), GW_CHILD)), u"Edit");
    DestroyWindow(d);
    // No dialog can be made for number 121, which must give null.
    EXPECT_EQ(
        CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(121), nullptr, Proc, 0),
        nullptr);
}

TEST_F(DialogResources, ModalDialogFromTheModule) {
    ppdui::ui::SetIdleHandler([] {
        HWND active = GetActiveWindow();
        // Waits until the active window is one with an OK button.
        if (!active || !GetDlgItem(active, IDOK)) return false;
        // Posted and not sent, so the modal loop itself takes it from the queue.
        PostMessageW(active, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return true;
    });
    EXPECT_EQ(
        DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(120), TopWindow(), Proc, 0),
        77);
}

}  // namespace
