// The date and time stamp dialog.
#include "sheets/device_options/date_time_stamp_dialog.h"

#include <string>

#include "basics/resource_texts.h"
#include "controls/spin_control.h"
#include "platform/comdlg.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/modules.h"
#include "resource_ids.h"
#include "sheets/common/combo_items.h"
#include "sheets/common/dialog_placement.h"
#include "sheets/common/module_dialog.h"
#include "sheets/device_options/date_time_rules.h"

using namespace core;
using namespace sheets::stamp;

namespace sheets {
namespace {

// Three characters are enough for "100"; larger entries such as "999" are still possible and are
// limited in SetDarkness.
constexpr int kDarknessChars = 3;
constexpr int kDarknessMaximum = 100;
constexpr INT kSmallestPoints = 4;
constexpr INT kLargestPoints = 12;
constexpr COLORREF kWhite = 0xFFFFFF;

// Null before WM_INITDIALOG has stored the context, and also when the dialog was started with
// none.
UiContext* ContextOf(HWND dialog) {
    return reinterpret_cast<UiContext*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

// Only marks the preview as out of date. The drawing happens later through WM_DRAWITEM, which
// reads the settings as they are then.
void Redraw(HWND dialog) {
    InvalidateRect(GetDlgItem(dialog, ids::kStampPreview), nullptr, TRUE);
}

// The text ids must run consecutively in the order of kDateFormats or kTimeFormats, because
// Command uses the chosen list position as an index into those tables.
void FillFormatList(HWND dialog, int id, UINT firstText, int selected) {
    HWND list = GetDlgItem(dialog, id);
    SendMessageW(list, CB_RESETCONTENT, 0, 0);
    for (int i = 0; i < kFormatCount; ++i)
        AddComboEntry(list, basics::LoadResourceText(firstText + static_cast<UINT>(i)), i);
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

void EnableDarkness(HWND dialog, DWORD flags) {
    const BOOL opaque = (flags & kOpaque) ? TRUE : FALSE;
    EnableWindow(GetDlgItem(dialog, ids::kStampDarknessEdit), opaque);
    EnableWindow(GetDlgItem(dialog, ids::kStampDarknessSpin), opaque);
}

// Clearing the modify flag marks the number as the program's own text, which is what DarknessTyped
// tests before it takes a value from the box.
void ShowDarkness(HWND dialog, int darkness) {
    SetDlgItemInt(dialog, ids::kStampDarknessEdit, static_cast<UINT>(darkness), FALSE);
    SendDlgItemMessageW(dialog, ids::kStampDarknessEdit, EM_SETMODIFY, FALSE, 0);
}

// Sets every control from the settings.
void SetControls(HWND dialog, const UiContext& c) {
    const DWORD flags = c.settings.priv.dateTimeFlags;
    FillFormatList(dialog, ids::kDateFormatList, ids::IDS_DATE_FORMAT_LONG_DAY,
                   DateFormatIndex(flags));
    FillFormatList(dialog, ids::kTimeFormatList, ids::IDS_TIME_FORMAT_24_SECONDS,
                   TimeFormatIndex(flags));
    const DWORD position = flags & kPositionMask;
    // The two position bits can also hold 3, which has no radio button and is shown as left.
    // Adding the position to the first id relies on the left, centre and right ids being
    // consecutive.
    CheckRadioButton(dialog, ids::kStampLeftRadio, ids::kStampRightRadio,
                     ids::kStampLeftRadio + static_cast<int>(position <= 2 ? position : 0));
    CheckRadioButton(dialog, ids::kStampTopRadio, ids::kStampBottomRadio,
                     (flags & kBottom) ? ids::kStampBottomRadio : ids::kStampTopRadio);
    CheckRadioButton(dialog, ids::kOpaqueRadio, ids::kTransparentRadio,
                     (flags & kOpaque) ? ids::kOpaqueRadio : ids::kTransparentRadio);
    // The settings store only the background colour. The percentage is worked out from it each
    // time, so a colour that is no exact grey step shows as a nearby darkness.
    const int darkness = DarknessOf(c.settings.priv.dateTimeBackground);
    HWND spin = GetDlgItem(dialog, ids::kStampDarknessSpin);
    SendMessageW(spin, controls::kSpinSetRange, 0, MAKELPARAM(0, kDarknessMaximum));
    SendMessageW(spin, controls::kSpinSetPosition, static_cast<WPARAM>(darkness), 0);
    ShowDarkness(dialog, darkness);
    EnableDarkness(dialog, flags);
    Redraw(dialog);
}

// Limits the value, stores it as a grey and moves the spin control along. The edit box is
// deliberately left alone, so that typing is not overwritten halfway; a caller that wants the
// number shown must call ShowDarkness as well. A typed 150 gives darkness 100 and a black
// background while the box still reads 150.
void SetDarkness(UiContext& c, HWND dialog, long darkness) {
    const long d = darkness < 0 ? 0 : darkness > kDarknessMaximum ? kDarknessMaximum : darkness;
    c.settings.priv.dateTimeBackground = DarknessBackground(d);
    SendDlgItemMessageW(dialog, ids::kStampDarknessSpin, controls::kSpinSetPosition,
                        static_cast<WPARAM>(d), 0);
    Redraw(dialog);
}

// A signed number typed into the darkness box; other text is ignored.
void DarknessTyped(HWND dialog, UiContext& c) {
    HWND box = GetDlgItem(dialog, ids::kStampDarknessEdit);
    // Only typing counts: a text set by the program at most selects the box's text.
    if (!SendMessageW(box, EM_GETMODIFY, 0, 0)) {
        if (GetFocus() == box) SendMessageW(box, EM_SETSEL, 0, -1);
        return;
    }
    BOOL number = FALSE;
    // Read as signed, so "-5" arrives as -5 and is limited to 0. Empty text or a lone minus sign
    // leaves number FALSE, and the background stays as it was.
    const INT typed =
        static_cast<INT>(GetDlgItemInt(dialog, ids::kStampDarknessEdit, &number, TRUE));
    if (number) SetDarkness(c, dialog, typed);
}

void DarknessSpun(HWND dialog, UiContext& c) {
    HWND box = GetDlgItem(dialog, ids::kStampDarknessEdit);
    // The cast keeps the low word as a signed value, so a position below zero is recognised as
    // negative.
    const auto position = static_cast<SHORT>(
        SendDlgItemMessageW(dialog, ids::kStampDarknessSpin, controls::kSpinGetPosition, 0, 0));
    SetDarkness(c, dialog, position);
    // ShowDarkness writes an unsigned number, so a negative position must become 0 here or it
    // would appear as a huge value.
    ShowDarkness(dialog, position < 0 ? 0 : position);
    // Focus and a full selection let the user type straight over the number just spun to.
    SetFocus(box);
    SendMessageW(box, EM_SETSEL, 0, -1);
}

// Replaces the bits under mask and keeps the rest; value must lie within mask or it would disturb
// other fields. With flags 0x86, mask 0x3 and value 1 the result is 0x85: centred, still at the
// bottom and still enabled.
void SetFlags(HWND dialog, UiContext& c, DWORD mask, DWORD value) {
    DWORD& flags = c.settings.priv.dateTimeFlags;
    flags = (flags & ~mask) | value;
    Redraw(dialog);
}

// The platform's font dialog, loaded for this one call.
void ChooseStampFont(HWND dialog, UiContext& c) {
    HMODULE library = LoadLibraryW(u"comdlg32.dll");
    if (!library) return;
    using ChooseFontCall = BOOL (*)(LPCHOOSEFONTW);
    auto choose = reinterpret_cast<ChooseFontCall>(
        reinterpret_cast<void (*)()>(GetProcAddress(library, "ChooseFontW")));
    if (choose) {
        // The font dialog works on a copy, so cancelling it leaves the stored font and colour
        // unchanged.
        LOGFONTW font = c.settings.priv.dateTimeFont;
        CHOOSEFONTW cf{};
        cf.lStructSize = sizeof cf;
        cf.hwndOwner = dialog;
        cf.lpLogFont = &font;
        // CF_INITTOLOGFONTSTRUCT starts the dialog from the current font, CF_EFFECTS lets it offer
        // the colour in rgbColors, and CF_LIMITSIZE makes it honour the two size limits below.
        cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS | CF_LIMITSIZE;
        cf.rgbColors = c.settings.priv.dateTimeColor;
        cf.nSizeMin = kSmallestPoints;
        cf.nSizeMax = kLargestPoints;
        if (choose(&cf)) {
            c.settings.priv.dateTimeFont = font;
            c.settings.priv.dateTimeColor = cf.rgbColors;
            Redraw(dialog);
        }
    }
    // The function pointer is invalid once the library is released, so this must stay after the
    // call. Each path that loaded the library reaches it.
    FreeLibrary(library);
}

// DefaultStamp overwrites all the flags with 6, which clears the enable bit, so it is set again
// afterwards and the flags become 0x86. SetControls then brings the controls and the preview into
// line.
void SetDefaults(HWND dialog, UiContext& c) {
    DefaultStamp(c.settings.priv, basics::LoadResourceText(ids::IDS_STAMP_FACE));
    c.settings.priv.dateTimeFlags |= kEnabled;
    SetControls(dialog, c);
}

void DrawPreview(const DRAWITEMSTRUCT& item, const UiContext& c) {
    const auto& p = c.settings.priv;
    const std::u16string text =
        PreviewText(p.dateTimeFlags, basics::LoadResourceText(ids::IDS_STAMP_DATE),
                    basics::LoadResourceText(ids::IDS_STAMP_TIME));
    RECT area = item.rcItem;
    HBRUSH white = CreateSolidBrush(kWhite);
    // The whole area is painted white first, so no part of the previous text remains when it
    // moves, shrinks or disappears.
    FillRect(item.hDC, &area, white);
    DeleteObject(white);
    // With both formats set to "None" the preview is just the white area; returning here, before
    // the font is created, leaves nothing to release.
    if (text.empty()) return;
    HFONT font = CreateFontIndirectW(&p.dateTimeFont);
    // The font must be selected before the text is measured, or the size would belong to another
    // font and the right, centre and bottom positions would be off. If the font cannot be created,
    // the device context's current one is used.
    HGDIOBJ old = font ? SelectObject(item.hDC, font) : nullptr;
    SIZE size{};
    GetTextExtentPoint32W(item.hDC, text.c_str(), static_cast<int>(text.size()), &size);
    LONG x = area.left;
    switch (p.dateTimeFlags & kPositionMask) {
        case 1:
            // For an area from 0 to 200 and a text 60 wide, x is (200 - 60) / 2 = 70.
            x = (area.left + area.right - size.cx) / 2;
            break;
        case 2:
            x = area.right - size.cx;
            break;
        default:
            break;
    }
    const LONG y = (p.dateTimeFlags & kBottom) ? area.bottom - size.cy : area.top;
    if (p.dateTimeFlags & kOpaque) {
        // In OPAQUE mode TextOutW fills only the cell behind the text with the background colour;
        // the rest of the area stays white.
        SetBkMode(item.hDC, OPAQUE);
        SetBkColor(item.hDC, p.dateTimeBackground);
    } else {
        SetBkMode(item.hDC, TRANSPARENT);
    }
    SetTextColor(item.hDC, p.dateTimeColor);
    TextOutW(item.hDC, x, y, text.c_str(), static_cast<int>(text.size()));
    // The old font goes back first, because a font must not be deleted while it is selected into a
    // device context.
    if (old) SelectObject(item.hDC, old);
    if (font) DeleteObject(font);
}

// Returns true for each id it knows, even when the notification code is one it ignores, and false
// only for other ids. Changes go straight into the settings.
bool Command(HWND dialog, UiContext& c, WORD id, WORD code) {
    const bool clicked = code == BN_CLICKED;
    switch (id) {
        case ids::kDateFormatList:
        case ids::kTimeFormatList:
            if (code == CBN_SELCHANGE) {
                const auto at = SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0);
                // With no selection CB_GETCURSEL gives -1, which is taken as the first format
                // instead of indexing outside the tables.
                const int i = at >= 0 && at < kFormatCount ? static_cast<int>(at) : 0;
                if (id == ids::kDateFormatList)
                    SetFlags(dialog, c, kDateMask, kDateFormats[i]);
                else
                    SetFlags(dialog, c, kTimeMask, kTimeFormats[i]);
            }
            return true;
        case ids::kStampLeftRadio:
        case ids::kStampCenterRadio:
        case ids::kStampRightRadio:
            if (clicked)
                SetFlags(dialog, c, kPositionMask, static_cast<DWORD>(id - ids::kStampLeftRadio));
            return true;
        case ids::kStampTopRadio:
        case ids::kStampBottomRadio:
            if (clicked) SetFlags(dialog, c, kBottom, id == ids::kStampBottomRadio ? kBottom : 0);
            return true;
        case ids::kOpaqueRadio:
        case ids::kTransparentRadio:
            if (clicked) {
                SetFlags(dialog, c, kOpaque, id == ids::kOpaqueRadio ? kOpaque : 0);
                // SetFlags has already stored the new bit, so the flags read here decide correctly
                // whether the darkness controls are usable.
                EnableDarkness(dialog, c.settings.priv.dateTimeFlags);
            }
            return true;
        case ids::kStampDarknessEdit:
            if (code == EN_CHANGE) DarknessTyped(dialog, c);
            return true;
        case ids::kStampFontButton:
            if (clicked) ChooseStampFont(dialog, c);
            return true;
        case ids::kStampDefaultButton:
            if (clicked) SetDefaults(dialog, c);
            return true;
        case IDOK:
        case IDCANCEL:
            // Both buttons only report their id. The edits are already in the settings, and
            // undoing them after Cancel is left to the caller.
            EndDialog(dialog, id);
            return true;
        default:
            return false;
    }
}

INT_PTR CALLBACK DateTimeStampProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // Must come before SetControls: writing the darkness text sends EN_CHANGE back to this
        // procedure, which then needs the context.
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        SendDlgItemMessageW(dialog, ids::kStampDarknessEdit, EM_LIMITTEXT, kDarknessChars, 0);
        if (auto* c = reinterpret_cast<UiContext*>(lParam)) SetControls(dialog, *c);
        PlaceDialog(dialog);
        return TRUE;
    }
    UiContext* c = ContextOf(dialog);
    if (!c) return FALSE;
    switch (message) {
        case WM_COMMAND:
            return Command(dialog, *c, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
        case WM_VSCROLL:
            // For a scroll message from a control, lParam holds that control's handle; other
            // sources are left unhandled.
            if (reinterpret_cast<HWND>(lParam) == GetDlgItem(dialog, ids::kStampDarknessSpin)) {
                DarknessSpun(dialog, *c);
                return TRUE;
            }
            return FALSE;
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (!item || item->CtlID != static_cast<UINT>(ids::kStampPreview)) return FALSE;
            // The preview looks the same with or without focus or selection, so only requests to
            // draw it entirely are carried out.
            if (item->itemAction & ODA_DRAWENTIRE) DrawPreview(*item, *c);
            return TRUE;
        }
    }
    return FALSE;
}

}  // namespace

INT_PTR ShowDateTimeStampDialog(HWND owner, UiContext& context) {
    return ShowModuleDialog(owner, context, ids::IDD_DATE_TIME_STAMP, DateTimeStampProc,
                            reinterpret_cast<LPARAM>(&context));
}

}  // namespace sheets
