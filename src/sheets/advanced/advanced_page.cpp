// The Advanced page: a bar of icons above six sub-pages that share one area. The
// frame starts the page, switches the sub-pages, hands the controls' messages to
// them and answers the sheet; the sub-pages are in their own files.
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/propsheet.h"
#include "platform/syscolors.h"
#include "resource_ids.h"
#include "sheets/advanced/advanced_config.h"
#include "sheets/advanced/advanced_frame.h"
#include "sheets/advanced/advanced_link.h"
#include "sheets/advanced/advanced_parts.h"
#include "sheets/advanced/duplex_sub_page.h"
#include "sheets/advanced/sub_pages.h"
#include "sheets/common/combo_items.h"
#include "sheets/common/page_frame.h"
#include "sheets/drawing/draw_item.h"
#include "sheets/sheet/document_pages.h"

using namespace core;

namespace sheets {
namespace advanced {

// SetPropW, GetPropW and RemovePropW find the page's FrameState by this name, so all three have to
// use this one constant.
constexpr WCHAR kStateProperty[] = u"AdvancedPageState";
// A COLORREF holds blue in its high byte (0x00BBGGRR), so 0xFF0000 is pure blue and not red.
constexpr COLORREF kNameBlue = 0xFF0000;

// Null until WM_INITDIALOG has set the property and again once Destroyed has removed it, so
// callers test the result.
FrameState* State(HWND page) {
    return static_cast<FrameState*>(GetPropW(page, kStateProperty));
}

namespace {

// The order in which the sub-pages are filled at page start.
constexpr int kFillOrder[] = {kPrintQualityKind, kDuplexKind,        kWatermarkKind,
                              kPageSettingKind,  kDeviceOptionsKind, kDestinationKind};

// The picture Default redraws for each kind (0: none).
constexpr int kDefaultPicture[kSubPageKinds] = {
    ids::kQualityPicture, ids::kDuplexPicture, 0, ids::kOutputPicture, 0, ids::kDestinationPicture};

// The user-defined size, or fitting to it, sends the output to the standard tray.
void StandardTrayForUserSize(HWND page, UiContext& c) {
    auto& s = c.settings;
    const bool userSize = s.dm.dmPaperSize == settings::kPaperUser ||
                          (s.priv.scalingMode == 1 && s.priv.outputPaper == settings::kPaperUser);
    if (!userSize) return;
    s.priv.outputDestination = 0;
    HWND list = GetDlgItem(page, ids::kDestinationList);
    const auto count = static_cast<int>(SendMessageW(list, CB_GETCOUNT, 0, 0));
    // Searches from the end, so the last entry whose item data is 0 is selected; with no such
    // entry the selection stays. CB_SETCURSEL sends no CBN_SELCHANGE, which is why the setting is
    // written separately above.
    for (int i = count - 1; i >= 0; --i) {
        if (SendMessageW(list, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == 0) {
            SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
            break;
        }
    }
}

void StartPage(HWND page, UiContext& c) {
    c.destinationChanged = 0;
    c.monitorAtStart = 0;
    c.secureDialogOpen = 0;
    const std::u16string file = PageConfigurationFile();
    ResetIconBar(c);
    ReadDeviceFunctions(c, file);
    // A sub-page without a fill entry is skipped. The two rules below come after the fills because
    // they correct what the fills have set: the Duplex fill can turn the duplex unit on again,
    // which the manual-feed rule then takes back.
    for (int kind : kFillOrder)
        if (const SubPageOps& ops = SubPageOpsFor(kind); ops.fill) ops.fill(page, c);
    StandardTrayForUserSize(page, c);
    ApplyManualFeedRule(page, c);
    // Default goes where About was; the hidden About keeps no access key.
    MoveButtonTo(page, ids::kDefaultButton, ids::kAboutButton);
    HideFrameButtons(page, {IDOK, IDCANCEL, IDHELP, ids::kAboutButton});
    SuppressAccessKey(GetDlgItem(page, ids::kAboutButton));
    ReadIconBar(c, file);
    SetUpIconBar(page, c);
    ShowSubPage(page, c, ShowingKind(c));
    // From here on the Basic page keeps this page in step with its changes.
    SetAdvancedPageCalls(&kAdvancedPageCalls);
    // Set last, so the context names this page only once its controls are filled and the icon bar
    // is ready. Destroyed takes it back.
    c.advancedPage = page;
}

void Default(HWND page, UiContext& c) {
    const int kind = ShowingKind(c);
    // The kind indexes kDefaultPicture below, so a value outside 0 to kSubPageKinds - 1 must stop
    // here.
    if (kind < 0 || kind >= kSubPageKinds) return;
    if (const SubPageOps& ops = SubPageOpsFor(kind); ops.setDefault) ops.setDefault(page, c);
    if (kDefaultPicture[kind]) RedrawControl(page, kDefaultPicture[kind]);
    MarkPageChanged(page);
}

// Sorts a control's message in three steps: icon buttons, the Default button, then the sub-pages.
// The frame's own ids end here even when the notification is not a click.
void Command(HWND page, UiContext& c, WORD id, WORD code, HWND control) {
    if (id >= ids::kIcon1Button && id < ids::kIcon1Button + kMaxIcons) {
        // Ids are set aside for kMaxIcons buttons, but only the first iconCount stand for an icon.
        // With iconCount 4, index 4 is swallowed without effect.
        if (code == BN_CLICKED && id - ids::kIcon1Button < c.iconCount)
            IconClicked(page, c, id - ids::kIcon1Button);
        return;
    }
    if (id == ids::kDefaultButton) {
        if (code == BN_CLICKED) Default(page, c);
        return;
    }
    // The sub-pages are asked in the order of their kinds, whichever is showing, and the first
    // that returns true ends the search. An id claimed by two sub-pages would reach only the lower
    // kind.
    for (int kind = 0; kind < kSubPageKinds; ++kind)
        if (const SubPageOps& ops = SubPageOpsFor(kind);
            ops.command && ops.command(page, c, id, code, control))
            return;
}

// The resolution, watermark paper and document size names are blue on the button
// face (white when the face is that blue).
INT_PTR ControlColor(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    FrameState* state = State(page);
    // FALSE leaves the colours to the dialog manager's defaults.
    if (!state || !state->brush) return FALSE;
    auto dc = reinterpret_cast<HDC>(wParam);
    // The text background has to match the brush, or the letters would stand in boxes of another
    // colour.
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    if (message == WM_CTLCOLORSTATIC) {
        const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
        if (id == ids::kResolutionText || id == ids::kWatermarkPaperText ||
            id == ids::kDocumentSizeText)
            SetTextColor(dc,
                         GetSysColor(COLOR_BTNFACE) == kNameBlue ? RGB(255, 255, 255) : kNameBlue);
    }
    // For the WM_CTLCOLOR messages a dialog procedure returns the brush itself and not through
    // DWLP_MSGRESULT. The brush still belongs to FrameState, which keeps it until the page is
    // destroyed.
    return reinterpret_cast<INT_PTR>(state->brush);
}

// Stops at the first sub-page that returns true; `result` is then the value the caller hands to
// the dialog manager.
bool OfferToSubPages(HWND page, UiContext& c, UINT message, WPARAM wParam, LPARAM lParam,
                     INT_PTR& result) {
    for (int kind = 0; kind < kSubPageKinds; ++kind)
        if (const SubPageOps& ops = SubPageOpsFor(kind);
            ops.message && ops.message(page, c, message, wParam, lParam, result))
            return true;
    return false;
}

// Undoes WM_INITDIALOG. The property is removed before the state is deleted, so State cannot
// return a dangling pointer.
void Destroyed(HWND page) {
    KillTimer(page, kHoverTimer);
    if (auto* state = static_cast<FrameState*>(RemovePropW(page, kStateProperty))) {
        if (state->brush) DeleteObject(state->brush);
        delete state;
    }
    // The context outlives the page, so its pointer is cleared, but only while it still names this
    // page and not another one.
    if (UiContext* context = PageContext(page); context && context->advancedPage == page)
        context->advancedPage = nullptr;
}

}  // namespace
}  // namespace advanced

using namespace advanced;

INT_PTR CALLBACK AdvancedPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // The state is attached before the context is looked for, so it exists even on a page
        // without a context, and Destroyed frees it in both cases.
        auto* state = new FrameState;
        state->brush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
        SetPropW(page, kStateProperty, state);
        if (UiContext* context = KeepPageContext(page, lParam)) StartPage(page, *context);
        return TRUE;
    }
    // Handled ahead of the context test, since the brush and the state must be freed on a page
    // without a context too.
    if (message == WM_DESTROY) {
        Destroyed(page);
        return FALSE;
    }
    UiContext* context = PageContext(page);
    // Also covers messages that arrive before WM_INITDIALOG has kept the context.
    if (!context) return FALSE;
    switch (message) {
        case WM_COMMAND:
            Command(page, *context, LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
            return TRUE;
        case WM_NOTIFY:
            return Notified(page, *context, SheetNotification(message, lParam));
        case WM_DRAWITEM: {
            if (!lParam) return FALSE;
            const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (item.CtlID == ids::kIconHelpLabel) {
                DrawIconLabel(item);
                return TRUE;
            }
            return DrawOwnerItem(page, item, *context, FrameView(*context));
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORDLG:
            return ControlColor(page, message, wParam, lParam);
        case WM_TIMER:
            // Other timer ids leave the switch and are offered to the sub-pages.
            if (wParam != kHoverTimer) break;
            IconHoverTick(page, *context);
            return TRUE;
        // Child controls get their own mouse messages, so this one means the mouse is on the bare
        // page. The sub-pages still see it afterwards.
        case WM_MOUSEMOVE:
            StopIconHover(page);
            break;
        case WM_HELP:
        case WM_CONTEXTMENU:
            PopupHelp(page, *context, message, wParam, lParam);
            return TRUE;
    }
    // Reached by messages without a case above and by those that left the switch with break.
    INT_PTR result = 0;
    if (OfferToSubPages(page, *context, message, wParam, lParam, result)) {
        // A dialog procedure's return value only says that the message was handled; the actual
        // result travels in DWLP_MSGRESULT.
        SetWindowLongPtrW(page, DWLP_MSGRESULT, result);
        return TRUE;
    }
    return message == WM_MOUSEMOVE ? TRUE : FALSE;
}

}  // namespace sheets
