// The property sheet: a dialog with a tab control, the pages (created when first
// shown) and the OK, Cancel, Apply and Help buttons, with the page notifications.
#include <algorithm>
#include <cstring>
#include <memory>

#include "dialog/dialog_state.h"
#include "dialog/dialog_template.h"
#include "internal/last_error.h"
#include "platform/error.h"
#include "platform/propsheet.h"
#include "platform/text.h"

struct PSP_DATA {
    PROPSHEETPAGEW psp;
};

namespace platform::propsheet {
namespace {

struct Page {
    PSP_DATA* data;
    HWND hwnd = nullptr;
    bool changed = false;
    std::optional<ppdui::ui::DialogSource> source;
};

struct Sheet {
    std::vector<Page> pages;
    int current = -1;
    bool applied = false;
    bool noApply = false;
    bool anyHelp = false;
    bool switching = false;
    short pageX = 7, pageY = 21;
    std::u16string caption;
    UINT start = 0;
};

Sheet* SheetOf(HWND hwnd) {
    return reinterpret_cast<Sheet*>(GetWindowLongPtrW(hwnd, DWLP_USER));
}

LRESULT Notify(HWND sheet, const Page& page, UINT code, LPARAM lParam = 0) {
    if (!page.hwnd) return 0;
    PSHNOTIFY n{{sheet, 0, code}, lParam};
    return SendMessageW(page.hwnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n));
}

std::optional<ppdui::ui::DialogSource> PageSource(const PROPSHEETPAGEW& psp) {
    if (psp.dwFlags & PSP_DLGINDIRECT) return dialog::ReadTemplate(psp.pResource, 0x10000);
    return dialog::LoadTemplate(psp.hInstance, psp.pszTemplate);
}

bool CreatePage(HWND sheetHwnd, Sheet& sheet, int index) {
    Page& page = sheet.pages[static_cast<std::size_t>(index)];
    if (page.hwnd) return true;
    if (!page.source) return false;
    ppdui::ui::DialogSource src = *page.source;
    // The sheet places the page: a template made for a dialog of its own (centred,
    // framed) becomes a child at the page position.
    src.style = (src.style & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_THICKFRAME |
                               WS_BORDER | WS_VISIBLE | WS_DISABLED | DS_CENTER | DS_CENTERMOUSE)) |
                WS_CHILD | DS_CONTROL;
    src.x = sheet.pageX;
    src.y = sheet.pageY;
    PROPSHEETPAGEW& psp = page.data->psp;
    if ((psp.dwFlags & PSP_USECALLBACK) && psp.pfnCallback &&
        !psp.pfnCallback(nullptr, 2 /* create */, &psp))
        return false;
    HWND h = dialog::CreateFromSource(psp.hInstance, src, sheetHwnd, psp.pfnDlgProc,
                                      reinterpret_cast<LPARAM>(&psp));
    if (!h) return false;
    // The page lies over the tab control's body.
    SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    sheet.pages[static_cast<std::size_t>(index)].hwnd = h;
    return true;
}

void UpdateButtons(HWND hwnd, Sheet& sheet) {
    if (HWND help = GetDlgItem(hwnd, IDHELP)) {
        bool has =
            sheet.current >= 0 &&
            (sheet.pages[static_cast<std::size_t>(sheet.current)].data->psp.dwFlags & PSP_HASHELP);
        EnableWindow(help, has);
    }
    if (HWND apply = GetDlgItem(hwnd, ID_APPLY_NOW)) {
        bool changed = std::any_of(sheet.pages.begin(), sheet.pages.end(),
                                   [](const Page& p) { return p.changed; });
        EnableWindow(apply, changed);
    }
}

// Shows page `index`; the page being left may refuse (PSN_KILLACTIVE answered TRUE).
bool ShowPage(HWND hwnd, Sheet& sheet, int index, bool askCurrent = true) {
    if (index < 0 || index >= static_cast<int>(sheet.pages.size())) return false;
    if (index == sheet.current) return true;
    if (askCurrent && sheet.current >= 0 &&
        Notify(hwnd, sheet.pages[static_cast<std::size_t>(sheet.current)], PSN_KILLACTIVE))
        return false;
    if (!CreatePage(hwnd, sheet, index)) return false;
    if (Notify(hwnd, sheet.pages[static_cast<std::size_t>(index)], PSN_SETACTIVE) == -1)
        return false;
    HWND old =
        sheet.current >= 0 ? sheet.pages[static_cast<std::size_t>(sheet.current)].hwnd : nullptr;
    sheet.current = index;
    ShowWindow(sheet.pages[static_cast<std::size_t>(index)].hwnd, SW_SHOW);
    if (old) ShowWindow(old, SW_HIDE);
    SendDlgItemMessageW(hwnd, IDC_TABCONTROL, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    UpdateButtons(hwnd, sheet);
    return true;
}

// Applies every created page; an invalid page is brought to the front.
bool ApplyAll(HWND hwnd, Sheet& sheet, bool closing) {
    if (sheet.current >= 0 &&
        Notify(hwnd, sheet.pages[static_cast<std::size_t>(sheet.current)], PSN_KILLACTIVE))
        return false;
    for (std::size_t i = 0; i < sheet.pages.size(); ++i) {
        LRESULT r = Notify(hwnd, sheet.pages[i], PSN_APPLY, closing);
        if (r == PSNRET_INVALID_NOCHANGEPAGE) return false;
        if (r == PSNRET_INVALID) {
            ShowPage(hwnd, sheet, static_cast<int>(i), false);
            return false;
        }
    }
    for (Page& p : sheet.pages)
        p.changed = false;
    sheet.applied = true;
    UpdateButtons(hwnd, sheet);
    return true;
}

// Ctrl+Tab and Ctrl+Page Down show the next page, Ctrl+Shift+Tab and Ctrl+Page Up
// the one before, from any control of the sheet; the page left may refuse. The
// focus goes to the new page's first control unless it was on the tabs.
bool SwitchKeys(HWND hwnd, const MSG& msg) {
    Sheet* sheet = SheetOf(hwnd);
    if (!sheet || msg.message != WM_KEYDOWN || !(GetKeyState(VK_CONTROL) & 0x8000)) return false;
    int step;
    if (msg.wParam == VK_TAB)
        step = (GetKeyState(VK_SHIFT) & 0x8000) ? -1 : 1;
    else if (msg.wParam == VK_NEXT || msg.wParam == VK_PRIOR)
        step = msg.wParam == VK_NEXT ? 1 : -1;
    else
        return false;
    const int count = static_cast<int>(sheet->pages.size());
    if (count < 2 || sheet->current < 0) return true;
    HWND tabs = GetDlgItem(hwnd, IDC_TABCONTROL);
    const bool onTabs = GetFocus() == tabs;
    if (ShowPage(hwnd, *sheet, (sheet->current + step + count) % count) && !onTabs) {
        HWND page = sheet->pages[static_cast<std::size_t>(sheet->current)].hwnd;
        if (HWND first = GetNextDlgTabItem(page, nullptr, FALSE))
            dialog::SetDialogFocus(hwnd, first);
    }
    return true;
}

// Tab goes from the tabs into the current page, through its controls, on to the
// sheet's buttons and back to the tabs; Shift+Tab the other way round. The page lies
// above the tab control (it paints over the tab control's body and takes its clicks),
// so the tabs are moved in front of the page's controls.
bool TabKey(HWND hwnd, const MSG& msg) {
    Sheet* sheet = SheetOf(hwnd);
    if (!sheet || sheet->current < 0 || msg.message != WM_KEYDOWN || msg.wParam != VK_TAB ||
        (GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_MENU) & 0x8000))
        return false;
    const LRESULT code =
        SendMessageW(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
    if (code & (DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) return false;
    HWND tabs = GetDlgItem(hwnd, IDC_TABCONTROL);
    HWND page = sheet->pages[static_cast<std::size_t>(sheet->current)].hwnd;
    std::vector<HWND> order = dialog::DialogControls(hwnd);
    auto at = std::find(order.begin(), order.end(), tabs);
    if (!tabs || at == order.end()) return false;
    order.erase(at);
    auto first =
        std::find_if(order.begin(), order.end(), [page](HWND c) { return IsChild(page, c); });
    order.insert(first, tabs);
    if (HWND next = dialog::NextTabStop(order, GetFocus(), GetKeyState(VK_SHIFT) & 0x8000))
        dialog::SetDialogFocus(hwnd, next);
    return true;
}

bool SheetKeys(HWND hwnd, const MSG& msg) {
    return SwitchKeys(hwnd, msg) || TabKey(hwnd, msg);
}

INT_PTR CALLBACK SheetProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Sheet* sheet = SheetOf(hwnd);
    switch (msg) {
        case WM_INITDIALOG: {
            sheet = reinterpret_cast<Sheet*>(lParam);
            SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
            if (dialog::DialogState* state = dialog::StateOf(hwnd)) state->keys = SheetKeys;
            HWND tab = GetDlgItem(hwnd, IDC_TABCONTROL);
            for (std::size_t i = 0; i < sheet->pages.size(); ++i) {
                const PROPSHEETPAGEW& psp = sheet->pages[i].data->psp;
                std::u16string title =
                    (psp.dwFlags & PSP_USETITLE) && psp.pszTitle && !IS_INTRESOURCE(psp.pszTitle)
                        ? std::u16string(ppdui::WideView(psp.pszTitle))
                    : sheet->pages[i].source ? sheet->pages[i].source->caption
                                             : u"";
                TCITEMW item{TCIF_TEXT, 0, 0, title.data(), 0, -1, 0};
                SendMessageW(tab, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
            }
            int start = std::min<int>(static_cast<int>(sheet->start),
                                      static_cast<int>(sheet->pages.size()) - 1);
            if (!ShowPage(hwnd, *sheet, start, false)) ShowPage(hwnd, *sheet, 0, false);
            UpdateButtons(hwnd, *sheet);
            if (sheet->current >= 0) {
                HWND first = GetNextDlgTabItem(
                    sheet->pages[static_cast<std::size_t>(sheet->current)].hwnd, nullptr, FALSE);
                if (first) dialog::SetDialogFocus(hwnd, first);
            }
            return FALSE;
        }
        case WM_COMMAND:
            if (!sheet) return FALSE;
            switch (LOWORD(wParam)) {
                case IDOK:
                    if (ApplyAll(hwnd, *sheet, true)) EndDialog(hwnd, 1);
                    return TRUE;
                case IDCANCEL:
                    if (sheet->current >= 0 &&
                        Notify(hwnd, sheet->pages[static_cast<std::size_t>(sheet->current)],
                               PSN_QUERYCANCEL))
                        return TRUE;
                    for (const Page& p : sheet->pages)
                        Notify(hwnd, p, PSN_RESET);
                    EndDialog(hwnd, sheet->applied ? 1 : 0);
                    return TRUE;
                case ID_APPLY_NOW:
                    ApplyAll(hwnd, *sheet, false);
                    return TRUE;
                case IDHELP:
                    if (sheet->current >= 0)
                        Notify(hwnd, sheet->pages[static_cast<std::size_t>(sheet->current)],
                               PSN_HELP);
                    return TRUE;
            }
            return FALSE;
        case WM_NOTIFY: {
            auto* n = reinterpret_cast<NMHDR*>(lParam);
            if (!sheet || !n || n->idFrom != static_cast<UINT_PTR>(IDC_TABCONTROL)) return FALSE;
            if (n->code == TCN_SELCHANGING) {
                bool refuse = sheet->current >= 0 &&
                              Notify(hwnd, sheet->pages[static_cast<std::size_t>(sheet->current)],
                                     PSN_KILLACTIVE);
                SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, refuse);
                return TRUE;
            }
            if (n->code == TCN_SELCHANGE) {
                int want = static_cast<int>(
                    SendDlgItemMessageW(hwnd, IDC_TABCONTROL, TCM_GETCURSEL, 0, 0));
                if (!ShowPage(hwnd, *sheet, want, false))
                    SendDlgItemMessageW(hwnd, IDC_TABCONTROL, TCM_SETCURSEL,
                                        static_cast<WPARAM>(sheet->current), 0);
                return TRUE;
            }
            return FALSE;
        }
        case PSM_CHANGED:
        case PSM_UNCHANGED:
            if (!sheet) return FALSE;
            for (Page& p : sheet->pages)
                if (p.hwnd == reinterpret_cast<HWND>(wParam)) p.changed = msg == PSM_CHANGED;
            UpdateButtons(hwnd, *sheet);
            return TRUE;
        case PSM_SETCURSEL: {
            if (!sheet) return FALSE;
            int index = static_cast<int>(wParam);
            for (std::size_t i = 0; i < sheet->pages.size(); ++i)
                if (lParam && sheet->pages[i].data == reinterpret_cast<PSP_DATA*>(lParam))
                    index = static_cast<int>(i);
            SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, ShowPage(hwnd, *sheet, index));
            return TRUE;
        }
        case PSM_GETCURRENTPAGEHWND:
            SetWindowLongPtrW(hwnd, DWLP_MSGRESULT,
                              reinterpret_cast<LONG_PTR>(
                                  sheet && sheet->current >= 0
                                      ? sheet->pages[static_cast<std::size_t>(sheet->current)].hwnd
                                      : nullptr));
            return TRUE;
        case PSM_GETTABCONTROL:
            SetWindowLongPtrW(hwnd, DWLP_MSGRESULT,
                              reinterpret_cast<LONG_PTR>(GetDlgItem(hwnd, IDC_TABCONTROL)));
            return TRUE;
        case PSM_PRESSBUTTON: {
            static const int ids[] = {0, 0, 0, IDOK, ID_APPLY_NOW, IDCANCEL, IDHELP};
            if (wParam < 7 && ids[wParam])
                PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(ids[wParam], BN_CLICKED),
                             reinterpret_cast<LPARAM>(GetDlgItem(hwnd, ids[wParam])));
            return TRUE;
        }
        case PSM_APPLY:
            SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, sheet && ApplyAll(hwnd, *sheet, false));
            return TRUE;
        case PSM_ISDIALOGMESSAGE:
            SetWindowLongPtrW(hwnd, DWLP_MSGRESULT,
                              IsDialogMessageW(hwnd, reinterpret_cast<MSG*>(lParam)));
            return TRUE;
        case PSM_SETTITLEW:
            SetWindowTextW(hwnd, reinterpret_cast<LPCWSTR>(lParam));
            return TRUE;
        case PSM_CANCELTOCLOSE:
            SetDlgItemTextW(hwnd, IDCANCEL, u"Close");
            return TRUE;
    }
    return FALSE;
}

}  // namespace
}  // namespace platform::propsheet

using namespace platform::propsheet;

extern "C" {

HPROPSHEETPAGE CreatePropertySheetPageW(LPCPROPSHEETPAGEW page) {
    if (!page || page->dwSize < offsetof(PROPSHEETPAGEW, pfnCallback)) {
        return platform::FailWith(ERROR_INVALID_PARAMETER, nullptr);
    }
    auto* data = new PSP_DATA{};
    std::memcpy(&data->psp, page, std::min<std::size_t>(page->dwSize, sizeof(PROPSHEETPAGEW)));
    if ((data->psp.dwFlags & PSP_USECALLBACK) && data->psp.pfnCallback)
        data->psp.pfnCallback(nullptr, 1 /* add reference */, &data->psp);
    return data;
}

BOOL DestroyPropertySheetPage(HPROPSHEETPAGE page) {
    if (!page) return FALSE;
    if ((page->psp.dwFlags & PSP_USECALLBACK) && page->psp.pfnCallback)
        page->psp.pfnCallback(nullptr, 0 /* release */, &page->psp);
    delete page;
    return TRUE;
}

INT_PTR PropertySheetW(LPCPROPSHEETHEADERW header) {
    if (!header || !header->nPages) {
        return platform::FailWith(ERROR_INVALID_PARAMETER, -1);
    }
    Sheet sheet;
    std::vector<std::unique_ptr<PSP_DATA>> owned;
    const BYTE* next = reinterpret_cast<const BYTE*>(header->ppsp);
    for (UINT i = 0; i < header->nPages; ++i) {
        PSP_DATA* data;
        if (header->dwFlags & PSH_PROPSHEETPAGE) {
            auto* psp = reinterpret_cast<const PROPSHEETPAGEW*>(next);
            next += psp->dwSize;
            owned.push_back(std::unique_ptr<PSP_DATA>(CreatePropertySheetPageW(psp)));
            data = owned.back().get();
        } else {
            data = header->phpage[i];
        }
        if (!data) return -1;
        Page page{data};
        page.source = PageSource(data->psp);
        if (data->psp.dwFlags & PSP_HASHELP) sheet.anyHelp = true;
        sheet.pages.push_back(std::move(page));
    }
    sheet.noApply = header->dwFlags & PSH_NOAPPLYNOW;
    sheet.start = (header->dwFlags & PSH_USEPSTARTPAGE) ? 0 : header->nStartPage;

    short cx = 212, cy = 188;
    for (const Page& p : sheet.pages)
        if (p.source) {
            cx = std::max(cx, p.source->cx);
            cy = std::max(cy, p.source->cy);
        }
    ppdui::ui::DialogSource d;
    d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_CONTEXTHELP |
              WS_VISIBLE;
    std::u16string caption = header->pszCaption && !IS_INTRESOURCE(header->pszCaption)
                                 ? std::u16string(ppdui::WideView(header->pszCaption))
                                 : u"";
    d.caption = (header->dwFlags & PSH_PROPTITLE) ? caption + u" Properties" : caption;
    d.cx = static_cast<short>(cx + 14);
    d.cy = static_cast<short>(cy + 21 + 7 + 14 + 7);
    d.items.push_back({u"SysTabControl32", u"", 0, IDC_TABCONTROL,
                       WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP, 0, 0, 4, 4,
                       static_cast<short>(cx + 6), static_cast<short>(cy + 21)});
    std::vector<std::pair<int, const char16_t*>> buttons{{IDOK, u"OK"}, {IDCANCEL, u"Cancel"}};
    if (!sheet.noApply) buttons.push_back({ID_APPLY_NOW, u"&Apply"});
    if (sheet.anyHelp || (header->dwFlags & PSH_HASHELP)) buttons.push_back({IDHELP, u"Help"});
    short x = static_cast<short>(d.cx - 4 - static_cast<short>(buttons.size()) * 54);
    for (auto& [id, text] : buttons) {
        DWORD style =
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | (id == IDOK ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        d.items.push_back(
            {u"Button", text, 0, id, style, 0, 0, x, static_cast<short>(cy + 21 + 7), 50, 14});
        x = static_cast<short>(x + 54);
    }
    auto bytes = ppdui::ui::BuildDialogTemplate(d);
    INT_PTR r =
        DialogBoxIndirectParamW(header->hInstance, reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()),
                                header->hwndParent, SheetProc, reinterpret_cast<LPARAM>(&sheet));
    return r;
}

}  // extern "C"
