/*
 * Edits the user-defined paper size directly in the settings, beside a working copy of the
 * printer's table of saved sizes. Start loads the table and fills the controls; then UserSizeProc
 * hands each notification to a handler, which reads the edits through FieldValue and rewrites them
 * through ShowUnit. The settings hold tenths of a millimetre whichever unit is shown. Save and
 * Delete work on the copy, and OK writes it to the printer. The settings change while the dialog
 * is still open, so OpenUserSizeDialog puts them back when it does not end with OK.
 */
#include "sheets/basic/user_size_dialog.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "basics/resource_texts.h"
#include "config/printer_values.h"
#include "controls/control_touch.h"
#include "platform/dialog.h"
#include "platform/text.h"
#include "resource_ids.h"
#include "sheets/common/dialog_placement.h"
#include "sheets/common/module_dialog.h"
#include "sheets/common/page_frame.h"
#include "sheets/common/size_units.h"
#include "stores/custom_sizes_value.h"

using namespace core;

namespace sheets {
namespace {

// Start allocates this and hangs it on DWLP_USER; WM_DESTROY deletes it. The context belongs to
// the caller and has to outlive the dialog.
struct UserSizeState {
    UiContext* context = nullptr;
    stores::CustomSizeTable table{};
    // The unit the edit texts are written in now. Parsing, limits and conversion go by it, so it
    // may change only after the old texts have been read.
    SizeUnit shown = SizeUnit::Millimetres;
    bool writable = false;
    UINT hint = 0;  // the string the hint line shows, 0 for none yet
};

// Null until Start has stored the pointer and again after WM_DESTROY, while a dialog gets messages
// at both times; the caller has to test it.
UserSizeState* StateOf(HWND dialog) {
    return reinterpret_cast<UserSizeState*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

// The name field's text, at most the field's sixteen characters.
std::u16string NameText(HWND dialog) {
    // The cut is needed beside CB_LIMITTEXT, which limits what the user types but not a text set
    // by the program.
    std::u16string name = ItemTextOf(dialog, ids::kPaperNameBox);
    if (name.size() > stores::kCustomNameChars) name.resize(stores::kCustomNameChars);
    return name;
}

// Clearing all 17 elements first leaves a terminator after the 16 characters copied at most, and
// no tail of a longer earlier name.
void SetName(WCHAR (&field)[17], const std::u16string& name) {
    std::memset(field, 0, sizeof field);
    std::copy_n(name.begin(), std::min<std::size_t>(name.size(), 16), field);
}

void EnableSaveDelete(HWND dialog, bool save, bool remove) {
    EnableWindow(GetDlgItem(dialog, ids::kSavePaperSizeButton), save);
    EnableWindow(GetDlgItem(dialog, ids::kDeletePaperSizeButton), remove);
}

DWORD Stored(SizeSide side, const settings::PrivateDevmode& p) {
    return side == SizeSide::Width ? p.customWidth : p.customLength;
}

// The shown value of a side: tenths of a millimetre or hundredths of an inch.
DWORD Shown(DWORD tenths, SizeUnit unit) {
    return unit == SizeUnit::Millimetres ? tenths : TenthMmToInches(tenths);
}

// The ends come from LimitsOf, as in FieldValue, so the label shows the range that is really
// checked.
std::u16string RangeText(SizeSide side, SizeUnit unit) {
    const SizeLimits limits = LimitsOf(side, unit);
    return SizeText(limits.low, unit) + u" - " + SizeText(limits.high, unit) +
           (unit == SizeUnit::Millimetres ? u" mm" : u" in");
}

// The unit radios, the range labels and both edits in the shown unit.
void ShowUnit(HWND dialog, const UserSizeState& state) {
    const auto& p = state.context->settings.priv;
    CheckRadioButton(
        dialog, ids::kPaperMmRadio, ids::kPaperInchRadio,
        state.shown == SizeUnit::Millimetres ? ids::kPaperMmRadio : ids::kPaperInchRadio);
    SetDlgItemTextW(dialog, ids::kPaperWidthRange, RangeText(SizeSide::Width, state.shown).c_str());
    SetDlgItemTextW(dialog, ids::kPaperLengthRange,
                    RangeText(SizeSide::Length, state.shown).c_str());
    // The edits are rewritten from the stored tenths, so typed text that was not stored is lost
    // here. Callers put the wanted size into the settings first.
    SetDlgItemTextW(dialog, ids::kPaperWidthEdit,
                    SizeText(Shown(Stored(SizeSide::Width, p), state.shown), state.shown).c_str());
    SetDlgItemTextW(dialog, ids::kPaperLengthEdit,
                    SizeText(Shown(Stored(SizeSide::Length, p), state.shown), state.shown).c_str());
}

// The edit of `side` read in the shown unit; nothing when it is malformed or outside
// the unit's limits.
std::optional<DWORD> FieldValue(HWND dialog, const UserSizeState& state, SizeSide side) {
    const int edit = side == SizeSide::Width ? ids::kPaperWidthEdit : ids::kPaperLengthEdit;
    const std::optional<DWORD> value = ParseSize(ItemTextOf(dialog, edit), state.shown);
    const SizeLimits limits = LimitsOf(side, state.shown);
    // Both limits are themselves valid values, as the range label suggests.
    if (!value || *value < limits.low || *value > limits.high) return std::nullopt;
    return value;
}

void RangeMessage(HWND dialog, SizeSide side) {
    const std::u16string caption = basics::LoadResourceText(ids::IDS_USER_SIZE_CAPTION);
    const std::u16string text = basics::LoadResourceText(
        side == SizeSide::Width ? ids::IDS_WIDTH_RANGE_MESSAGE : ids::IDS_LENGTH_RANGE_MESSAGE);
    MessageBoxW(dialog, text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
}

// Both fields, width first; the message of the first invalid one is shown.
bool ValidFields(HWND dialog, const UserSizeState& state, DWORD& width, DWORD& length) {
    const auto w = FieldValue(dialog, state, SizeSide::Width);
    if (!w) {
        RangeMessage(dialog, SizeSide::Width);
        return false;
    }
    const auto l = FieldValue(dialog, state, SizeSide::Length);
    if (!l) {
        RangeMessage(dialog, SizeSide::Length);
        return false;
    }
    // Written only after both fields have passed; on failure the caller's variables keep their
    // values.
    width = *w;
    length = *l;
    return true;
}

// Tenths of a millimetre of a shown value; a unit switch snaps the inch limits.
DWORD ToTenths(DWORD value, SizeUnit unit, SizeSide side, bool snap) {
    // A value shown in millimetres already counts tenths: 215.9 mm is 2159 and passes unchanged,
    // whatever `snap` says.
    return unit == SizeUnit::Millimetres ? value : InchesToTenthMm(value, side, snap);
}

// Stores both fields in the settings; false (after the message) when one is invalid.
bool StoreFields(HWND dialog, UserSizeState& state) {
    DWORD width = 0, length = 0;
    if (!ValidFields(dialog, state, width, length)) return false;
    auto& p = state.context->settings.priv;
    // customUnit needs no store here, because each place that changes state.shown keeps the two in
    // step.
    p.customWidth = static_cast<WORD>(ToTenths(width, state.shown, SizeSide::Width, false));
    p.customLength = static_cast<WORD>(ToTenths(length, state.shown, SizeSide::Length, false));
    return true;
}

// The name list from the last record to the first; the entry of the settings' name
// is selected and its change posted so that its values load.
void FillNames(HWND dialog, const UserSizeState& state) {
    HWND list = GetDlgItem(dialog, ids::kPaperNameBox);
    SendMessageW(list, CB_RESETCONTENT, 0, 0);
    // The index is tested before it is lowered, so the body sees count - 1 down to 0, and an empty
    // table adds nothing despite the unsigned type.
    for (DWORD i = state.table.count; i-- > 0;)
        SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(state.table.records[i].name));
    const WCHAR* name = state.context->settings.priv.customPaperName;
    // The list runs from the last record to the first; names compare exactly.
    const int found = name[0] ? stores::FindCustomSize(state.table, name) : -1;
    if (found >= 0) {
        // With three records, record 2 is entry 0 and record 0 is entry 3 - 1 - 0 = 2.
        const auto at = static_cast<WPARAM>(state.table.count - 1 - static_cast<DWORD>(found));
        SendMessageW(list, CB_SETCURSEL, at, 0);
        // CB_SETCURSEL sends no notification, so the change is posted by hand. It is handled after
        // the current handler has returned; during Start that means after `writable` and the
        // buttons are set, so NameChosen works on a complete state.
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(ids::kPaperNameBox, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(list));
    } else {
        // Removing the selection also empties the edit part, so the name has to be written after
        // it.
        SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        SetWindowTextW(list, name);
    }
}

// A size whose name is not among the saved ones: a width or length outside the
// limits takes the lower limit.
void BringInsideLimits(settings::PrivateDevmode& p) {
    // These are tenths of a millimetre: 73.5 to 215.9 mm wide and 116.0 to 405.0 mm long. A width
    // of 2160, just over the top, becomes 735 and not 2159.
    if (p.customWidth < 735 || p.customWidth > 2159) p.customWidth = 735;
    if (p.customLength < 1160 || p.customLength > 4050) p.customLength = 1160;
}

// A chosen name: its saved values, or the current size brought inside the limits.
void NameChosen(HWND dialog, UserSizeState& state) {
    HWND list = GetDlgItem(dialog, ids::kPaperNameBox);
    // The name is taken from the list entry, because the edit part does not show the new choice
    // yet when CBN_SELCHANGE arrives.
    const LRESULT at = SendMessageW(list, CB_GETCURSEL, 0, 0);
    if (at == CB_ERR) return;
    WCHAR name[64] = {};
    // CB_GETLBTEXT takes no buffer size. An entry of 64 or more characters would not fit with its
    // terminator, so it is ignored.
    if (SendMessageW(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(at), 0) >= 64) return;
    SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(name));
    auto& p = state.context->settings.priv;
    const int found = stores::FindCustomSize(state.table, name);
    if (found >= 0) {
        const auto& r = state.table.records[found];
        p.customUnit = static_cast<WORD>(r.unit);
        p.customWidth = static_cast<WORD>(r.width);
        p.customLength = static_cast<WORD>(r.length);
    } else {
        BringInsideLimits(p);
    }
    // A stored unit other than 0 counts as 1. This has to precede ShowUnit, which formats both
    // edits in state.shown.
    state.shown = static_cast<SizeUnit>(p.customUnit ? 1 : 0);
    ShowUnit(dialog, state);
    // On a page that may not be edited both buttons stay disabled, as Start left them.
    if (state.context->editable) EnableSaveDelete(dialog, state.writable, state.writable);
}

// Typing turns Delete off even when the text matches a saved name; choosing the entry from the
// list turns it on again. Save needs a name, an editable page and a writable printer.
void NameTyped(HWND dialog, const UserSizeState& state) {
    const bool named = !NameText(dialog).empty();
    EnableSaveDelete(dialog, named && state.context->editable && state.writable, false);
}

void UnitChosen(HWND dialog, UserSizeState& state, SizeUnit unit) {
    // Choosing the unit already shown leaves the edits alone, even when their text is half typed
    // or invalid.
    if (unit == state.shown) return;
    // Both edits are read while state.shown is still the old unit; after the change the same
    // digits would be taken for the other unit.
    const auto width = FieldValue(dialog, state, SizeSide::Width);
    const auto length = FieldValue(dialog, state, SizeSide::Length);
    auto& p = state.context->settings.priv;
    if (!width || !length) {
        const int old =
            state.shown == SizeUnit::Millimetres ? ids::kPaperMmRadio : ids::kPaperInchRadio;
        // A refused switch puts the focus and the radio mark back on the old unit, which
        // state.shown and customUnit both still hold.
        SetFocus(GetDlgItem(dialog, old));
        CheckRadioButton(dialog, ids::kPaperMmRadio, ids::kPaperInchRadio,
                         p.customUnit ? ids::kPaperInchRadio : ids::kPaperMmRadio);
        // When both fields are invalid the width is reported, in the same order as in ValidFields.
        RangeMessage(dialog, width ? SizeSide::Length : SizeSide::Width);
        return;
    }
    // Snapping is asked for here but not in StoreFields. It matters only when leaving inches,
    // since millimetre values pass through ToTenths unchanged.
    p.customWidth = static_cast<WORD>(ToTenths(*width, state.shown, SizeSide::Width, true));
    p.customLength = static_cast<WORD>(ToTenths(*length, state.shown, SizeSide::Length, true));
    p.customUnit = static_cast<WORD>(unit);
    state.shown = unit;
    ShowUnit(dialog, state);
}

// StoreFields runs first because the record is built from the settings, not from the edits. The
// name goes into the settings before FillNames, which looks it up there to select the record and
// post the change that loads it. The printer's own table stays as it is until OK.
void SaveClicked(HWND dialog, UserSizeState& state) {
    if (!StoreFields(dialog, state)) return;
    auto& p = state.context->settings.priv;
    const std::u16string name = NameText(dialog);
    SetName(p.customPaperName, name);
    stores::SaveCustomSize(state.table, name, p.customUnit, p.customWidth, p.customLength);
    FillNames(dialog, state);
    SetFocus(GetDlgItem(dialog, IDOK));
}

// The settings' name is not touched. If A is the settings' name and B is chosen and deleted,
// FillNames goes back to A and loads its values; if A itself is deleted, its name stays in the
// edit part without a selection.
void DeleteClicked(HWND dialog, UserSizeState& state) {
    stores::DeleteCustomSize(state.table, NameText(dialog));
    FillNames(dialog, state);
    if (state.table.count == 0) EnableSaveDelete(dialog, false, false);
    // Moves the focus off the Delete button, which may just have been disabled and would then hold
    // the keyboard without reacting to it.
    SetFocus(GetDlgItem(dialog, IDOK));
}

// An invalid field keeps the dialog open with nothing written to the printer.
void OkClicked(HWND dialog, UserSizeState& state) {
    if (!StoreFields(dialog, state)) return;
    auto& p = state.context->settings.priv;
    const std::u16string name = NameText(dialog);
    // The settings name a size only if it is in the table. For any other text the name becomes
    // blank, while the width and length are still kept.
    SetName(p.customPaperName, stores::FindCustomSize(state.table, name) >= 0 ? name : u"");
    stores::StoreCustomSizes(state.context->printer, state.table);
    EndDialog(dialog, IDOK);
}

// The hint of the control the user touches; a single blank for the others.
UINT HintOf(int id) {
    switch (id) {
        case IDOK:
            return ids::IDS_HINT_OK;
        case IDCANCEL:
            return ids::IDS_HINT_CANCEL;
        case ids::kPaperNameGroup:
        case ids::kPaperNameLabel:
        case ids::kPaperNameBox:
            return ids::IDS_HINT_NAME;
        case ids::kPaperUnitGroup:
            return ids::IDS_HINT_UNIT;
        case ids::kPaperMmRadio:
            return ids::IDS_HINT_MM;
        case ids::kPaperInchRadio:
            return ids::IDS_HINT_INCH;
        case ids::kPaperWidthEdit:
            return ids::IDS_HINT_WIDTH;
        case ids::kPaperLengthEdit:
            return ids::IDS_HINT_LENGTH;
        case ids::kSavePaperSizeButton:
            return ids::IDS_HINT_SAVE;
        case ids::kDeletePaperSizeButton:
            return ids::IDS_HINT_DELETE;
        default:
            return 0;
    }
}

void ShowHint(HWND dialog, UserSizeState& state, HWND control) {
    int id = GetDlgCtrlID(control);
    // The edit inside the name box reports for the box.
    if (GetParent(control) != dialog) id = GetDlgCtrlID(GetParent(control));
    const UINT hint = HintOf(id);
    // The blank counts as 1 so that it differs from the initial 0; otherwise a first touch on a
    // control without a hint would look already shown.
    const UINT key = hint ? hint : 1;
    // Repeated touches on controls with the same hint neither load the text again nor redraw the
    // line.
    if (key == state.hint) return;
    state.hint = key;
    const std::u16string text = hint ? basics::LoadResourceText(hint) : u" ";
    SetDlgItemTextW(dialog, ids::kHintPanel, text.c_str());
}

bool Start(HWND dialog, LPARAM param) {
    auto* context = reinterpret_cast<UiContext*>(param);
    auto* state = new (std::nothrow) UserSizeState;
    if (!context || !state) return false;
    // From here on WM_DESTROY finds the state and frees it.
    SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(state));
    state->context = context;
    PlaceDialog(dialog);
    // If the table cannot be loaded, FillNames is skipped and the settings' name is written into
    // the box further down instead.
    const bool saved = stores::LoadCustomSizes(context->printer, state->table);
    if (saved) FillNames(dialog, *state);
    SendDlgItemMessageW(dialog, ids::kPaperNameBox, CB_LIMITTEXT, stores::kCustomNameChars, 0);
    if (!saved) SetDlgItemTextW(dialog, ids::kPaperNameBox, context->settings.priv.customPaperName);
    // A name of the settings that was never saved loads as a name not found.
    const WCHAR* name = context->settings.priv.customPaperName;
    // Has to happen before ShowUnit, which shows the size from the settings. A size without a name
    // is left as stored.
    if (name[0] && stores::FindCustomSize(state->table, name) < 0)
        BringInsideLimits(context->settings.priv);
    state->shown = context->settings.priv.customUnit ? SizeUnit::Inches : SizeUnit::Millimetres;
    ShowUnit(dialog, *state);
    // The write is made for its result: whether it succeeds decides if Save and Delete can be
    // enabled.
    state->writable = config::WritePrinterDword(context->printer, u"SAVE", 1);
    const bool both =
        state->table.count > 0 && !NameText(dialog).empty() && context->editable && state->writable;
    // This is the state before the change posted by FillNames is handled; NameChosen may set the
    // buttons again after it.
    EnableSaveDelete(dialog, both, both);
    SetDlgItemTextW(dialog, ids::kHintPanel, u"");
    controls::SubclassDialogControls(dialog);
    return true;
}

INT_PTR CALLBACK UserSizeProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // EndDialog during WM_INITDIALOG closes the dialog before it is shown, and the caller sees
        // it as Cancel.
        if (!Start(dialog, lParam)) EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    UserSizeState* state = StateOf(dialog);
    if (message == WM_DESTROY) {
        delete state;
        // Later messages such as WM_NCDESTROY still reach this procedure and must not find the
        // deleted state.
        SetWindowLongPtrW(dialog, DWLP_USER, 0);
        return FALSE;
    }
    if (message != WM_COMMAND || !state) return FALSE;
    // Matched on the whole wParam, before its halves are read as control and notification code;
    // here lParam is the touched control.
    if (wParam == controls::kControlTouchCommand) {
        ShowHint(dialog, *state, reinterpret_cast<HWND>(lParam));
        return TRUE;
    }
    const WORD id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    switch (id) {
        case ids::kPaperNameBox:
            if (code == CBN_SELCHANGE) NameChosen(dialog, *state);
            if (code == CBN_EDITCHANGE) NameTyped(dialog, *state);
            return TRUE;
        case ids::kPaperMmRadio:
        case ids::kPaperInchRadio:
            if (code == BN_CLICKED)
                UnitChosen(dialog, *state,
                           id == ids::kPaperMmRadio ? SizeUnit::Millimetres : SizeUnit::Inches);
            return TRUE;
        case ids::kSavePaperSizeButton:
            if (code == BN_CLICKED) SaveClicked(dialog, *state);
            return TRUE;
        case ids::kDeletePaperSizeButton:
            if (code == BN_CLICKED) DeleteClicked(dialog, *state);
            return TRUE;
        case IDOK:
            OkClicked(dialog, *state);
            return TRUE;
        case IDCANCEL:
            // Esc and the close box arrive here as well. The settings may already hold changed
            // values, which are not undone at this point.
            EndDialog(dialog, IDCANCEL);
            return TRUE;
    }
    return FALSE;
}

}  // namespace

bool ShowUserSizeDialog(HWND owner, UiContext& context) {
    return ShowModuleDialog(owner, context, ids::IDD_USER_DEFINED_SIZE, UserSizeProc,
                            reinterpret_cast<LPARAM>(&context)) == IDOK;
}

// The copies are needed because choosing a name, switching the unit and Save all write to the
// settings at once. The table needs no copy, since it reaches the printer on OK only. A dialog
// that could not be shown counts as not OK and restores the fields too.
bool OpenUserSizeDialog(HWND owner, UiContext& context) {
    auto& p = context.settings.priv;
    const WORD unit = p.customUnit, width = p.customWidth, length = p.customLength;
    WCHAR name[17];
    std::memcpy(name, p.customPaperName, sizeof name);
    if (ShowUserSizeDialog(owner, context)) return true;
    p.customUnit = unit;
    p.customWidth = width;
    p.customLength = length;
    std::memcpy(p.customPaperName, name, sizeof name);
    return false;
}

}  // namespace sheets
