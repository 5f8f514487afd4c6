// The Advanced page's Page Setting sub-page: scaling off, fitted to an output paper
// or free, mirror and reverse print, with the preview of the printed page.
#include "sheets/advanced/page_setting_sub_page.h"

#include <algorithm>
#include <string>

#include "basics/resource_texts.h"
#include "config/locale_family.h"
#include "controls/spin_control.h"
#include "description/display_names.h"
#include "platform/dialog.h"
#include "platform/strings.h"
#include "resource_ids.h"
#include "sheets/advanced/advanced_frame.h"
#include "sheets/advanced/sub_pages.h"
#include "sheets/basic/basic_lists.h"
#include "sheets/common/combo_items.h"
#include "sheets/common/mark_accessories.h"
#include "sheets/common/own_write.h"
#include "sheets/common/page_frame.h"

using namespace core;

namespace sheets {
namespace {

// Bits of printEffects; the other bits of that byte are kept when these change.
constexpr BYTE kMirror = 0x01;
constexpr BYTE kReverse = 0x02;
constexpr int kMinPercent = 25;
constexpr int kMaxPercent = 100;

// The cast widens the signed paper code to 32 bits, so a negative code would arrive as a very
// large number.
std::u16string PaperText(SHORT code) {
    return basics::LoadResourceText(description::PaperCodeText(static_cast<std::uint32_t>(code)));
}

void ShowOutputSize(HWND page, const UiContext& c) {
    const auto& p = c.settings.priv;
    // Only a fitted page has an output paper to name; in the other modes the text is emptied.
    const std::u16string text = p.scalingMode == 1 ? PaperText(p.outputPaper) : std::u16string();
    SetDlgItemTextW(page, ids::kOutputSizeText, text.c_str());
}

void WritePercent(HWND page, int percent) {
    // The write sends EN_CHANGE at once; while `own` lives, PercentTyped returns without beeping
    // or storing.
    const OwnWrite own(GetDlgItem(page, ids::kFreeScalingEdit));
    SetDlgItemInt(page, ids::kFreeScalingEdit, static_cast<UINT>(percent), FALSE);
}

// The percent is held twice, in the private settings and in the DEVMODE, and both must be set
// together. The caller sees to the edit, the spin and the redrawing.
void SetPercent(UiContext& c, int percent) {
    c.settings.priv.scalePercent = static_cast<WORD>(percent);
    c.settings.dm.dmScale = static_cast<SHORT>(percent);
}

// In the page's own coordinates, which MoveWindow and SetWindowPos expect for a child control.
RECT RectInPage(HWND page, int id) {
    RECT r{};
    GetWindowRect(GetDlgItem(page, id), &r);
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The preview's frame is made square and centred between the two paper names; the
// drawing places the sheet inside it.
void PlacePreview(HWND page) {
    HWND preview = GetDlgItem(page, ids::kDocumentPicture);
    if (!preview || !GetDlgItem(page, ids::kPageSettingFrame)) return;
    const RECT frame = RectInPage(page, ids::kPageSettingFrame);
    const RECT document = RectInPage(page, ids::kDocumentSizeText);
    const RECT output = RectInPage(page, ids::kOutputSizeText);
    const int height = output.top - document.bottom;
    // The smaller of the two spaces decides. With 150 between the names and a frame 200 wide, the
    // side is min(150, 192) = 150 and the preview starts 25 from the frame's left edge.
    const int side = std::min(height, static_cast<int>(frame.right - frame.left) - 8);
    // When the two names leave no room between them, the preview stays where it is.
    if (side <= 0) return;
    const int left = frame.left + (frame.right - frame.left - side) / 2;
    const int top = document.bottom + (height - side) / 2;
    MoveWindow(preview, left, top, side, side, TRUE);
    // The sheet lies on the frame and starts centred in it; the frame's first drawing
    // gives it the paper's shape.
    SetWindowPos(GetDlgItem(page, ids::kOutputPicture), HWND_TOP, left + 1, top + 1, side - 2,
                 side - 2, 0);
}

// The sheet lies on top of the frame, so the frame is redrawn first.
void RedrawPreview(HWND page) {
    RedrawControl(page, ids::kDocumentPicture);
    RedrawControl(page, ids::kOutputPicture);
}

void Enable(HWND page, const UiContext& c) {
    // The Default button is shared with the other sub-pages, so only the one showing may set it.
    if (!IsShowing(c, kPageSettingKind)) return;
    const bool e = c.editable != 0;
    const BYTE mode = c.settings.priv.scalingMode;
    EnableControls(page, ids::kScalingLabel, ids::kFreeScalingRadio, e);
    EnableControl(page, ids::kMirrorPrintCheck, e);
    EnableControl(page, ids::kReversePrintCheck, e);
    EnableControl(page, ids::kDefaultButton, e);
    // The output paper belongs to mode 1 and the percent to mode 2, so at most one of the two
    // groups is enabled.
    EnableControls(page, ids::kOutputPaperLabel, ids::kOutputPaperList, e && mode == 1);
    EnableControls(page, ids::kFreeScalingLabel, ids::kFreeScalingSpin, e && mode == 2);
    for (int id : {ids::kPageSettingFrame, ids::kDocumentPicture, ids::kOutputPicture,
                   ids::kPageSettingSeparator})
        EnableControl(page, id, false);
}

void FillOutputPapers(HWND page, UiContext& c) {
    HWND list = GetDlgItem(page, ids::kOutputPaperList);
    FillPaperList(list, c, true);
    // Filling renews the entries, so the stored paper has to be selected again afterwards.
    SelectComboData(list, c.settings.priv.outputPaper);
}

// A mode other than 1 and 2 shows as scaling off.
int ScalingRadio(BYTE mode) {
    return mode == 1   ? ids::kFitToPaperRadio
           : mode == 2 ? ids::kFreeScalingRadio
                       : ids::kScalingOffRadio;
}

// Brings all controls in line with the settings without moving them. It serves as the refresh,
// while Fill adds the steps needed once, at the start.
void Show(HWND page, UiContext& c) {
    const auto& p = c.settings.priv;
    CheckRadioButton(page, ids::kScalingOffRadio, ids::kFreeScalingRadio,
                     ScalingRadio(p.scalingMode));
    FillOutputPapers(page, c);
    WritePercent(page, p.scalePercent);
    SendDlgItemMessageW(page, ids::kFreeScalingSpin, controls::kSpinSetPosition, p.scalePercent, 0);
    CheckDlgButton(page, ids::kMirrorPrintCheck, (p.printEffects & kMirror) ? BST_CHECKED : 0);
    CheckDlgButton(page, ids::kReversePrintCheck, (p.printEffects & kReverse) ? BST_CHECKED : 0);
    ShowDocumentSize(page, c);
    ShowOutputSize(page, c);
    Enable(page, c);
}

void Fill(HWND page, UiContext& c) {
    // Three characters are enough for the largest percent, 100.
    SendDlgItemMessageW(page, ids::kFreeScalingEdit, EM_LIMITTEXT, 3, 0);
    PlacePreview(page);
    Show(page, c);
}

// The Basic page shows paper `code` and handles it as if chosen there.
void BasicPageSelectsPaper(const UiContext& c, SHORT code) {
    // The Basic page may not exist; the document size then changes only in the settings and on
    // this page.
    if (!c.basicPage) return;
    HWND list = GetDlgItem(c.basicPage, ids::kPaperSizeList);
    SelectComboData(list, code);
    // Selecting an entry by message sends no CBN_SELCHANGE, so the change is announced separately
    // for the Basic page to act on it.
    PostComboChange(list);
}

// A fitted document size that is printed only by fitting takes the output paper
// when fitting ends.
void UnfitDocumentPaper(HWND page, UiContext& c, SHORT paper) {
    auto& s = c.settings;
    if (!FitOnlyPaper(s.dm.dmPaperSize)) return;
    // Both paper fields change together, and before the texts are renewed, since ShowDocumentSize
    // reads documentPaper.
    s.dm.dmPaperSize = s.priv.documentPaper = paper;
    ShowDocumentSize(page, c);
    BasicPageSelectsPaper(c, paper);
}

void ScalingChosen(HWND page, UiContext& c, WORD id) {
    auto& s = c.settings;
    // Kept because the mode is overwritten below, and leaving mode 1 needs an extra step at the
    // end.
    const BYTE before = s.priv.scalingMode;
    // Scaling and several pages per sheet exclude each other, so the user has to give up the
    // layout first. Switching scaling off needs no question.
    if (s.priv.pagesPerSheet != 1 && id != ids::kScalingOffRadio) {
        const std::u16string caption = basics::LoadResourceText(ids::IDS_SCALING_CAPTION);
        const std::u16string text = basics::LoadResourceText(ids::IDS_SCALING_QUESTION);
        if (MessageBoxW(page, text.c_str(), caption.c_str(), MB_OKCANCEL | MB_ICONQUESTION) !=
            IDOK) {
            // After Cancel the layout stays and scaling is off. The click has already moved the
            // radio button, so it is set back here.
            s.priv.scalingMode = 0;
            CheckRadioButton(page, ids::kScalingOffRadio, ids::kFreeScalingRadio,
                             ids::kScalingOffRadio);
            Enable(page, c);
            return;
        }
        s.priv.pagesPerSheet = 1;
        // The first layout entry is selected to match the one page per sheet just stored, and the
        // Basic page is told as if the user had chosen it.
        if (c.basicPage) {
            HWND layouts = GetDlgItem(c.basicPage, ids::kMultiplePageList);
            SendMessageW(layouts, CB_SETCURSEL, 0, 0);
            PostComboChange(layouts);
        }
    }
    if (id == ids::kFitToPaperRadio) {
        s.priv.scalingMode = 1;
    } else if (id == ids::kFreeScalingRadio) {
        s.priv.scalingMode = 2;
    } else {
        // Switching scaling off also puts the percent back to 100 in the settings, the edit and
        // the spin. The two other modes keep the stored percent.
        s.priv.scalingMode = 0;
        SetPercent(c, kMaxPercent);
        WritePercent(page, kMaxPercent);
        SendDlgItemMessageW(page, ids::kFreeScalingSpin, controls::kSpinSetPosition, kMaxPercent,
                            0);
    }
    ShowOutputSize(page, c);
    // Adds a bit and keeps the others, so refreshes already pending are not lost.
    s.priv.pendingRefresh |= kRefreshPaperTexts;
    // Applies only when fitting really ends; a second click on the fit button changes no paper.
    if (before == 1 && s.priv.scalingMode != 1) UnfitDocumentPaper(page, c, s.priv.outputPaper);
    Enable(page, c);
    RedrawPreview(page);
    MarkPageChanged(page);
}

void OutputPaperChosen(HWND page, UiContext& c) {
    HWND list = GetDlgItem(page, ids::kOutputPaperList);
    // CB_GETCURSEL gives -1 when nothing is selected; the first entry is then taken, so there is a
    // paper to read.
    if (SendMessageW(list, CB_GETCURSEL, 0, 0) < 0) SendMessageW(list, CB_SETCURSEL, 0, 0);
    c.settings.priv.outputPaper =
        static_cast<SHORT>(SelectedComboData(list, c.settings.priv.outputPaper));
    ShowOutputSize(page, c);
    c.settings.priv.pendingRefresh |= kRefreshPaperTexts;
    MarkPageChanged(page);
}

// The percent typed: a number from 25 to 100 is taken; a text that is no number
// brings the stored percent back with a beep; other numbers wait for more typing.
void PercentTyped(HWND page, UiContext& c, WORD code) {
    if (OwnWrite::Active(GetDlgItem(page, ids::kFreeScalingEdit))) return;
    BOOL number = FALSE;
    const UINT value = GetDlgItemInt(page, ids::kFreeScalingEdit, &number, FALSE);
    // `number` is FALSE for an empty text as well as for letters, and the value is then 0. While
    // 75 is typed, "7" is a number but below 25, so only the second digit changes the setting.
    const bool inRange = number && value >= kMinPercent && value <= kMaxPercent;
    if (code == EN_KILLFOCUS) {
        // Nothing more will be typed once the focus is gone, so an unfinished number such as 7
        // gives way to the stored percent.
        if (!inRange) WritePercent(page, c.settings.priv.scalePercent);
        return;
    }
    if (!number) {
        MessageBeep(MB_OK);
        WritePercent(page, c.settings.priv.scalePercent);
        return;
    }
    if (!inRange) return;
    SetPercent(c, static_cast<int>(value));
    // Keeps the spin at the typed value, so its next step starts from there.
    SendDlgItemMessageW(page, ids::kFreeScalingSpin, controls::kSpinSetPosition, value, 0);
    // The Basic page shows the percent only in free scaling: the caption of this page's scaling
    // label followed by, for example, " 75 %".
    if (c.settings.priv.scalingMode == 2 && c.basicPage) {
        WCHAR percent[32] = {};
        wsprintfW(percent, u" %d %%", static_cast<int>(value));
        const std::u16string text =
            ControlCaptionText(GetDlgItem(page, ids::kScalingLabel)) + percent;
        SetDlgItemTextW(c.basicPage, ids::kScalingText, text.c_str());
    }
    RedrawControl(page, ids::kOutputPicture);
    MarkPageChanged(page);
}

// Returns true for this sub-page's own ids even when the notification is of no interest, so the
// frame does not offer them to the next one.
bool Command(HWND page, UiContext& c, WORD id, WORD code, HWND) {
    auto& p = c.settings.priv;
    switch (id) {
        case ids::kScalingOffRadio:
        case ids::kFitToPaperRadio:
        case ids::kFreeScalingRadio:
            if (code == BN_CLICKED) ScalingChosen(page, c, id);
            return true;
        case ids::kOutputPaperList:
            if (code == CBN_SELCHANGE) OutputPaperChosen(page, c);
            return true;
        case ids::kFreeScalingEdit:
            if (code == EN_CHANGE || code == EN_KILLFOCUS) PercentTyped(page, c, code);
            return true;
        case ids::kMirrorPrintCheck:
        case ids::kReversePrintCheck: {
            if (code != BN_CLICKED) return true;
            // The two boxes are independent bits, so mirror and reverse print can be on together.
            const BYTE bit = id == ids::kMirrorPrintCheck ? kMirror : kReverse;
            if (IsDlgButtonChecked(page, id) == BST_CHECKED)
                p.printEffects |= bit;
            else
                p.printEffects &= static_cast<BYTE>(~bit);
            RedrawControl(page, ids::kOutputPicture);
            MarkPageChanged(page);
            return true;
        }
    }
    return false;
}

// The spin's steps. A set position names no spin: it is taken when it is this
// spin's position, and left for the page's other spins either way.
bool Message(HWND page, UiContext& c, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR&) {
    if (message != WM_VSCROLL) return false;
    HWND spin = GetDlgItem(page, ids::kFreeScalingSpin);
    const bool ours = reinterpret_cast<HWND>(lParam) == spin;
    // The position is the low word of the answer and is read as a signed number.
    int position = static_cast<SHORT>(SendMessageW(spin, controls::kSpinGetPosition, 0, 0));
    if (!ours && (wParam != controls::kSpinPositionSet || lParam != position)) return false;
    // Holds the spin to the same 25 to 100 that typing allows, so a position of 10 is stored as
    // 25.
    position = std::clamp(position, kMinPercent, kMaxPercent);
    // A position equal to the stored percent does nothing, so setting the spin from the settings
    // does not write the edit again.
    if (position != c.settings.priv.scalePercent) {
        SetPercent(c, position);
        // Written without OwnWrite on purpose: the EN_CHANGE runs PercentTyped, which renews the
        // Basic page's text, redraws the sheet and marks the page as changed.
        SetDlgItemInt(page, ids::kFreeScalingEdit, static_cast<UINT>(position), FALSE);
        SetFocus(GetDlgItem(page, ids::kFreeScalingEdit));
    }
    // Only this spin's own message is claimed; a set position is passed on even when it was taken
    // here.
    return ours;
}

// Restores the settings first and then shows them all at once. The frame marks the page as changed
// afterwards.
void SetDefault(HWND page, UiContext& c) {
    auto& s = c.settings;
    const SHORT paper = config::UserLocaleIsMetric() ? settings::kPaperA4 : settings::kPaperLetter;
    s.priv.outputPaper = paper;
    // Has to come before the mode is cleared, since only a fitted document needs another paper. It
    // takes the default paper and not the output paper chosen before.
    if (s.priv.scalingMode == 1) UnfitDocumentPaper(page, c, paper);
    s.priv.scalingMode = 0;
    SetPercent(c, kMaxPercent);
    s.priv.pendingRefresh |= kRefreshPaperTexts;
    s.priv.printEffects &= static_cast<BYTE>(~(kMirror | kReverse));
    Show(page, c);
    RedrawPreview(page);
}

void Pending(HWND page, UiContext& c, BYTE) {
    // Only the list of papers is filled again; the scaling mode and the percent are not touched.
    FillOutputPapers(page, c);
}

}  // namespace

// Shows documentPaper and not dmPaperSize, so code that changes the document's paper has to set
// both.
void ShowDocumentSize(HWND page, const UiContext& c) {
    SetDlgItemTextW(page, ids::kDocumentSizeText, PaperText(c.settings.priv.documentPaper).c_str());
}

// Refresh uses Show and not Fill, so the preview is placed only at page start. The entries not
// named here stay null.
const SubPageOps kPageSettingSubPage{
    .fill = Fill,
    .refresh = Show,
    .setDefault = SetDefault,
    .command = Command,
    .message = Message,
    .pending = Pending,
};

}  // namespace sheets
