// The Basic page (the sheet's first page): paper size, multiple page, border line,
// orientation, copies and collate, media type and the paper sources. It edits the
// context's settings record directly.
#include <string>

#include "basics/resource_texts.h"
#include "config/locale_family.h"
#include "controls/spin_control.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/propsheet.h"
#include "platform/shell.h"
#include "platform/syscolors.h"
#include "platform/text.h"
#include "resource_ids.h"
#include "sheets/basic/basic_lists.h"
#include "sheets/basic/basic_page_parts.h"
#include "sheets/common/combo_items.h"
#include "sheets/common/mark_accessories.h"
#include "sheets/common/page_frame.h"
#include "sheets/common/page_help.h"
#include "sheets/drawing/draw_item.h"
#include "sheets/sheet/about_box.h"
#include "sheets/sheet/document_pages.h"
#include "stores/mailbox_settings.h"

using namespace core;

namespace sheets {
namespace {

using namespace basic;

// Serves the dialog messages of one property page. WM_INITDIALOG attaches a brush and the sheet's
// context to the window, and StartPage then fills the controls from the settings record,
// correcting stored values on the way. Later messages fetch the context again, and commands go to
// handlers that write their choices into the record at once, so PSN_APPLY only has to report
// success. Bits in pendingRefresh ask for sources or paper texts to be renewed, which happens when
// the page is next activated. The paper must be settled before its texts and the source lists are
// built, since both are derived from it.
constexpr WCHAR kStateProperty[] = u"BasicPageState";
// A COLORREF holds its bytes as blue, green, red from the high end, so 0xFF0000 is pure blue and
// not red.
constexpr COLORREF kPaperTextBlue = 0xFF0000;
constexpr ULONG_PTR kPageHelpContext = 0x1000;

// What the page keeps besides the settings: its background brush.
struct PageState {
    // Owned by this state from WM_INITDIALOG to WM_DESTROY. The colour messages hand it to the
    // system, which uses it without freeing it, so it must live as long as the page does.
    HBRUSH brush = nullptr;
};

// Gives null before WM_INITDIALOG has set the property and after WM_DESTROY has removed it, so
// callers test the result.
PageState* State(HWND page) {
    return static_cast<PageState*>(GetPropW(page, kStateProperty));
}

// Control ids to help contexts of the pop-up help, ended by zeros.
// clang-format off
constexpr DWORD kHelpIds[] = {
    ids::kPaperSizeLabel, 0x9100,
    ids::kPaperSizeList, 0x9100,
    ids::kMultiplePageLabel, 0x1200,
    ids::kMultiplePageList, 0x1200,
    ids::kBorderLineLabel, 0x1200,
    ids::kBorderLineList, 0x1200,
    ids::kOrientationLabel, 0x1300,
    ids::kPortraitRadio, 0x1300,
    ids::kLandscapeRadio, 0x1300,
    ids::kCopiesLabel, 0x1400,
    ids::kCopiesEdit, 0x1400,
    ids::kCopiesSpin, 0x1400,
    ids::kCollateCheck, 0x1400,
    ids::kMediaTypeLabel, 0x1500,
    ids::kMediaTypeList, 0x1500,
    ids::kPaperSourceLabel, 0x1600,
    ids::kFirstPageLabel, 0x1600,
    ids::kFirstPageList, 0x1600,
    ids::kOtherPagesLabel, 0x1600,
    ids::kOtherPagesList, 0x1600,
    0, 0};
// clang-format on

RECT ChildRect(HWND page, int id) {
    // GetWindowRect answers in screen coordinates, while MoveWindow on a child wants the parent's
    // client coordinates, so both corners are converted before use.
    RECT r{};
    GetWindowRect(GetDlgItem(page, id), &r);
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    ScreenToClient(page, &corners[0]);
    ScreenToClient(page, &corners[1]);
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

// The copies picture at 48 x 32; the printer picture at 139 x 241 centred in the
// area left of the separator, below the page picture and above the bottom line.
void PlacePictures(HWND page) {
    // The sizes are fixed in pixels because dialog units grow with the font, while the click areas
    // on the printer picture are fixed coordinates.
    const RECT copies = ChildRect(page, ids::kCopiesPicture);
    MoveWindow(GetDlgItem(page, ids::kCopiesPicture), copies.left, copies.top, 48, 32, TRUE);
    const RECT pagePicture = ChildRect(page, ids::kPagePicture);
    const RECT separator = ChildRect(page, ids::kPictureSeparator);
    const RECT bottom = ChildRect(page, ids::kButtonSeparator);
    // With the separator at 199, x is (199 - 139) / 2 = 30. With the page picture ending at 100
    // and the bottom line at 401, y is 100 + (401 - 100 - 241) / 2 = 130.
    const int x = (separator.left - 139) / 2;
    const int y = pagePicture.bottom + (bottom.top - pagePicture.bottom - 241) / 2;
    MoveWindow(GetDlgItem(page, ids::kPrinterPicture), x, y, 139, 241, TRUE);
}

// Works on consecutive ids, both ends included, and skips ids without a control. Renumbering the
// resource ids therefore changes which controls a call reaches.
void EnableRange(HWND page, int first, int last, bool on) {
    for (int id = first; id <= last; ++id)
        if (HWND control = GetDlgItem(page, id)) EnableWindow(control, on);
}

void EnableBorder(HWND page, const UiContext& c) {
    // A poster is stored as a negative page count and a normal layout as 1, so the test is true
    // just for several pages on one sheet: 4 enables the border list, -4 does not.
    const bool on = c.editable && c.settings.priv.pagesPerSheet > 1;
    EnableRange(page, ids::kBorderLineLabel, ids::kBorderLineList, on);
}

// The collate choice lives in the public dmCollate and in the private ticket. This brings the two
// together before showing the box; where collating is not offered, the box is hidden and the
// private values are cleared.
void ShowCollate(HWND page, UiContext& c) {
    auto& s = c.settings;
    HWND box = GetDlgItem(page, ids::kCollateCheck);
    const bool shown =
        c.ownProcessor == 1 || (s.priv.storageFlags & settings::kCollateCapable) != 0;
    if (shown) {
        // collateField decides which side wins: when set, dmCollate is copied into the ticket,
        // otherwise the ticket's value goes to dmCollate. Afterwards both agree.
        if (s.priv.collateField)
            s.priv.ticket.collate = static_cast<BYTE>(s.dm.dmCollate);
        else
            s.dm.dmCollate = s.priv.ticket.collate;
        s.priv.collateCopy = s.priv.ticket.collate;
        CheckDlgButton(page, ids::kCollateCheck,
                       s.priv.ticket.collate ? BST_CHECKED : BST_UNCHECKED);
        // A single copy has nothing to collate. CopiesEdited and CopiesSpun renew this state when
        // the number changes.
        EnableWindow(box, s.dm.dmCopies != 1);
    } else {
        s.priv.ticket.collate = 0;
        s.priv.collateCopy = 0;
        ShowWindow(box, SW_HIDE);
    }
}

void ShowCopies(HWND page, UiContext& c) {
    HWND spin = GetDlgItem(page, ids::kCopiesSpin);
    // Without WS_TABSTOP the Tab key skips the spin control and stops at the edit field only.
    SetWindowLongPtrW(spin, GWL_STYLE, GetWindowLongPtrW(spin, GWL_STYLE) & ~WS_TABSTOP);
    // Three digits match the 999 copies that CopiesEdited accepts at most.
    SendDlgItemMessageW(page, ids::kCopiesEdit, EM_LIMITTEXT, 3, 0);
    // Zero is outside the accepted range, so it becomes 1 before the edit field and the spin
    // control receive it.
    if (c.settings.dm.dmCopies == 0) c.settings.dm.dmCopies = 1;
    SetDlgItemInt(page, ids::kCopiesEdit, static_cast<UINT>(c.settings.dm.dmCopies), FALSE);
    SendMessageW(spin, controls::kSpinSetPosition, static_cast<WPARAM>(c.settings.dm.dmCopies), 0);
}

// Many steps here both show a setting and correct it, so their order counts: later steps read what
// earlier ones wrote.
void StartPage(HWND page, UiContext& c) {
    auto& s = c.settings;
    c.basicPage = page;
    HWND paperList = GetDlgItem(page, ids::kPaperSizeList);
    FillPaperList(paperList, c, false);
    // A paper the list lacks shows the first entry, and the settings take it too.
    const int at = SelectComboData(paperList, s.dm.dmPaperSize);
    const auto code = static_cast<SHORT>(SelectedComboData(paperList, s.dm.dmPaperSize));
    if (at >= 0) s.dm.dmPaperSize = s.priv.documentPaper = code;
    // A fit-only paper cannot be printed unscaled, so fitting is switched on here. It has to
    // precede SetPaperTexts, which reads scalingMode to decide whether the output paper is named.
    if (s.priv.scalingMode != 1 && FitOnlyPaper(code)) s.priv.scalingMode = 1;

    SetPaperTexts(page, c);
    FillMediaList(GetDlgItem(page, ids::kMediaTypeList), c);
    CheckRadioButton(
        page, ids::kPortraitRadio, ids::kLandscapeRadio,
        s.dm.dmOrientation == DMORIENT_LANDSCAPE ? ids::kLandscapeRadio : ids::kPortraitRadio);
    // Needs the final dmPaperSize, because a user-defined paper forces automatic sources and locks
    // both lists.
    FillSources(page, c);
    ShowCopies(page, c);
    ShowCollate(page, c);
    // Scales from 25 to 100 are kept. A stored 24 or 101 becomes 100, and scaleReset records that
    // the value was replaced.
    if (s.dm.dmScale < 25 || s.dm.dmScale > 100) {
        s.dm.dmScale = 100;
        s.priv.scaleReset = 1;
    }
    // Without the driver's own print processor the layout list is disabled. layoutMode is set
    // before FillMultiplePageList selects the stored layout.
    if (!c.ownProcessor) {
        s.priv.ticket.layoutMode = 1;
        EnableRange(page, ids::kMultiplePageLabel, ids::kMultiplePageList, false);
    }
    SetProcessorMode(c);
    HWND multiple = GetDlgItem(page, ids::kMultiplePageList);
    FillMultiplePageList(multiple, c);
    FillBorderList(GetDlgItem(page, ids::kBorderLineList), c);
    EnableBorder(page, c);
    RECT box{};
    GetWindowRect(multiple, &box);
    // Index -1 addresses the field of the closed box instead of the rows of the dropped list. The
    // field is set 6 pixels lower than the whole multiple-page box: a box of 21 gives 15.
    SendDlgItemMessageW(page, ids::kBorderLineList, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1),
                        box.bottom - box.top - 6);

    PlacePictures(page);
    // Applied here only while the context records no advanced page. A missing printer name is
    // passed as an empty text.
    if (!c.advancedPage)
        stores::ApplyPredefinedMailboxChoice(std::u16string(ppdui::WideView(c.portName)), s.priv,
                                             c.printerName ? c.printerName : u"");
    MoveButtonTo(page, ids::kDefaultButton, IDHELP);
    HideFrameButtons(page, {IDOK, IDCANCEL, IDHELP});
    // Stands at the end because the steps above enable controls by their own conditions, and an
    // earlier disabling could be undone by them.
    if (!c.editable) {
        EnableRange(page, ids::kPaperSizeLabel, ids::kMediaTypeList, false);
        EnableRange(page, ids::kPaperSourceLabel, ids::kOtherPagesList, false);
        EnableWindow(GetDlgItem(page, ids::kDefaultButton), FALSE);
    }
}

// Setting a list's selection by message sends no CBN_SELCHANGE, so the change handlers do not run
// for it. Each reset therefore writes the record and the control side by side; a new setting needs
// both here.
void Default(HWND page, UiContext& c) {
    auto& s = c.settings;
    HWND paperList = GetDlgItem(page, ids::kPaperSizeList);
    // Metric locales get A4 (9), the others Letter (1).
    SelectComboData(paperList, config::UserLocaleIsMetric() ? 9 : 1);
    // The code is read back from the list, so the record holds the paper that is really selected.
    s.dm.dmPaperSize = s.priv.documentPaper =
        static_cast<SHORT>(SelectedComboData(paperList, s.dm.dmPaperSize));
    SetPaperTexts(page, c);
    s.dm.dmOrientation = DMORIENT_PORTRAIT;
    CheckRadioButton(page, ids::kPortraitRadio, ids::kLandscapeRadio, ids::kPortraitRadio);
    s.priv.ticket.collate = 0;
    s.priv.collateCopy = 0;
    s.dm.dmCollate = 0;
    CheckDlgButton(page, ids::kCollateCheck, BST_UNCHECKED);
    EnableWindow(GetDlgItem(page, ids::kCollateCheck), FALSE);
    // Written before the edit field, because changing its text sends EN_CHANGE and runs
    // CopiesEdited inside that call, which then finds the record already at 1.
    s.dm.dmCopies = 1;
    SetDlgItemInt(page, ids::kCopiesEdit, 1, FALSE);
    SendDlgItemMessageW(page, ids::kCopiesSpin, controls::kSpinSetPosition, 1, 0);
    s.priv.mediaType = c.facts ? c.facts->mediaType : 0;
    SelectComboData(GetDlgItem(page, ids::kMediaTypeList), s.priv.mediaType);
    SetProcessorMode(c);
    s.priv.scaleReset = 1;
    s.dm.dmScale = 100;
    s.priv.ticket.layoutMode = 1;
    // One page per sheet with layoutMode 1 is what entry 0, "Normal", stands for; the selection
    // below has to match it.
    s.priv.pagesPerSheet = 1;
    SendDlgItemMessageW(page, ids::kMultiplePageList, CB_SETCURSEL, 0, 0);
    s.priv.ticket.borderLine = 1;
    SendDlgItemMessageW(page, ids::kBorderLineList, CB_SETCURSEL, 0, 0);
    EnableRange(page, ids::kBorderLineLabel, ids::kBorderLineList, false);
    // Without facts about the model the source is 7, automatic selection. First and other pages
    // get the same source, hence otherSourceDiffers becomes 0.
    const SHORT source = c.facts ? c.facts->defaultBin : 7;
    s.dm.dmDefaultSource = s.priv.firstPageSource = s.priv.otherPagesSource = source;
    s.priv.otherSourceDiffers = 0;
    // A user-defined paper may have locked the sources. The default paper is a standard size, so
    // they are opened again.
    EnableRange(page, ids::kPaperSourceLabel, ids::kOtherPagesList, true);
    SendDlgItemMessageW(page, ids::kFirstPageList, CB_SETCURSEL, 0, 0);
    SendDlgItemMessageW(page, ids::kOtherPagesList, CB_SETCURSEL, 0, 0);
    Redraw(page, ids::kPagePicture);
    Redraw(page, ids::kCopiesPicture);
    Redraw(page, ids::kPrinterPicture);
    SetFocus(GetDlgItem(page, ids::kDefaultButton));
    MarkChanged(page);
}

void Activated(HWND page, UiContext& c) {
    // The byte also carries kManualFeedSource, which the source handlers keep there. Each branch
    // therefore clears just its own bit, after the work is done, and the next activation does not
    // repeat it.
    BYTE& bits = c.settings.priv.pendingRefresh;
    if (bits & kRefreshSources) {
        FillSources(page, c);
        bits &= static_cast<BYTE>(~kRefreshSources);
        Redraw(page, ids::kPrinterPicture);
    }
    if (bits & kRefreshPaperTexts) {
        SetPaperTexts(page, c);
        bits &= static_cast<BYTE>(~kRefreshPaperTexts);
    }
}

INT_PTR Notified(HWND page, UiContext& c, UINT code) {
    switch (code) {
        // Nothing is copied on Apply, since the handlers have already written the record.
        case PSN_APPLY:
            ReportApplyOk(page, c, DocumentPage::Basic);
            return TRUE;
        // FALSE for PSN_SETACTIVE and PSN_KILLACTIVE accepts the change of page.
        case PSN_SETACTIVE:
            Activated(page, c);
            return FALSE;
        case PSN_KILLACTIVE:
            QuitPageHelp(page, c);
            return FALSE;
        case PSN_HELP:
            OpenPageHelp(page, c, kPageHelpContext);
            return TRUE;
    }
    return FALSE;
}

void Command(HWND page, UiContext& c, WORD id, WORD code) {
    const bool selChange = code == CBN_SELCHANGE;
    switch (id) {
        case ids::kPaperSizeList: {
            // A paper may open a dialog: while the list is open (arrowing through it)
            // the choice is not made yet; it is when the list closes on an entry
            // other than the settings' paper.
            HWND list = GetDlgItem(page, ids::kPaperSizeList);
            const bool open = SendMessageW(list, CB_GETDROPPEDSTATE, 0, 0) != 0;
            // With paper 9 in the settings, arrowing to 1 in the open list does nothing yet;
            // closing on 1 calls PaperChanged, and closing back on 9 does not. A key press on the
            // closed list acts at once.
            const bool chosen = code == CBN_CLOSEUP &&
                                static_cast<SHORT>(SelectedComboData(
                                    list, c.settings.dm.dmPaperSize)) != c.settings.dm.dmPaperSize;
            if ((selChange && !open) || chosen) PaperChanged(page, c);
            return;
        }
        case ids::kMultiplePageList:
            if (selChange) MultiplePageChanged(page, c);
            return;
        case ids::kBorderLineList:
            if (selChange) BorderChanged(page, c);
            return;
        case ids::kMediaTypeList:
            if (selChange) MediaChanged(page, c);
            return;
        case ids::kFirstPageList:
            if (selChange) FirstSourceChanged(page, c);
            return;
        case ids::kOtherPagesList:
            if (selChange) OtherSourceChanged(page, c);
            return;
        case ids::kPortraitRadio:
        case ids::kLandscapeRadio:
            if (code == BN_CLICKED)
                OrientationChosen(
                    page, c, id == ids::kLandscapeRadio ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
            return;
        case ids::kCopiesEdit:
            // All notifications of the edit field are passed on, because CopiesEdited also reacts
            // to focus. The flag tells it whether the text itself changed.
            CopiesEdited(page, c, code == EN_CHANGE);
            return;
        case ids::kCollateCheck:
            if (code == BN_CLICKED) CollateClicked(page, c);
            return;
        case ids::kDefaultButton:
            if (code == BN_CLICKED) Default(page, c);
            return;
        case ids::kAboutButton:
            if (code == BN_CLICKED) ShowAboutBox(page, &c);
            return;
    }
}

}  // namespace

INT_PTR CALLBACK BasicPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // The state is attached before the context is looked at, so the page has its brush even
        // when there is no context.
        auto* state = new PageState;
        state->brush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
        SetPropW(page, kStateProperty, state);
        if (UiContext* context = KeepPageContext(page, lParam)) StartPage(page, *context);
        return TRUE;
    }
    if (message == WM_DESTROY) {
        // RemovePropW fetches and detaches in one step, so no later message can find the deleted
        // state.
        if (PageState* state = static_cast<PageState*>(RemovePropW(page, kStateProperty))) {
            if (state->brush) DeleteObject(state->brush);
            delete state;
        }
        // Cleared only while it still names this window, so a page recorded since then is left
        // alone.
        if (UiContext* context = PageContext(page); context && context->basicPage == page)
            context->basicPage = nullptr;
        return FALSE;
    }
    UiContext* context = PageContext(page);
    // A dialog receives messages such as WM_SETFONT before WM_INITDIALOG. They find no context and
    // get the default handling.
    if (!context) return FALSE;
    switch (message) {
        case WM_COMMAND:
            Command(page, *context, LOWORD(wParam), HIWORD(wParam));
            return TRUE;
        case WM_VSCROLL:
            // Two signs are accepted: the spin control as sender, or its position code in wParam.
            // A report of the number already stored has no effect, because CopiesSpun returns
            // early.
            if (reinterpret_cast<HWND>(lParam) == GetDlgItem(page, ids::kCopiesSpin) ||
                wParam == controls::kSpinPositionSet)
                CopiesSpun(page, *context);
            return TRUE;
        case WM_NOTIFY:
            return Notified(page, *context, SheetNotification(message, lParam));
        case WM_DRAWITEM:
            if (lParam)
                return DrawOwnerItem(page, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam),
                                     *context);
            return FALSE;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORDLG: {
            PageState* state = State(page);
            if (!state || !state->brush) return FALSE;
            auto dc = reinterpret_cast<HDC>(wParam);
            SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
            // The paper's name is drawn in blue, or in white when the dialog background is that
            // same blue and would hide it.
            if (message == WM_CTLCOLORSTATIC &&
                reinterpret_cast<HWND>(lParam) == GetDlgItem(page, ids::kPaperText))
                SetTextColor(dc, GetSysColor(COLOR_BTNFACE) == kPaperTextBlue ? RGB(255, 255, 255)
                                                                              : kPaperTextBlue);
            // For the colour messages a dialog procedure returns the brush directly instead of
            // through DWLP_MSGRESULT.
            return reinterpret_cast<INT_PTR>(state->brush);
        }
        case WM_MOUSEMOVE:
            // PictureMouseMove may capture the mouse, so points left of or above the page arrive
            // as negative numbers. These macros keep the sign, where LOWORD would turn -5 into
            // 65531.
            PictureMouseMove(page, *context, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return TRUE;
        case WM_LBUTTONDOWN:
            PictureClick(page, *context, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return TRUE;
        case WM_HELP:
        case WM_CONTEXTMENU:
            ShowPopupHelp(page, *context, message, wParam, lParam, kHelpIds);
            return TRUE;
    }
    return FALSE;
}

}  // namespace sheets
