// The Advanced page's Watermark sub-page: its operations for the frame, its own
// check boxes and lists, and the enabling rules of the group.
#include <algorithm>
#include <string>

#include "basics/resource_texts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/propsheet.h"
#include "resource_ids.h"
#include "sheets/advanced/sub_pages.h"
#include "sheets/common/combo_items.h"
#include "sheets/watermark/watermark_preview.h"
#include "sheets/watermark/watermark_shared.h"
#include "sheets/watermark/watermark_sub_page_parts.h"

using namespace core;
using namespace settings;

namespace sheets {
namespace {

// Fills the watermark group's controls from the ticket's watermark settings, writes user changes
// straight back into those settings, and recomputes enabling and preview. The frame reaches these
// functions through the operations table at the end, and Command routes control notifications
// either to a handler here or to the title and custom-page functions. The settings are edited in
// place, so there is no separate step that collects the controls' values. Enabling is computed
// from the settings and the title list as they stand at the call, so it has to run after whatever
// changes them.
constexpr DWORD kAllPages = 0;
// The three non-zero choices are bits of pageFlags, a word that also holds
// kWatermarkFromSecondCopy. "All pages" is the absence of these bits, so it can't be tested with a
// mask.
constexpr DWORD kFirstPage = 1;
constexpr DWORD kFromSecondPage = 4;
constexpr DWORD kCustomPages = 16;

// The flags travel as the combo entry's item data, so a selection gives them back without a lookup
// by position.
struct PageChoice {
    UINT text;
    DWORD flags;
};
// PageChoiceShown returns positions in this table as plain numbers 0 to 3. Reordering or inserting
// an entry means changing that function too.
constexpr PageChoice kPageChoices[] = {{ids::IDS_WATERMARK_ALL_PAGES, kAllPages},
                                       {ids::IDS_WATERMARK_FIRST_PAGE, kFirstPage},
                                       {ids::IDS_WATERMARK_FROM_SECOND_PAGE, kFromSecondPage},
                                       {ids::IDS_WATERMARK_CUSTOM, kCustomPages}};

// The controls that are only drawn.
// The controls that are only drawn. The paper's name stays enabled: it is read, and
// it is drawn in the page's blue.
constexpr int kDrawnOnly[] = {ids::kWatermarkFrame, ids::kWatermarkPreviewFrame,
                              ids::kWatermarkPreview, ids::kWatermarkPreviewNote};

// Returns a reference into the live settings, so assignments through it take effect at once.
WatermarkSettings& Watermark(UiContext& c) {
    return c.settings.priv.ticket.watermark;
}

// An indeterminate box counts as not checked.
bool Checked(HWND page, int id) {
    return IsDlgButtonChecked(page, id) == BST_CHECKED;
}

// A control that the dialog lacks is skipped, which lets callers walk a range of ids.
void Enable(HWND page, int id, bool on) {
    if (HWND control = GetDlgItem(page, id)) EnableWindow(control, on ? TRUE : FALSE);
}

// A caption without its access marker ("&&" stays one '&').
std::u16string WithoutAccessMarker(const std::u16string& text) {
    std::u16string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Skipping the marker and then copying the next character handles both cases: "&All" gives
        // "All" and "A&&B" gives "A&B". A lone '&' at the very end has nothing after it and is
        // kept.
        if (text[i] == u'&' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

// The shown entry of the page list for the page flags.
int PageChoiceShown(DWORD flags) {
    // The first matching bit wins when several are set: flags 5 (1 and 4) show entry 1. The
    // second-copy bit isn't looked at, so by itself it shows "all pages".
    if (flags & kFirstPage) return 1;
    if (flags & kFromSecondPage) return 2;
    if (flags & kCustomPages) return 3;
    return 0;
}

void FillPageList(HWND page, const UiContext& c) {
    HWND list = GetDlgItem(page, ids::kWatermarkPagesList);
    // The list is emptied first because SetDefault fills the same page again; otherwise the
    // entries would appear twice.
    SendMessageW(list, CB_RESETCONTENT, 0, 0);
    for (const PageChoice& choice : kPageChoices) {
        AddComboEntry(list, WithoutAccessMarker(basics::LoadResourceText(choice.text)),
                      static_cast<LPARAM>(choice.flags));
    }
    // Selects by position, which relies on the entries standing in the order of kPageChoices.
    SendMessageW(list, CB_SETCURSEL,
                 static_cast<WPARAM>(PageChoiceShown(c.settings.priv.ticket.watermark.pageFlags)),
                 0);
}

RECT RectIn(HWND page, HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    // A null source window means screen coordinates, and the RECT is converted as its two corner
    // points.
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The preview's frame becomes square, centred under the paper's name.
void SquareFrameUnderLabel(HWND page) {
    HWND frame = GetDlgItem(page, ids::kWatermarkPreviewFrame);
    HWND label = GetDlgItem(page, ids::kWatermarkPaperText);
    if (!frame || !label) return;
    const RECT f = RectIn(page, frame);
    const RECT l = RectIn(page, label);
    // The shorter side decides. A frame 100 wide and 80 high under a label from 10 to 110 gets
    // side 80 and left edge 60 - 40 = 20. A second run finds a square already centred and leaves
    // it in place, which matters because the page can be initialised more than once.
    const LONG side = std::min(f.right - f.left, f.bottom - f.top);
    const LONG left = (l.left + l.right) / 2 - side / 2;
    MoveWindow(frame, left, f.top, side, side, TRUE);
}

// Brings the whole group in line with the settings. It serves both the first fill and SetDefault,
// so every step must also work on a page that is already filled.
void InitWatermarkPage(HWND page, UiContext& c) {
    SquareFrameUnderLabel(page);
    const stores::WatermarkTarget target = WatermarkTargetOf(c);
    // Blocks held from an earlier load are released before LoadWatermark runs below.
    stores::ReleaseWatermarkBlocks(target);
    c.watermark.watermarkPage = page;
    const WatermarkSettings& w = Watermark(c);
    CheckDlgButton(page, ids::kUseWatermarkCheck, (w.flags & kWatermarkOn) ? BST_CHECKED : 0);
    LoadWatermark(page, c, true);
    // Any operation other than kWatermarkBackground shows as unchecked; the box becomes
    // kWatermarkFront only when the user clicks it.
    CheckDlgButton(page, ids::kBackgroundCheck,
                   w.rasterOp == kWatermarkBackground ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(page, ids::kOutlineCheck, w.outline ? BST_CHECKED : BST_UNCHECKED);
    FillPageList(page, c);
    CheckDlgButton(page, ids::kSecondCopyCheck,
                   (w.pageFlags & kWatermarkFromSecondCopy) ? BST_CHECKED : BST_UNCHECKED);
    InitCustomPageGroup(page);
    FillCustomPageList(page, c);
    // Enabling and preview come last because they depend on the settings and lists that the steps
    // above have set up.
    ApplyWatermarkEnabling(page, c);
    RedrawWatermarkPreview(page, c);
}

void Fill(HWND page, UiContext& c) {
    InitWatermarkPage(page, c);
}

// Leaves the check boxes and lists alone and only re-evaluates what depends on other settings,
// such as collation for the second-copy box.
void Refresh(HWND page, UiContext& c) {
    ApplyWatermarkEnabling(page, c);
    RedrawWatermarkPreview(page, c);
}

// Switches the watermark off and returns to all pages, without the second-copy bit. The text, the
// font and the saved titles aren't reset here; the controls follow from the full initialisation.
void SetDefault(HWND page, UiContext& c) {
    WatermarkSettings& w = Watermark(c);
    w.flags = 0;
    w.pageFlags = 0;
    w.outline = 0;
    w.rasterOp = kWatermarkBackground;
    InitWatermarkPage(page, c);
}

void TitleChosen(HWND page, UiContext& c) {
    const auto position =
        static_cast<int>(SendDlgItemMessageW(page, ids::kWatermarkTitleList, CB_GETCURSEL, 0, 0));
    // CB_GETCURSEL gives -1 when nothing is selected.
    if (position < 0) return;
    // The list position serves as the index of the stored watermark. It must be made current
    // before LoadWatermark, which brings in the current one.
    stores::SetCurrentWatermark(WatermarkTargetOf(c), position);
    LoadWatermark(page, c, false);
    RedrawWatermarkPreview(page, c);
    ApplyWatermarkEnabling(page, c);
    MarkWatermarkChanged(page);
}

void PagesChosen(HWND page, UiContext& c) {
    WatermarkSettings& w = Watermark(c);
    // The fallback -1 can't be mistaken for a choice, as the flags in the table are zero or
    // positive.
    const LPARAM flags =
        SelectedComboData(GetDlgItem(page, ids::kWatermarkPagesList), static_cast<LPARAM>(-1));
    if (flags < 0) return;
    // Replaces the page choice but carries over the second-copy bit, which has its own check box.
    // Choosing "from second page" when flag 1 and that bit are set leaves 4 and that bit.
    w.pageFlags = static_cast<DWORD>(flags) | (w.pageFlags & kWatermarkFromSecondCopy);
    ApplyWatermarkEnabling(page, c);
    MarkWatermarkChanged(page);
}

bool Command(HWND page, UiContext& c, WORD id, WORD code, HWND) {
    // The ids from the frame to the second-copy box must stay contiguous: one numbered outside
    // this range would never reach the switch. Inside it the command is reported as handled, even
    // if the notification is ignored.
    if (id < ids::kWatermarkFrame || id > ids::kSecondCopyCheck) return false;
    WatermarkSettings& w = Watermark(c);
    const bool clicked = code == BN_CLICKED;
    switch (id) {
        case ids::kUseWatermarkCheck:
            if (!clicked) break;
            w.flags = Checked(page, id) ? (w.flags | kWatermarkOn) : (w.flags & ~kWatermarkOn);
            ApplyWatermarkEnabling(page, c);
            RedrawWatermarkPreview(page, c);
            MarkWatermarkChanged(page);
            break;
        case ids::kWatermarkTitleList:
            if (code == CBN_SELCHANGE) TitleChosen(page, c);
            break;
        case ids::kBackgroundCheck:
            if (!clicked) break;
            w.rasterOp = Checked(page, id) ? kWatermarkBackground : kWatermarkFront;
            MarkWatermarkChanged(page);
            break;
        case ids::kOutlineCheck:
            if (!clicked) break;
            w.outline = Checked(page, id) ? 1 : 0;
            MarkWatermarkChanged(page);
            break;
        case ids::kEditWatermarkButton:
            if (clicked) EditWatermarkClicked(page, c);
            break;
        case ids::kNewWatermarkButton:
            if (clicked) NewWatermarkClicked(page, c);
            break;
        case ids::kDeleteWatermarkButton:
            if (!clicked) break;
            DeleteWatermarkClicked(page, c);
            // Rebuilt after the delete has finished, so the list reflects the titles that remain.
            // It also runs when the user declined or nothing was selected.
            FillCustomPageList(page, c);
            break;
        case ids::kWatermarkPagesList:
            if (code == CBN_SELCHANGE) PagesChosen(page, c);
            break;
        case ids::kSecondCopyCheck:
            if (!clicked) break;
            w.pageFlags = Checked(page, id) ? (w.pageFlags | kWatermarkFromSecondCopy)
                                            : (w.pageFlags & ~kWatermarkFromSecondCopy);
            MarkWatermarkChanged(page);
            break;
        default:
            // Takes the ids of the custom-page group. Its result is dropped, since ids in the
            // range count as handled anyway.
            CustomPageCommand(page, c, id, code);
            break;
    }
    return true;
}

void Preview(HWND page, const DRAWITEMSTRUCT& item, const UiContext& c) {
    DrawWatermarkPreview(page, item, c);
}

}  // namespace

// Works in layers: the page must be editable with the driver's own processor, then the watermark
// must be on, and some controls add a condition of their own. Disabling a control doesn't clear
// its setting.
void ApplyWatermarkEnabling(HWND page, const UiContext& c) {
    const WatermarkSettings& w = c.settings.priv.ticket.watermark;
    const bool allowed = c.editable && c.ownProcessor;
    const bool on = allowed && (w.flags & kWatermarkOn);
    // Counts the combo box itself, so callers must update the list before calling. An error result
    // of -1 counts as no titles.
    const bool titles = SendDlgItemMessageW(page, ids::kWatermarkTitleList, CB_GETCOUNT, 0, 0) > 0;
    Enable(page, ids::kUseWatermarkCheck, allowed);
    Enable(page, ids::kSelectWatermarkLabel, on && titles);
    Enable(page, ids::kWatermarkTitleList, on && titles);
    Enable(page, ids::kEditWatermarkButton, on && titles);
    Enable(page, ids::kDeleteWatermarkButton, on && titles);
    // New doesn't need an existing title; with an empty list it is the way to get the first one.
    Enable(page, ids::kNewWatermarkButton, on);
    Enable(page, ids::kBackgroundCheck, on);
    Enable(page, ids::kOutlineCheck, on && !c.watermark.bitmapStyle);
    Enable(page, ids::kPrintWatermarkLabel, on);
    Enable(page, ids::kWatermarkPagesList, on);
    Enable(page, ids::kSecondCopyCheck, on && c.settings.priv.ticket.collate);
    const bool custom = on && (w.pageFlags & kCustomPages);
    // Covers every id between the two bounds, so a control numbered in between follows the
    // custom-page rule.
    for (int id = ids::kCustomPageGroup; id <= ids::kCustomTitleList; ++id)
        Enable(page, id, custom);
    for (int id : kDrawnOnly)
        Enable(page, id, false);
}

void MarkWatermarkChanged(HWND page) {
    // The sheet is the page's parent window; PSM_CHANGED makes it enable its Apply button.
    SendMessageW(GetParent(page), PSM_CHANGED, reinterpret_cast<WPARAM>(page), 0);
}

const SubPageOps kWatermarkSubPage{
    .fill = Fill,
    .refresh = Refresh,
    .setDefault = SetDefault,
    .command = Command,
    .preview = Preview,
};

}  // namespace sheets
