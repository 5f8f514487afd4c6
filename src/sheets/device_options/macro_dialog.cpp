// The macro settings dialog: save the job as a macro under an ID, or insert a macro
// the printer stores on every page or on one page. The IDs and names offered come
// from the detection result file, refreshed from the printer first when the tool can
// reach it.
#include "sheets/device_options/macro_dialog.h"
#include "sheets/common/page_help.h"

#include <algorithm>
#include <optional>
#include <string>

#include "basics/resource_texts.h"
#include "config/config_files.h"
#include "events/macro_lists.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/shell.h"
#include "platform/strings.h"
#include "resource_ids.h"
#include "sheets/common/combo_items.h"
#include "sheets/common/detection_query.h"
#include "sheets/common/dialog_placement.h"
#include "sheets/common/module_dialog.h"
#include "sheets/common/page_frame.h"
#include "sheets/drawing/draw_item.h"

using namespace core;

namespace sheets {
namespace {

// macroListFlags bits.
constexpr WORD kPrinterReportedIds = 0x01;
// Set by FillMacroLists as soon as one reconciled name is listed. Together with
// kPrinterReportedIds it tells Confirm whether the lists say anything about an ID that is not in
// them.
constexpr WORD kNameMatched = 0x10;

constexpr ULONG_PTR kHelpTopic = 9553;
// The item data of the "undefined" entry. Confirm accepts IDs from 0 up, so -1 cannot be mistaken
// for an accepted macro ID.
constexpr LPARAM kUndefinedName = -1;
// The largest ID has five digits, which agrees with the text limit FillMacroLists puts on the ID
// box.
constexpr long kMaxMacroId = 32767;

// What the dialog keeps besides the context.
struct DialogState {
    // Borrowed from the caller of ShowMacroDialog. The DialogState itself belongs to the dialog:
    // it is created in WM_INITDIALOG and deleted in WM_DESTROY.
    UiContext* context;
};

// Gives null before WM_INITDIALOG has stored the pointer and after WM_DESTROY has cleared it.
// Messages do arrive at both times, so the dialog procedure tests the result before using it.
DialogState* State(HWND dialog) {
    return reinterpret_cast<DialogState*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

// A decimal number with an optional sign; none for other text.
std::optional<long> Number(const std::u16string& text, bool signedAllowed) {
    std::size_t at = 0;
    bool negative = false;
    if (signedAllowed && at < text.size() && (text[at] == u'-' || text[at] == u'+'))
        negative = text[at++] == u'-';
    // Refuses empty text and also a sign with nothing behind it, because the sign has already been
    // stepped over.
    if (at == text.size()) return std::nullopt;
    long value = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < u'0' || text[at] > u'9') return std::nullopt;
        // Capping at 1000000 keeps a long row of digits from overflowing. The capped value still
        // lies above the limits of 32767 and 255 that Confirm tests, so "99999999" is refused as
        // out of range.
        value = std::min(value * 10 + (text[at] - u'0'), 1000000L);
    }
    return negative ? -value : value;
}

void Check(HWND dialog, int id, bool on) {
    CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED);
}

void Enable(HWND dialog, int id, bool on) {
    if (HWND control = GetDlgItem(dialog, id)) EnableWindow(control, on);
}

// Start disables these as a block while the printer is asked, and FollowFlags enables them again.
// Cancel is not among them, so the dialog can be left during a query.
constexpr int kEntryControls[] = {ids::kMacroIdBoxLabel,
                                  ids::kMacroIdBox,
                                  ids::kMacroNameBoxLabel,
                                  ids::kMacroNameBox,
                                  ids::kSaveMacroCheck,
                                  ids::kMacroMemoryRadio,
                                  ids::kMacroStorageRadio,
                                  ids::kInsertMacroCheck,
                                  ids::kMacroAllPagesRadio,
                                  ids::kMacroOnePageRadio,
                                  ids::kMacroPageEdit,
                                  ids::kMacroTopRadio,
                                  ids::kMacroEndRadio,
                                  IDOK,
                                  IDHELP};

// The check boxes and radio buttons from macroFlags, and what they allow enabled.
void FollowFlags(HWND dialog, const UiContext& c) {
    const BYTE f = c.settings.priv.macroFlags;
    const bool saving = f & settings::kMacroSave;
    const bool inserting = f & settings::kMacroInsert;
    Check(dialog, ids::kSaveMacroCheck, saving);
    Check(dialog, ids::kInsertMacroCheck, inserting);
    Check(dialog, ids::kMacroStorageRadio, f & settings::kMacroToStorage);
    Check(dialog, ids::kMacroMemoryRadio, !(f & settings::kMacroToStorage));
    Check(dialog, ids::kMacroOnePageRadio, f & settings::kMacroOnePage);
    Check(dialog, ids::kMacroAllPagesRadio, !(f & settings::kMacroOnePage));
    Check(dialog, ids::kMacroTopRadio, f & settings::kMacroAtTop);
    Check(dialog, ids::kMacroEndRadio, !(f & settings::kMacroAtTop));
    // The marks above follow the flags even during a query, but the enabled state is left alone,
    // so that the controls Start disabled are not opened early.
    if (QueryRunning(c)) return;
    // Everything is enabled first and then narrowed, so the order matters: the memory and storage
    // buttons need saving, the page and position buttons need inserting, and the page box needs
    // both inserting and one page.
    for (int id : kEntryControls)
        Enable(dialog, id, true);
    Enable(dialog, ids::kMacroMemoryRadio, saving);
    Enable(dialog, ids::kMacroStorageRadio, saving);
    for (int id : {ids::kMacroAllPagesRadio, ids::kMacroOnePageRadio, ids::kMacroTopRadio,
                   ids::kMacroEndRadio})
        Enable(dialog, id, inserting);
    Enable(dialog, ids::kMacroPageEdit, inserting && (f & settings::kMacroOnePage));
}

void SetFlag(UiContext& c, BYTE bit, bool on) {
    BYTE& f = c.settings.priv.macroFlags;
    f = on ? static_cast<BYTE>(f | bit) : static_cast<BYTE>(f & ~bit);
}

// Selects the name of macro `id` in the name list, "undefined" (the last entry) when
// it has none.
void SelectNameOf(HWND dialog, LPARAM id) {
    HWND names = GetDlgItem(dialog, ids::kMacroNameBox);
    int at = FindComboData(names, id);
    // Counts on the "undefined" entry being the last one, which is why FillMacroLists adds it
    // after the names.
    if (at < 0) at = static_cast<int>(SendMessageW(names, CB_GETCOUNT, 0, 0)) - 1;
    SendMessageW(names, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
}

// The lists from the result file, after the printer's answer (if any) was taken.
void FillMacroLists(HWND dialog, UiContext& c) {
    const WCHAR* file = config::kDetectionResultFileName;
    // Without an answer the IDs in the file are still listed, but kPrinterReportedIds stays clear
    // and Confirm treats an ID missing from the list less strictly.
    const bool answered = GetPrivateProfileIntW(u"Model", u"MacResult", 0, file) != 0;
    c.macroListFlags = 0;
    HWND idBox = GetDlgItem(dialog, ids::kMacroIdBox);
    SendMessageW(idBox, CB_RESETCONTENT, 0, 0);
    const std::vector<DWORD> known = events::ReadMacroIdList(file, events::kDialogListLength);
    int current = -1;
    for (DWORD id : known) {
        WCHAR text[16];
        wsprintfW(text, u"%u", id);
        const int at = AddComboEntry(idBox, text, static_cast<LPARAM>(id));
        // Set inside the loop on purpose for the callers' tests: an answer that lists no IDs
        // leaves the bit clear, just as no answer does.
        if (answered) c.macroListFlags |= kPrinterReportedIds;
        // The `current < 0` test keeps the first match if an ID occurs twice. When the stored ID
        // is not listed, the first entry is selected below; macroId itself changes only in
        // Confirm.
        if (id == c.settings.priv.macroId && current < 0) current = at;
    }
    // With no known IDs the box still offers 0, so that there is an entry to select. Confirm then
    // finds ID 0 in the list.
    if (known.empty()) AddComboEntry(idBox, u"0", 0);
    SendMessageW(idBox, CB_SETCURSEL, static_cast<WPARAM>(std::max(current, 0)), 0);
    SendMessageW(idBox, CB_LIMITTEXT, 5, 0);

    HWND names = GetDlgItem(dialog, ids::kMacroNameBox);
    SendMessageW(names, CB_RESETCONTENT, 0, 0);
    const bool keep = c.settings.priv.specialFlags & settings::kKeepMacroItem;
    for (const events::MacroName& name : events::ReconcileMacroNames(file, known, keep)) {
        AddComboEntry(names, name.name, static_cast<LPARAM>(name.id));
        c.macroListFlags |= kNameMatched;
    }
    AddComboEntry(names, basics::LoadResourceText(ids::IDS_NAME_UNDEFINED), kUndefinedName);
    SendMessageW(names, CB_SETCURSEL, SendMessageW(names, CB_GETCOUNT, 0, 0) - 1, 0);
    SendMessageW(names, CB_LIMITTEXT, 16, 0);
    // Must come after both boxes are filled: it takes the ID selected in the first and looks for
    // its name in the second, replacing the provisional selection of the last entry.
    SelectNameOf(dialog, SelectedComboData(idBox, 0));
}

// The query ended (or never started): the controls back and the lists filled.
void QueryDone(HWND dialog, UiContext& c) {
    // FollowFlags gives the controls back only if QueryRunning is false by now; otherwise it would
    // return early and leave them disabled.
    FollowFlags(dialog, c);
    FillMacroLists(dialog, c);
}

void Start(HWND dialog, UiContext& c) {
    const auto& p = c.settings.priv;
    SendDlgItemMessageW(dialog, ids::kMacroPageEdit, EM_LIMITTEXT, 3, 0);
    SetDlgItemInt(dialog, ids::kMacroPageEdit, p.macroPage, FALSE);
    // The number just set is not the user's typing. Command takes a change in a modified box as a
    // choice of one page, and selects the whole number on focus only while the box is unmodified.
    SendDlgItemMessageW(dialog, ids::kMacroPageEdit, EM_SETMODIFY, FALSE, 0);
    PlaceDialog(dialog);
    // Cleared before FollowFlags, because a state left in the context by an earlier query could
    // make it return before it sets which controls are enabled.
    c.queryState = static_cast<WORD>(Query::None);
    FollowFlags(dialog, c);
    // A match at position 0 means the port name begins with "LPT" in either case, as "LPT1:" does.
    const bool lptPort = FindNoCase(c.portName, u"LPT") == 0;
    if (lptPort && c.detectorInstalled) {
        // On this path the lists are not filled yet. QueryDone does that when the query ends or
        // its tool fails to start, and enables the controls again.
        for (int id : kEntryControls)
            Enable(dialog, id, false);
        BeginQuery(dialog, c, Query::Macros);
    } else {
        FillMacroLists(dialog, c);
    }
}

void ErrorBox(HWND dialog, UINT text) {
    MessageBoxW(dialog, basics::LoadResourceText(text).c_str(), nullptr, MB_OK | MB_ICONERROR);
}

bool Confirmed(HWND dialog, UINT text) {
    const std::u16string caption = basics::LoadResourceText(ids::IDS_WARNING);
    // Any result but OK counts as a refusal, and Confirm then returns with the dialog still open.
    return MessageBoxW(dialog, basics::LoadResourceText(text).c_str(), caption.c_str(),
                       MB_OKCANCEL | MB_ICONEXCLAMATION) == IDOK;
}

void CloseHelp(HWND dialog, DialogState& state) {
    QuitPageHelp(dialog, *state.context);
}

// OK: the ID (and page) checked against the lists before anything is kept.
void Confirm(HWND dialog, DialogState& state) {
    UiContext& c = *state.context;
    auto& p = c.settings.priv;
    const BYTE f = p.macroFlags;
    // With neither saving nor inserting chosen, the ID is not read or checked and the dialog
    // simply closes with OK. The flags are in the settings already, since Command changes them at
    // each click.
    if (f & (settings::kMacroSave | settings::kMacroInsert)) {
        HWND idBox = GetDlgItem(dialog, ids::kMacroIdBox);
        const auto id = Number(WindowTextOf(idBox), true);
        // Empty text, letters, "-5" and "40000" all end in the same range message, with the dialog
        // still open for a correction.
        if (!id || *id < 0 || *id > kMaxMacroId) {
            ErrorBox(dialog, ids::IDS_RANGE_MESSAGE);
            return;
        }
        // The comparison is by number and not by text, so a typed "007" finds the entry for 7.
        const bool listed = FindComboData(idBox, *id) >= 0;
        if (f & settings::kMacroSave) {
            if (listed) {
                if (!Confirmed(dialog, ids::IDS_MACRO_ID_EXISTS)) return;
            } else if (!(c.macroListFlags & (kPrinterReportedIds | kNameMatched))) {
                if (!Confirmed(dialog, ids::IDS_MACRO_ID_REPLACED)) return;
            }
        }
        if (f & settings::kMacroInsert) {
            if (!listed) {
                // A list reported by the printer is proof enough to refuse an ID missing from it.
                // Without one the message below only informs, and the insertion goes on with the
                // typed ID.
                if (c.macroListFlags & kPrinterReportedIds) {
                    ErrorBox(dialog, ids::IDS_MACRO_ID_MISSING);
                    return;
                }
                ErrorBox(dialog, ids::IDS_NO_MACRO_IDS);
            }
            if (f & settings::kMacroOnePage) {
                // Only pages 1-255 are taken: a larger number would be stored cut to
                // its low 8 bits.
                const auto page =
                    Number(WindowTextOf(GetDlgItem(dialog, ids::kMacroPageEdit)), false);
                if (!page || *page < 1 || *page > 255) {
                    ErrorBox(dialog, ids::IDS_PAGE_NUMBER_RANGE);
                    return;
                }
                p.macroPage = static_cast<BYTE>(*page);
            }
        }
        // Reached only after the checks have passed; nothing from here on returns early, so a
        // refused ID never gets into the settings.
        p.macroId = static_cast<DWORD>(*id);
        HWND names = GetDlgItem(dialog, ids::kMacroNameBox);
        const auto at = SendMessageW(names, CB_GETCURSEL, 0, 0);
        // A name typed by hand has no selected entry, so this test fails and macroName keeps what
        // Command stored from the box. The "undefined" entry leaves it alone as well.
        if (at >= 0 &&
            SendMessageW(names, CB_GETITEMDATA, static_cast<WPARAM>(at), 0) != kUndefinedName) {
            WCHAR name[64] = {};
            SendMessageW(names, CB_GETLBTEXT, static_cast<WPARAM>(at),
                         reinterpret_cast<LPARAM>(name));
            // The whole array is cleared first, so that no tail of a longer earlier name stays
            // behind the new terminator. The copy takes at most 20 characters and the terminator.
            std::fill(std::begin(p.macroName), std::end(p.macroName), u'\0');
            lstrcpynW(p.macroName, name, 21);
        }
    }
    CloseHelp(dialog, state);
    EndDialog(dialog, IDOK);
}

void Command(HWND dialog, DialogState& state, WORD id, WORD code) {
    UiContext& c = *state.context;
    auto& p = c.settings.priv;
    switch (id) {
        case ids::kStartMacroQuery:
            // When the tool cannot be started, the lists are filled at once from the result file
            // as it stands. Otherwise the WM_TIMER handler calls QueryDone once QueryTick reports
            // the end.
            if (!StartQueryTool(dialog, c)) QueryDone(dialog, c);
            return;
        case ids::kSaveMacroCheck:
        case ids::kInsertMacroCheck:
            if (code != BN_CLICKED) return;
            {
                const bool on = IsDlgButtonChecked(dialog, id) == BST_CHECKED;
                const bool save = id == ids::kSaveMacroCheck;
                SetFlag(c, save ? settings::kMacroSave : settings::kMacroInsert, on);
                // Saving and inserting exclude each other.
                if (on) SetFlag(c, save ? settings::kMacroInsert : settings::kMacroSave, false);
            }
            FollowFlags(dialog, c);
            return;
        case ids::kMacroMemoryRadio:
        case ids::kMacroStorageRadio:
            // One bit holds each pair of radio buttons: a click on storage sets it and a click on
            // memory clears it. The two pairs below work the same way with their own bits.
            if (code == BN_CLICKED)
                SetFlag(c, settings::kMacroToStorage, id == ids::kMacroStorageRadio);
            FollowFlags(dialog, c);
            return;
        case ids::kMacroAllPagesRadio:
        case ids::kMacroOnePageRadio:
            if (code == BN_CLICKED)
                SetFlag(c, settings::kMacroOnePage, id == ids::kMacroOnePageRadio);
            FollowFlags(dialog, c);
            return;
        case ids::kMacroTopRadio:
        case ids::kMacroEndRadio:
            if (code == BN_CLICKED) SetFlag(c, settings::kMacroAtTop, id == ids::kMacroTopRadio);
            FollowFlags(dialog, c);
            return;
        case ids::kMacroPageEdit: {
            HWND edit = GetDlgItem(dialog, id);
            const bool modified = SendMessageW(edit, EM_GETMODIFY, 0, 0) != 0;
            if (code == EN_SETFOCUS && !modified) SendMessageW(edit, EM_SETSEL, 0, -1);
            // The modified test keeps the number Start puts into the box from switching the job to
            // one page; only the user's typing does that.
            if (code == EN_CHANGE && modified && !(p.macroFlags & settings::kMacroOnePage)) {
                SetFlag(c, settings::kMacroOnePage, true);
                FollowFlags(dialog, c);
            }
            return;
        }
        case ids::kMacroIdBox: {
            HWND idBox = GetDlgItem(dialog, id);
            // At CBN_SELCHANGE the box's text is still the old one, so the ID is taken from the
            // selected item's data. At CBN_EDITCHANGE the text is already new and can be read.
            if (code == CBN_SELCHANGE) SelectNameOf(dialog, SelectedComboData(idBox, -1));
            if (code == CBN_EDITCHANGE)
                if (const auto typed = Number(WindowTextOf(idBox), true); typed && *typed >= 0)
                    SelectNameOf(dialog, *typed);
            return;
        }
        case ids::kMacroNameBox: {
            HWND names = GetDlgItem(dialog, id);
            if (code == CBN_SELCHANGE) {
                const LPARAM chosen = SelectedComboData(names, kUndefinedName);
                // "Undefined" cannot be forced on an ID that has a name: the name of the ID in the
                // box is selected again. It stays selected only when that ID has no name or is no
                // number.
                if (chosen == kUndefinedName) {
                    const auto typed =
                        Number(WindowTextOf(GetDlgItem(dialog, ids::kMacroIdBox)), true);
                    SelectNameOf(dialog, typed ? *typed : kUndefinedName);
                } else {
                    std::fill(std::begin(p.macroName), std::end(p.macroName), u'\0');
                    HWND idBox = GetDlgItem(dialog, ids::kMacroIdBox);
                    const int at = FindComboData(idBox, chosen);
                    // If the name's ID is not in the ID box, the box keeps its present ID. The
                    // name itself is copied to the settings by Confirm.
                    if (at >= 0) SendMessageW(idBox, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
                }
            } else if (code == CBN_EDITCHANGE) {
                // Kept at each keystroke, because a typed name has no list entry that Confirm
                // could read later.
                std::fill(std::begin(p.macroName), std::end(p.macroName), u'\0');
                lstrcpynW(p.macroName, WindowTextOf(names).c_str(), 22);
                p.macroNameFlag = 0;
            }
            return;
        }
        case IDOK:
            if (code == BN_CLICKED) Confirm(dialog, state);
            return;
        // Esc and the close box arrive here too. Flags and a typed name changed so far are not
        // undone in this dialog.
        case IDCANCEL:
            CloseHelp(dialog, state);
            EndDialog(dialog, IDCANCEL);
            return;
        case IDHELP:
            if (code == BN_CLICKED) OpenPageHelp(dialog, c, kHelpTopic);
            return;
    }
}

INT_PTR CALLBACK MacroDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* state = new DialogState{reinterpret_cast<UiContext*>(lParam)};
        SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(state));
        if (state->context) Start(dialog, *state->context);
        return TRUE;
    }
    DialogState* state = State(dialog);
    if (!state || !state->context) return FALSE;
    switch (message) {
        case WM_COMMAND:
            Command(dialog, *state, LOWORD(wParam), HIWORD(wParam));
            return TRUE;
        case WM_TIMER:
            if (wParam == kQueryTimer && QueryTick(dialog, *state->context)) {
                QueryDone(dialog, *state->context);
                // The controls were disabled while the printer was asked: the ID is
                // the first thing to choose.
                SetFocus(GetDlgItem(dialog, ids::kMacroIdBox));
            }
            return TRUE;
        case WM_SETCURSOR:
            if (!ShowQueryCursor(*state->context)) return FALSE;
            // A dialog procedure's return value only says that the message was handled; the result
            // of WM_SETCURSOR goes through DWLP_MSGRESULT. TRUE there stops further processing
            // from setting another cursor.
            SetWindowLongPtrW(dialog, DWLP_MSGRESULT, TRUE);
            return TRUE;
        case WM_DRAWITEM:
            if (lParam)
                return DrawOwnerItem(dialog, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam),
                                     *state->context);
            return FALSE;
        case WM_DESTROY:
            // The dialog can be cancelled while a query runs, so the query is given up while the
            // context is still at hand. The pointer is then cleared before the delete, because
            // WM_NCDESTROY still follows and must find null.
            AbandonQuery(dialog, *state->context);
            SetWindowLongPtrW(dialog, DWLP_USER, 0);
            delete state;
            return FALSE;
    }
    return FALSE;
}

}  // namespace

INT_PTR ShowMacroDialog(HWND owner, UiContext& context) {
    const INT_PTR result = ShowModuleDialog(owner, context, ids::IDD_MACRO_SETTINGS,
                                            MacroDialogProc, reinterpret_cast<LPARAM>(&context));
    // Whatever else ShowModuleDialog returns is reported as Cancel, so the caller puts its copy of
    // the macro fields back.
    return result == IDOK ? IDOK : IDCANCEL;
}

}  // namespace sheets
