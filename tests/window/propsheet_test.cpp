// Property sheets and the common property-sheet component: page notification order,
// an invalid page kept in front, and the reasons of CommonPropertySheetUIW.
#include <deque>
#include <functional>
#include <string>

#include "platform/builtin_libraries.h"
#include "platform/dialog_source.h"
#include "platform/gdi.h"
#include "platform/propsheet.h"
#include "platform/syscolors.h"
#include "ui_fixture.h"

using namespace uitest;

namespace {

std::vector<std::string> events;
bool pageTwoInvalid = false;

std::string Name(UINT code) {
    switch (code) {
        case PSN_SETACTIVE:
            return "setactive";
        case PSN_KILLACTIVE:
            return "killactive";
        case PSN_APPLY:
            return "apply";
        case PSN_RESET:
            return "reset";
        case PSN_HELP:
            return "help";
        case PSN_QUERYCANCEL:
            return "querycancel";
    }
    return "other";
}

INT_PTR CALLBACK PageProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        auto* psp = reinterpret_cast<PROPSHEETPAGEW*>(lParam);
        SetWindowLongPtrW(hwnd, DWLP_USER, psp->lParam);
        events.push_back("init" + std::to_string(psp->lParam));
        return TRUE;
    }
    if (msg == WM_COMMAND && LOWORD(wParam) == 101) {
        events.push_back("run" + std::to_string(GetWindowLongPtrW(hwnd, DWLP_USER)));
        return TRUE;
    }
    if (msg == WM_NOTIFY) {
        auto* n = reinterpret_cast<NMHDR*>(lParam);
        LONG_PTR page = GetWindowLongPtrW(hwnd, DWLP_USER);
        events.push_back(Name(n->code) + std::to_string(page));
        if (n->code == PSN_KILLACTIVE && page == 2 && pageTwoInvalid) {
            SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, TRUE);
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

const char kPage[] = R"(
DIALOGEX 0, 0, 150, 80
STYLE WS_CHILD | WS_CAPTION
CAPTION "Page"
BEGIN
    AUTOCHECKBOX "&Check", 100, 5, 5, 60, 10
    PUSHBUTTON "&Run", 101, 5, 20, 50, 14
    COMBOBOX 102, 5, 40, 80, 60, CBS_DROPDOWN | WS_TABSTOP
END
)";

class Sheets : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        auto src = ppdui::ui::ParseDialogSource(kPage, nullptr);
        ppdui::ui::RegisterDialogTemplate(nullptr, MAKEINTRESOURCEW(145),
                                          ppdui::ui::BuildDialogTemplate(*src));
        events.clear();
        pageTwoInvalid = false;
    }
    PROPSHEETPAGEW Page(LPARAM n, const char16_t* title) {
        PROPSHEETPAGEW p{};
        p.dwSize = sizeof p;
        p.dwFlags = PSP_USETITLE | PSP_HASHELP;
        p.pszTemplate = MAKEINTRESOURCEW(145);
        p.pszTitle = title;
        p.pfnDlgProc = PageProc;
        p.lParam = n;
        return p;
    }
    // Runs a sheet with two pages while `steps` act on it.
    INT_PTR Run(std::deque<std::function<void(HWND)>> steps) {
        PROPSHEETPAGEW pages[2] = {Page(1, u"Basic"), Page(2, u"Advanced")};
        PROPSHEETHEADERW h{};
        h.dwSize = sizeof h;
        h.dwFlags = PSH_PROPSHEETPAGE;
        h.pszCaption = u"Printer";
        h.nPages = 2;
        h.ppsp = pages;
        ppdui::ui::SetIdleHandler([&] {
            if (steps.empty()) return false;
            HWND sheet = GetActiveWindow();
            steps.front()(sheet);
            steps.pop_front();
            return true;
        });
        return PropertySheetW(&h);
    }
};

void ClickTab(HWND sheet, int index) {
    HWND tab = GetDlgItem(sheet, IDC_TABCONTROL);
    RECT r;
    SendMessageW(tab, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    ppdui::ui::Click(tab, POINT{r.left + 3, r.top + 3});
}

void ClickButton(HWND sheet, int id) {
    ppdui::ui::Click(GetDlgItem(sheet, id), POINT{3, 3});
}

TEST_F(Sheets, PagesAreCreatedOnFirstShowingAndNotifiedInOrder) {
    INT_PTR r = Run({[](HWND s) { ClickTab(s, 1); }, [](HWND s) { ClickButton(s, IDHELP); },
                     [](HWND s) { ClickButton(s, IDOK); }});
    EXPECT_EQ(r, 1);
    std::vector<std::string> expected{"init1", "setactive1",  "killactive1", "init2", "setactive2",
                                      "help2", "killactive2", "apply1",      "apply2"};
    EXPECT_EQ(events, expected);
}

TEST_F(Sheets, CancelResetsEveryCreatedPage) {
    INT_PTR r = Run({[](HWND s) { ClickButton(s, IDCANCEL); }});
    EXPECT_EQ(r, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"init1", "setactive1", "querycancel1", "reset1"}));
}

TEST_F(Sheets, AnInvalidPageStaysInFront) {
    INT_PTR r = Run({
        [](HWND s) { ClickTab(s, 1); },
        [](HWND) { pageTwoInvalid = true; },
        [](HWND s) { ClickTab(s, 0); },
        [](HWND s) {
            EXPECT_EQ(SendDlgItemMessageW(s, IDC_TABCONTROL, TCM_GETCURSEL, 0, 0), 1);
            ClickButton(s, IDOK);
        },
        [](HWND s) {
            EXPECT_TRUE(IsWindow(s));
            pageTwoInvalid = false;
            SendMessageW(s, PSM_CHANGED,
                         static_cast<WPARAM>(SendMessageW(s, PSM_GETCURRENTPAGEHWND, 0, 0)), 0);
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(s, ID_APPLY_NOW)));
            ClickButton(s, ID_APPLY_NOW);
        },
        [](HWND s) {
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(s, ID_APPLY_NOW)));
            ClickButton(s, IDCANCEL);
        },
    });
    EXPECT_EQ(r, 1);  // applied before the cancel
    std::vector<std::string> expected{"init1",      "setactive1",  "killactive1",  "init2",
                                      "setactive2", "killactive2", "killactive2",  "killactive2",
                                      "apply1",     "apply2",      "querycancel2", "reset1",
                                      "reset2"};
    EXPECT_EQ(events, expected);
}

HWND CurrentPage(HWND sheet) {
    return reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

int CurrentTab(HWND sheet) {
    return static_cast<int>(SendDlgItemMessageW(sheet, IDC_TABCONTROL, TCM_GETCURSEL, 0, 0));
}

// The keyboard of a sheet: Enter on a page's push button presses it (the page hears
// it), Tab leaves a combo box's edit field, Ctrl+Tab and Ctrl+Page Down/Up switch
// pages both ways round, the focused tabs show the focus mark, and Enter elsewhere
// on a page presses the sheet's default button.
TEST_F(Sheets, KeyboardOfPagesAndTabs) {
    INT_PTR r = Run({
        [](HWND s) {
            SetFocus(GetDlgItem(CurrentPage(s), 101));
            ppdui::ui::PressKey(VK_RETURN);
        },
        [](HWND s) {
            EXPECT_EQ(events.back(), "run1");
            HWND page = CurrentPage(s);
            SetFocus(GetWindow(GetDlgItem(page, 102), GW_CHILD));  // the combo box's edit
            ppdui::ui::PressKey(VK_TAB, true);
        },
        [](HWND s) {
            EXPECT_EQ(GetFocus(), GetDlgItem(CurrentPage(s), 101));
            const std::pair<int, bool> keys[] = {
                {VK_TAB, false}, {VK_PRIOR, false}, {VK_TAB, true}, {VK_NEXT, false}};
            const int after[] = {1, 0, 1, 0};
            for (int i = 0; i < 4; ++i) {
                ppdui::ui::PressKey(keys[i].first, keys[i].second, true);
                ppdui::ui::PumpMessages();
                EXPECT_EQ(CurrentTab(s), after[i]) << i;
            }
            HWND tabs = GetDlgItem(s, IDC_TABCONTROL);
            RECT item{};
            SendMessageW(tabs, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
            auto mark = [&] {
                UpdateWindow(tabs);
                HDC dc = GetDC(tabs);
                const COLORREF c = GetPixel(dc, item.left + 1, 3);
                ReleaseDC(tabs, dc);
                return c;
            };
            EXPECT_EQ(mark(), GetSysColor(COLOR_BTNFACE));
            SetFocus(tabs);
            EXPECT_NE(mark(), GetSysColor(COLOR_BTNFACE));
            SetFocus(GetDlgItem(CurrentPage(s), 100));
            ppdui::ui::PressKey(VK_RETURN);
        },
    });
    EXPECT_EQ(r, 1);
    EXPECT_EQ(events.back(), "apply2");
}

// Tab from the tabs goes into the page, from the page's last control on to the sheet's
// buttons, and from the last button back to the tabs; Shift+Tab the other way round.
TEST_F(Sheets, TabGoesFromTheTabsThroughThePageToTheButtons) {
    INT_PTR r = Run({
        [](HWND s) {
            HWND tabs = GetDlgItem(s, IDC_TABCONTROL);
            HWND page = CurrentPage(s);
            // The control before the page's first in the window order: the sheet's last
            // button.
            HWND lastButton = GetNextDlgTabItem(s, GetDlgItem(page, 100), TRUE);
            EXPECT_FALSE(IsChild(page, lastButton) || lastButton == tabs)
                << "a button of the sheet";
            struct Step {
                HWND from;
                bool shift;
                HWND to;
                const char* what;
            } steps[] = {
                {tabs, false, GetDlgItem(page, 100), "the tabs to the page's first control"},
                {GetDlgItem(page, 100), true, tabs, "back to the tabs"},
                {GetDlgItem(page, 102), false, GetDlgItem(s, IDOK), "the page's last to OK"},
                {GetDlgItem(s, IDOK), true, GetDlgItem(page, 102), "OK back to the page"},
                {tabs, true, lastButton, "the tabs back to the last button"},
                {lastButton, false, tabs, "the last button on to the tabs"},
            };
            for (const Step& step : steps) {
                SetFocus(step.from);
                ppdui::ui::PressKey(VK_TAB, step.shift);
                ppdui::ui::PumpMessages();
                HWND focus = GetFocus();
                if (focus && GetParent(focus) == step.to) focus = step.to;  // a combo's edit
                EXPECT_EQ(focus, step.to) << step.what;
            }
            ClickButton(s, IDCANCEL);
        },
    });
    EXPECT_EQ(r, 0);
}

std::vector<WORD> reasons;
std::vector<HANDLE> inserted;
LONG CALLBACK SheetFunction(PPROPSHEETUI_INFO info, LPARAM lParam) {
    reasons.push_back(info->Reason);
    switch (info->Reason) {
        case PROPSHEETUI_REASON_INIT: {
            static PROPSHEETPAGEW page{};
            page.dwSize = sizeof page;
            page.pszTemplate = MAKEINTRESOURCEW(145);
            page.pfnDlgProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> INT_PTR {
                if (m == WM_INITDIALOG) {
                    SetWindowLongPtrW(h, DWLP_USER, reinterpret_cast<PROPSHEETPAGEW*>(l)->lParam);
                    return TRUE;
                }
                if (m == WM_NOTIFY && reinterpret_cast<NMHDR*>(l)->code == PSN_APPLY) {
                    auto* ui = reinterpret_cast<PROPSHEETUI_INFO*>(GetWindowLongPtrW(h, DWLP_USER));
                    ui->pfnComPropSheet(ui->hComPropSheet, CPSFUNC_SET_RESULT, 0, 1);
                }
                (void)w;
                return FALSE;
            };
            page.lParam = reinterpret_cast<LPARAM>(info);
            INSERTPSUIPAGE_INFO ins{sizeof(INSERTPSUIPAGE_INFO),
                                    PSUIPAGEINSERT_PROPSHEETPAGE,
                                    INSPSUIPAGE_MODE_INDEX,
                                    reinterpret_cast<ULONG_PTR>(&page),
                                    0,
                                    0};
            LONG_PTR h = info->pfnComPropSheet(info->hComPropSheet, CPSFUNC_INSERT_PSUIPAGEW, 0,
                                               reinterpret_cast<LPARAM>(&ins));
            inserted.push_back(reinterpret_cast<HANDLE>(h));
            info->UserData = 42;
            info->Result = 0;
            return 1;
        }
        case PROPSHEETUI_REASON_GET_INFO_HEADER: {
            auto* header = reinterpret_cast<PROPSHEETUI_INFO_HEADER*>(lParam);
            header->Flags = PSUIHDRF_NOAPPLYNOW | PSUIHDRF_PROPTITLE;
            header->pTitle = u"Office Laser";
            return 1;
        }
        case PROPSHEETUI_REASON_SET_RESULT:
            info->Result =
                static_cast<ULONG_PTR>(reinterpret_cast<SETRESULT_INFO*>(lParam)->Result);
            return 1;
        case PROPSHEETUI_REASON_DESTROY:
            EXPECT_EQ(info->UserData, 42u);
            return 1;
    }
    return -1;
}

TEST_F(Sheets, CommonPropertySheetDrivesTheSheetFunctionThroughItsReasons) {
    auto entry = reinterpret_cast<PFNCOMMONPROPERTYSHEETUIW>(
        ppdui::FindBuiltinExport(u"COMPSTUI.DLL", "CommonPropertySheetUIW"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(ppdui::FindBuiltinExport(u"compstui.dll", "Missing"), nullptr);
    struct Case {
        int button;
        LONG outcome;
        DWORD result;
        std::vector<WORD> reasons;
    } cases[] = {
        {IDOK, CPSUI_OK, 1, {0, 1, 3, 2}},
        {IDCANCEL, CPSUI_CANCEL, 0, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        reasons.clear();
        inserted.clear();
        ppdui::ui::SetIdleHandler([&, done = false]() mutable {
            if (done) return false;
            HWND sheet = GetActiveWindow();
            WCHAR title[64];
            GetWindowTextW(sheet, title, 64);
            EXPECT_EQ(std::u16string(title), u"Office Laser Properties");
            EXPECT_EQ(GetDlgItem(sheet, ID_APPLY_NOW), nullptr);
            ClickButton(sheet, c.button);
            done = true;
            return true;
        });
        DWORD result = 99;
        EXPECT_EQ(entry(nullptr, SheetFunction, 7, &result), c.outcome);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(reasons, c.reasons);
        ASSERT_EQ(inserted.size(), 1u);
        EXPECT_NE(inserted[0], nullptr);
    }
}

}  // namespace
