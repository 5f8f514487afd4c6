// Filling the watermark editor's controls from the settings and the working state,
// and enabling them by style.
#include <string>

#include "basics/resource_texts.h"
#include "config/profile_text.h"
#include "controls/spin_control.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "resource_ids.h"
#include "settings/settings_text.h"
#include "sheets/watermark/watermark_editor_parts.h"
#include "sheets/watermark/watermark_preview.h"
#include "sheets/watermark/watermark_shared.h"

using namespace core;
using namespace settings;

namespace sheets {
namespace {

// The order is fixed by FillEditor's index: 1 for italic plus 2 for bold.
constexpr UINT kStyleTexts[] = {ids::IDS_STYLE_REGULAR, ids::IDS_STYLE_ITALIC, ids::IDS_STYLE_BOLD,
                                ids::IDS_STYLE_BOLD_ITALIC};
constexpr LONG kBold = 700;
constexpr int kSpinOffset = 100;  // the x and y spins hold the offset + 100

// Enabled for text style and disabled for bitmap style; kBitmapControls is the reverse.
constexpr int kTextControls[] = {
    ids::kWatermarkTextEdit, ids::kFontLabel,    ids::kFontList,     ids::kStyleLabel,
    ids::kStyleList,         ids::kSizeLabel,    ids::kSizeEdit,     ids::kSizeSpin,
    ids::kDarknessLabel,     ids::kDarknessEdit, ids::kDarknessSpin, ids::kDarknessUnitLabel,
    ids::kAngleLabel,        ids::kAngleEdit,    ids::kAngleSpin};
constexpr int kBitmapControls[] = {ids::kBitmapFileLabel,       ids::kBitmapFileEdit,
                                   ids::kBrowseButton,          ids::kBitmapScalingLabel,
                                   ids::kBitmapScalingEdit,     ids::kBitmapScalingSpin,
                                   ids::kBitmapScalingUnitLabel};
// These depend on auto-centring, not on the style.
constexpr int kOffsetControls[] = {ids::kOffsetXLabel, ids::kOffsetXEdit, ids::kOffsetXSpin,
                                   ids::kOffsetYLabel, ids::kOffsetYEdit, ids::kOffsetYSpin};

int CALLBACK AddFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM list) {
    auto box = reinterpret_cast<HWND>(list);
    // The enumeration can report a family several times, once for each character set, so only
    // names not yet listed are added. Returning 1 keeps it going.
    if (SendMessageW(box, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                     reinterpret_cast<LPARAM>(font->lfFaceName)) < 0) {
        SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(font->lfFaceName));
    }
    return 1;
}

void FillFonts(HWND dialog) {
    HWND list = GetDlgItem(dialog, ids::kFontList);
    // The editor is filled again after every title choice, but the fonts need listing only once.
    if (SendMessageW(list, CB_GETCOUNT, 0, 0) > 0) return;
    HDC dc = GetDC(dialog);
    LOGFONTW all{};
    // With the default character set and an empty face name, the enumeration covers the families
    // of all character sets.
    all.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExW(dc, &all, AddFamily, reinterpret_cast<LPARAM>(list), 0);
    ReleaseDC(dialog, dc);
}

// The face the platform gives for the record's font.
std::u16string ActualFace(HWND dialog, const LOGFONTW& wanted) {
    HFONT font = CreateFontIndirectW(&wanted);
    HDC dc = GetDC(dialog);
    HGDIOBJ old = SelectObject(dc, font);
    WCHAR face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    // A font must not be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(dc, old);
    ReleaseDC(dialog, dc);
    DeleteObject(font);
    return face;
}

// Selects the record's face in the font list. If it is not listed, the record itself is changed to
// the face the platform substitutes, and the search is repeated.
void SelectFace(HWND dialog, WatermarkSettings& w) {
    HWND list = GetDlgItem(dialog, ids::kFontList);
    int position = FindTitle(list, std::u16string(WideField(w.font.lfFaceName)));
    if (position < 0) {
        SetWideField(w.font.lfFaceName, ActualFace(dialog, w.font));
        position = FindTitle(list, std::u16string(WideField(w.font.lfFaceName)));
    }
    // A face still not found selects the first entry, since -1 would clear the selection.
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(position < 0 ? 0 : position), 0);
}

// The shown number and the spin position are separate because they differ for the offsets. The
// caller must have set the filling flag.
void SetNumber(HWND dialog, int box, int spin, long shown, long position) {
    SetDlgItemTextW(dialog, box, config::DecimalText(shown).c_str());
    SendDlgItemMessageW(dialog, spin, controls::kSpinSetPosition, static_cast<WPARAM>(position), 0);
}

}  // namespace

// Fills the fonts and styles if they are empty, and always rebuilds the title box, which loses its
// selection; callers select again afterwards. The filling flag is a plain bool, so calling this in
// the middle of another fill would clear it too early.
void FillEditorLists(HWND dialog, WatermarkEditor& editor) {
    editor.filling = true;
    FillFonts(dialog);
    HWND styles = GetDlgItem(dialog, ids::kStyleList);
    if (SendMessageW(styles, CB_GETCOUNT, 0, 0) == 0) {
        for (UINT text : kStyleTexts) {
            const std::u16string style = basics::LoadResourceText(text);
            SendMessageW(styles, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(style.c_str()));
        }
    }
    HWND box = GetDlgItem(dialog, ids::kWatermarkTitleBox);
    HWND page = editor.context->watermark.watermarkPage;
    HWND titles = page ? GetDlgItem(page, ids::kWatermarkTitleList) : nullptr;
    SendMessageW(box, CB_RESETCONTENT, 0, 0);
    // Copying the sub-page's list keeps positions equal in both lists, which PlaceTitle and
    // TitleChosen rely on. Without that page the titles come from the watermark file.
    if (titles) {
        const int count = static_cast<int>(SendMessageW(titles, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            const std::u16string title = ComboEntryText(titles, i);
            SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title.c_str()));
        }
    } else {
        for (const std::u16string& title : stores::WatermarkTitles(stores::WatermarkFilePath())) {
            SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title.c_str()));
        }
    }
    editor.filling = false;
}

// Shows the record and the working state in the controls. It also writes to the record, through
// SelectFace and under auto-centring, so it is more than a display step.
void FillEditor(HWND dialog, WatermarkEditor& editor) {
    UiContext& c = *editor.context;
    WatermarkSettings& w = c.settings.priv.ticket.watermark;
    stores::WatermarkUiState& s = c.watermark;
    editor.filling = true;
    CheckRadioButton(dialog, ids::kTextStyleRadio, ids::kBitmapStyleRadio,
                     s.bitmapStyle ? ids::kBitmapStyleRadio : ids::kTextStyleRadio);
    SetDlgItemTextW(dialog, ids::kWatermarkTextEdit, stores::WatermarkText(w).c_str());
    SelectFace(dialog, w);
    // Bold italic gives 1 + 2 = 3, the last entry of kStyleTexts. Only a weight of exactly 700
    // counts as bold; 600 is shown as not bold.
    const int style = w.font.lfItalic + (w.font.lfWeight == kBold ? 2 : 0);
    SendDlgItemMessageW(dialog, ids::kStyleList, CB_SETCURSEL, static_cast<WPARAM>(style), 0);
    SetNumber(dialog, ids::kSizeEdit, ids::kSizeSpin, w.font.lfHeight, w.font.lfHeight);
    SetNumber(dialog, ids::kDarknessEdit, ids::kDarknessSpin, static_cast<long>(w.darkness),
              static_cast<long>(w.darkness));
    // lfEscapement is in tenths of a degree: 450 is shown as 45, and a fraction of a degree is
    // dropped.
    const long angle = w.font.lfEscapement / 10;
    SetDlgItemTextW(dialog, ids::kAngleEdit, AngleText(angle).c_str());
    SendDlgItemMessageW(dialog, ids::kAngleSpin, controls::kSpinSetPosition,
                        static_cast<WPARAM>(angle), 0);
    SetNumber(dialog, ids::kBitmapScalingEdit, ids::kBitmapScalingSpin, w.scale, w.scale);
    // Done before the offset boxes are set, so that they show the zeros now in the record.
    if (s.autoCenter) {
        w.offsetX = 0;
        w.offsetY = 0;
    }
    CheckDlgButton(dialog, ids::kAutoCenterCheck, s.autoCenter ? BST_CHECKED : BST_UNCHECKED);
    // The box shows the offset itself and the spin holds it shifted: -30 is shown as -30 with the
    // spin at 70.
    SetNumber(dialog, ids::kOffsetXEdit, ids::kOffsetXSpin, w.offsetX, w.offsetX + kSpinOffset);
    SetNumber(dialog, ids::kOffsetYEdit, ids::kOffsetYSpin, w.offsetY, w.offsetY + kSpinOffset);
    SetDlgItemTextW(dialog, ids::kBitmapFileEdit, s.bitmapPath ? s.bitmapPath : u"");
    ApplyStyleEnabling(dialog, editor);
    editor.filling = false;
    RedrawWatermarkPreview(dialog, *editor.context);
}

// Works from the state alone, not from the radio buttons or the check box, so callers change
// bitmapStyle or autoCenter first.
void ApplyStyleEnabling(HWND dialog, const WatermarkEditor& editor) {
    const stores::WatermarkUiState& s = editor.context->watermark;
    for (int id : kTextControls)
        EnableWindow(GetDlgItem(dialog, id), s.bitmapStyle ? FALSE : TRUE);
    for (int id : kBitmapControls)
        EnableWindow(GetDlgItem(dialog, id), s.bitmapStyle ? TRUE : FALSE);
    for (int id : kOffsetControls)
        EnableWindow(GetDlgItem(dialog, id), s.autoCenter ? FALSE : TRUE);
}

}  // namespace sheets
