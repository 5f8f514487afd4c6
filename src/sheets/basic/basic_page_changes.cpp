// The Basic page's answers to changes of its controls, and the texts and source
// lists they renew.
#include <string>

#include "basics/resource_texts.h"
#include "controls/spin_control.h"
#include "description/display_names.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/propsheet.h"
#include "platform/strings.h"
#include "platform/text.h"
#include "resource_ids.h"
#include "sheets/advanced/advanced_link.h"
#include "sheets/basic/basic_lists.h"
#include "sheets/basic/basic_page_parts.h"
#include "sheets/basic/fit_to_paper_dialog.h"
#include "sheets/basic/user_size_dialog.h"
#include "sheets/common/combo_items.h"
#include "sheets/common/mark_accessories.h"
#include "sheets/common/page_frame.h"

using namespace basics;
using namespace core;

namespace sheets::basic {
namespace {

// Turns a change in a control into settings, then brings along what depends on it: other fields,
// lists, label texts, pictures and the sheet's changed mark. Label texts and source lists are
// built from the record, so handlers write it before renewing them. Fitting to a paper and
// multiple-page layouts exclude each other; choosing one switches the other off, partly by
// changing the other list and announcing that change. The Advanced page is told through a link
// that can be absent, so it is tested at each use.
constexpr SHORT kUserDefined = 256;
constexpr SHORT kAutoSelect = 7;
constexpr int kMaxCopies = 999;

std::u16string PaperName(const UiContext& c, SHORT code) {
    // The stored name is used for the user-defined code only when it is not empty; otherwise that
    // code gets its resource text like the others.
    const WCHAR* custom = c.settings.priv.customPaperName;
    if (code == kUserDefined && custom[0]) return std::u16string(ppdui::WideView(custom));
    return LoadResourceText(description::PaperCodeText(static_cast<std::uint32_t>(code)));
}

// The custom name cut to what the label shows; a cut name longer than eight
// characters ends in "...".
std::u16string FitToLabel(HWND label, std::u16string name) {
    RECT box{};
    GetClientRect(label, &box);
    HDC dc = GetDC(label);
    if (!dc) return name;
    // A fresh device context has the system font selected, so the label's own font must be put in
    // for the widths to be right.
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageW(label, WM_GETFONT, 0, 0));
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    std::size_t fits = 0;
    // Measures longer and longer beginnings of the name and remembers the last one narrower than
    // the label. A text exactly as wide as the label counts as too long.
    for (std::size_t n = 1; n <= name.size(); ++n) {
        SIZE size{};
        GetTextExtentPoint32W(dc, name.c_str(), static_cast<int>(n), &size);
        if (size.cx >= box.right) break;
        fits = n;
    }
    if (old) SelectObject(dc, old);
    ReleaseDC(label, dc);
    if (fits < name.size()) {
        name.resize(fits);
        // The dots replace the last three characters, so the width stays about the same. If 12 of
        // 20 characters fit, 9 remain followed by "..."; if only 8 fit, they are shown without
        // dots.
        if (fits > 8) name.replace(fits - 3, 3, u"...");
    }
    return name;
}

// Setting the selection by message notifies nobody, so the change is announced separately and
// MultiplePageChanged stores the layout. Entry 0 passes that method's scaling question, even
// though PaperChanged turns fitting on.
void SelectNormalLayout(HWND page) {
    HWND multiple = GetDlgItem(page, ids::kMultiplePageList);
    SendMessageW(multiple, CB_SETCURSEL, 0, 0);
    PostComboChange(multiple);
}

bool ManualOrMpTray(const UiContext& c, LPARAM code) {
    return settings::ModelFamily(c.settings) == 2 &&
           (code == settings::kBinMpTray || code == settings::kBinManual);
}

void RecomputeOtherDiffers(UiContext& c) {
    auto& p = c.settings.priv;
    // Automatic selection in the other-pages list means "Same as First page" and never counts as
    // different. First 1 with other 7 gives 0, first 1 with other 2 gives 1, and 2 with 2 gives 0.
    p.otherSourceDiffers =
        p.otherPagesSource != kAutoSelect && p.otherPagesSource != p.firstPageSource ? 1 : 0;
}

void EnableCollate(HWND page, const UiContext& c) {
    EnableWindow(GetDlgItem(page, ids::kCollateCheck), c.editable && c.settings.dm.dmCopies != 1);
}

// After the user-defined size: automatic sources come with FillSources; the
// standard destination and no duplex unit here.
void UserSizeRules(UiContext& c) {
    // The flags are changed before the Advanced page is called, because the call passes on the
    // duplex state that remains. Duplex stays on only if it was on and the driver's own processor
    // is in use.
    auto& p = c.settings.priv;
    p.outputDestination = 0;
    p.duplexFlags &= static_cast<WORD>(~settings::kDuplexUnit);
    if (!c.ownProcessor) p.duplexFlags &= static_cast<WORD>(~settings::kDuplexOn);
    if (auto link = LinkToAdvancedPage(c))
        link.calls->userSizeChosen(link.page, c.ownProcessor != 0,
                                   (p.duplexFlags & settings::kDuplexOn) != 0);
    MarkAccessoriesChanged(c.settings, kMarkOutputPapers);
}

}  // namespace

void SetProcessorMode(UiContext& c) {
    c.settings.priv.processorMode = c.ownProcessor ? 5 : 1;
}

void Redraw(HWND page, int id) {
    InvalidateRect(GetDlgItem(page, id), nullptr, TRUE);
}

void MarkChanged(HWND page) {
    // PSM_CHANGED goes to the property sheet, the page's parent, and enables its Apply button.
    SendMessageW(GetParent(page), PSM_CHANGED, reinterpret_cast<WPARAM>(page), 0);
}

void SetPaperTexts(HWND page, const UiContext& c) {
    const auto& p = c.settings.priv;
    const SHORT code = p.documentPaper;
    HWND label = GetDlgItem(page, ids::kPaperText);
    std::u16string text = PaperName(c, code);
    // Only a custom name is shortened to the label; resource texts are shown as they are.
    if (code == kUserDefined && p.customPaperName[0]) text = FitToLabel(label, text);
    SetWindowTextW(label, text.c_str());
    // Both start empty, so a scaling mode other than 1 or 2 wipes what the two labels showed
    // before.
    std::u16string scaling, output;
    if (p.scalingMode == 1) {
        scaling = LoadResourceText(ids::IDS_FIT_TO);
        output = PaperName(c, p.outputPaper);
    } else if (p.scalingMode == 2) {
        WCHAR percent[32] = {};
        // The doubled sign prints one percent character: 75 gives " 75 %".
        wsprintfW(percent, u" %d %%", static_cast<int>(p.scalePercent));
        scaling = LoadResourceText(ids::IDS_SCALING) + percent;
    }
    SetDlgItemTextW(page, ids::kScalingText, scaling.c_str());
    SetDlgItemTextW(page, ids::kOutputPaperText, output.c_str());
}

void FillSources(HWND page, UiContext& c) {
    auto& s = c.settings;
    HWND first = GetDlgItem(page, ids::kFirstPageList);
    HWND other = GetDlgItem(page, ids::kOtherPagesList);
    FillSourceList(first, c, false, s.dm.dmDefaultSource);
    FillSourceList(other, c, true, s.priv.otherPagesSource);
    const bool userSize = s.dm.dmPaperSize == kUserDefined;
    // A user-defined paper is fed from automatic sources, so the record is overwritten here
    // whatever the lists selected above.
    if (userSize) {
        s.dm.dmDefaultSource = s.priv.firstPageSource = s.priv.otherPagesSource = kAutoSelect;
        s.priv.otherSourceDiffers = 0;
    }
    // Both cases show the first entries and disable the controls, but settings that are merely not
    // editable keep their stored sources.
    const bool locked = userSize || !c.editable;
    if (locked) {
        SendMessageW(first, CB_SETCURSEL, 0, 0);
        SendMessageW(other, CB_SETCURSEL, 0, 0);
    }
    for (int id = ids::kPaperSourceLabel; id <= ids::kOtherPagesList; ++id)
        EnableWindow(GetDlgItem(page, id), !locked);
}

void PaperChanged(HWND page, UiContext& c) {
    auto& s = c.settings;
    HWND list = GetDlgItem(page, ids::kPaperSizeList);
    const auto code = static_cast<SHORT>(SelectedComboData(list, s.dm.dmPaperSize));
    // A fit-only paper needs an output paper, which the dialog asks for unless fitting is already
    // on. The record is still untouched here, so a cancel can restore the list from it: going from
    // A4 (9) to A3 (8) and cancelling selects 9 again.
    if (s.priv.scalingMode != 1 && FitOnlyPaper(code)) {
        if (!ShowFitToPaperDialog(page, c)) {
            SelectComboData(list, s.dm.dmPaperSize);
            return;
        }
        // Fitting works with one page per sheet only, so an n-in-1 or poster layout goes back to
        // "Normal".
        if (s.priv.pagesPerSheet != 1) SelectNormalLayout(page);
        s.priv.scalingMode = 1;
        if (auto link = LinkToAdvancedPage(c)) {
            link.calls->selectOutputPaper(link.page, s.priv.outputPaper);
            link.calls->checkScaling(link.page, 1);
            link.calls->refreshIfShowing(link.page, kPageSettingKind);
        }
    }
    if (code != s.dm.dmPaperSize) SetProcessorMode(c);
    s.dm.dmPaperSize = s.priv.documentPaper = code;
    SetPaperTexts(page, c);
    if (code == kUserDefined) {
        OpenUserSizeDialog(page, c);
        // The entry's text carries the size's name, which the dialog may have changed.
        FillPaperList(list, c, false);
        // Refilling the list does not keep this entry selected by itself, so it is chosen again.
        SelectComboData(list, kUserDefined);
        SetPaperTexts(page, c);
        SetFocus(list);
        UserSizeRules(c);
    } else if (auto link = LinkToAdvancedPage(c)) {
        link.calls->refreshIfShowing(link.page, kDestinationKind);
    }
    SetProcessorMode(c);
    if (auto link = LinkToAdvancedPage(c)) link.calls->updateDocumentSize(link.page);
    // Follows the write of dmPaperSize, from which the locking of the sources is decided.
    FillSources(page, c);
    Redraw(page, ids::kPagePicture);
    Redraw(page, ids::kPrinterPicture);
    MarkChanged(page);
}

void MultiplePageChanged(HWND page, UiContext& c) {
    auto& s = c.settings;
    HWND list = GetDlgItem(page, ids::kMultiplePageList);
    const auto at = SendMessageW(list, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL answers -1 when nothing is selected.
    if (at < 0) return;
    // Any layout but "Normal" ends scaling, so the user is asked first. A cancel selects "Normal"
    // and leaves the scaling as it was.
    if (s.priv.scalingMode != 0 && at != 0) {
        const std::u16string text = LoadResourceText(ids::IDS_MULTIPAGE_QUESTION);
        const std::u16string caption = LoadResourceText(ids::IDS_MULTIPAGE_CAPTION);
        if (MessageBoxW(page, text.c_str(), caption.c_str(), MB_OKCANCEL | MB_ICONQUESTION) !=
            IDOK) {
            SendMessageW(list, CB_SETCURSEL, 0, 0);
            return;
        }
        // A fit-only paper cannot stay once fitting ends, so the output paper takes its place: A3
        // (8) fitted to A4 (9) becomes a plain A4 document. The test needs the old scalingMode and
        // therefore precedes its reset.
        if (s.priv.scalingMode == 1 && FitOnlyPaper(s.priv.documentPaper)) {
            s.dm.dmPaperSize = s.priv.documentPaper = s.priv.outputPaper;
            HWND paper = GetDlgItem(page, ids::kPaperSizeList);
            SelectComboData(paper, s.priv.outputPaper);
            PostComboChange(paper);
        }
        s.priv.scalingMode = 0;
        s.priv.scalePercent = 100;
        s.dm.dmScale = 100;
        SetDlgItemTextW(page, ids::kScalingText, u"");
        SetDlgItemTextW(page, ids::kOutputPaperText, u"");
        if (auto link = LinkToAdvancedPage(c)) {
            link.calls->updateDocumentSize(link.page);
            link.calls->checkScaling(link.page, 0);
            link.calls->postScalingOff(link.page);
        }
    }
    const LPARAM data = SendMessageW(list, CB_GETITEMDATA, static_cast<WPARAM>(at), 0);
    // Entry data 0x0400 gives 4 pages and stores 4 with layoutMode 1. Data 0x40000 gives 0 pages
    // and 4 sheets, a poster, and stores -4 in both fields.
    if (const int pages = PagesOfEntry(data)) {
        s.priv.ticket.layoutMode = 1;
        s.priv.pagesPerSheet = static_cast<SHORT>(pages);
    } else {
        s.priv.pagesPerSheet = static_cast<SHORT>(-SheetsOfEntry(data));
        s.priv.ticket.layoutMode = s.priv.pagesPerSheet;
        s.dm.dmScale = 100;
        s.priv.scaleReset = 1;
    }
    // The same condition as EnableBorder: posters are negative and fail the test, like the normal
    // layout.
    const bool border = c.editable && s.priv.pagesPerSheet > 1;
    EnableWindow(GetDlgItem(page, ids::kBorderLineLabel), border);
    EnableWindow(GetDlgItem(page, ids::kBorderLineList), border);
    if (auto link = LinkToAdvancedPage(c)) link.calls->renewFlipCaptions(link.page);
    Redraw(page, ids::kPagePicture);
    MarkChanged(page);
}

void BorderChanged(HWND page, UiContext& c) {
    c.settings.priv.ticket.borderLine = BorderOfSelection(GetDlgItem(page, ids::kBorderLineList));
    Redraw(page, ids::kPagePicture);
    MarkChanged(page);
}

void OrientationChosen(HWND page, UiContext& c, SHORT orientation) {
    // Clicking the button already chosen changes nothing and does not mark the sheet.
    if (c.settings.dm.dmOrientation == orientation) return;
    c.settings.dm.dmOrientation = orientation;
    if (auto link = LinkToAdvancedPage(c)) link.calls->renewFlipCaptions(link.page);
    Redraw(page, ids::kPagePicture);
    MarkChanged(page);
}

void CopiesEdited(HWND page, UiContext& c, bool changed) {
    HWND edit = GetDlgItem(page, ids::kCopiesEdit);
    // An unmodified text in the focused field means nothing was typed yet. It is selected whole,
    // so that the first digit typed replaces the old number.
    if (GetFocus() == edit && !SendMessageW(edit, EM_GETMODIFY, 0, 0)) {
        SendMessageW(edit, EM_SETSEL, 0, -1);
        return;
    }
    const std::u16string text = WindowTextOf(edit);
    // An emptied field is a number still being typed; the settings keep the last valid one without
    // a message.
    if (text.empty()) return;
    long value = 0;
    // The length check keeps the sum at 999 or below, so it cannot overflow. "12a" fails at the
    // letter and "000" fails the lower limit.
    bool number = text.size() <= 3;
    for (char16_t ch : text) {
        number = number && ch >= u'0' && ch <= u'9';
        if (number) value = value * 10 + (ch - u'0');
    }
    if (!number || value < 1 || value > kMaxCopies) {
        // The last accepted number goes back before the message box opens. The box takes the
        // focus, which brings another notification here, and that one must find a valid text or a
        // second message would appear.
        SetDlgItemInt(page, ids::kCopiesEdit, static_cast<UINT>(c.settings.dm.dmCopies), FALSE);
        SendMessageW(edit, EM_SETMODIFY, FALSE, 0);
        const std::u16string caption = ControlCaptionText(GetDlgItem(page, ids::kCopiesLabel));
        const std::u16string message = LoadResourceText(ids::IDS_RANGE_MESSAGE);
        MessageBoxW(page, message.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
        SetFocus(edit);
        return;
    }
    // Stored before the spin control is set, so that a report of this same position ends early in
    // CopiesSpun.
    c.settings.dm.dmCopies = static_cast<SHORT>(value);
    SendDlgItemMessageW(page, ids::kCopiesSpin, controls::kSpinSetPosition,
                        static_cast<WPARAM>(value), 0);
    EnableCollate(page, c);
    if (changed) {
        Redraw(page, ids::kCopiesPicture);
        MarkChanged(page);
    }
}

void CopiesSpun(HWND page, UiContext& c) {
    auto position = static_cast<SHORT>(
        SendDlgItemMessageW(page, ids::kCopiesSpin, controls::kSpinGetPosition, 0, 0));
    if (position < 1) position = 1;
    if (position > kMaxCopies) position = kMaxCopies;
    if (position == c.settings.dm.dmCopies) return;
    // Written before the edit field, whose EN_CHANGE runs CopiesEdited within SetDlgItemInt; that
    // call then reads back the same number.
    c.settings.dm.dmCopies = position;
    HWND edit = GetDlgItem(page, ids::kCopiesEdit);
    SetDlgItemInt(page, ids::kCopiesEdit, static_cast<UINT>(position), FALSE);
    SetFocus(edit);
    EnableCollate(page, c);
    Redraw(page, ids::kCopiesPicture);
    MarkChanged(page);
}

void CollateClicked(HWND page, UiContext& c) {
    const BYTE on = IsDlgButtonChecked(page, ids::kCollateCheck) == BST_CHECKED ? 1 : 0;
    // The three copies of the choice are kept equal; ShowCollate later takes one of them as the
    // source for the others.
    c.settings.priv.ticket.collate = c.settings.priv.collateCopy = on;
    c.settings.dm.dmCollate = on;
    if (auto link = LinkToAdvancedPage(c)) link.calls->refreshIfShowing(link.page, kWatermarkKind);
    Redraw(page, ids::kCopiesPicture);
    MarkChanged(page);
}

void MediaChanged(HWND page, UiContext& c) {
    c.settings.priv.mediaType = static_cast<SHORT>(
        SelectedComboData(GetDlgItem(page, ids::kMediaTypeList), c.settings.priv.mediaType));
    MarkChanged(page);
}

void FirstSourceChanged(HWND page, UiContext& c) {
    auto& s = c.settings;
    const LPARAM code =
        SelectedComboData(GetDlgItem(page, ids::kFirstPageList), s.dm.dmDefaultSource);
    s.dm.dmDefaultSource = s.priv.firstPageSource = static_cast<SHORT>(code);
    // Must follow the write above, since it compares the stored sources.
    RecomputeOtherDiffers(c);
    // On family 2 a hand-fed source also resets the output destination. The bit shares its byte
    // with the refresh requests, so it is set and cleared without touching the others.
    if (ManualOrMpTray(c, code)) {
        s.priv.pendingRefresh |= kManualFeedSource;
        s.priv.outputDestination = 0;
    } else {
        s.priv.pendingRefresh &= static_cast<BYTE>(~kManualFeedSource);
    }
    Redraw(page, ids::kPrinterPicture);
    MarkChanged(page);
}

void OtherSourceChanged(HWND page, UiContext& c) {
    auto& s = c.settings;
    const LPARAM code =
        SelectedComboData(GetDlgItem(page, ids::kOtherPagesList), s.priv.otherPagesSource);
    s.priv.otherPagesSource = static_cast<SHORT>(code);
    // Choosing automatic selection here gives 0 again, whatever the first page uses.
    RecomputeOtherDiffers(c);
    if (ManualOrMpTray(c, code))
        s.priv.pendingRefresh |= kManualFeedSource;
    else
        s.priv.pendingRefresh &= static_cast<BYTE>(~kManualFeedSource);
    MarkChanged(page);
}

}  // namespace sheets::basic
