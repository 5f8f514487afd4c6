// The watermark editor, dialog 107: opening it, its buttons (OK, Cancel, Help,
// Browse), choosing a title, and text or bitmap style. Every change takes effect in
// the settings at once; Cancel puts the copies taken at opening back.
#include <algorithm>
#include <cstring>
#include <string>

#include "basics/heap_text.h"
#include "basics/resource_texts.h"
#include "controls/spin_control.h"
#include "description/display_names.h"
#include "platform/comdlg.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/modules.h"
#include "platform/shell.h"
#include "platform/text.h"
#include "resource_ids.h"
#include "settings/settings_text.h"
#include "sheets/common/dialog_placement.h"
#include "sheets/common/module_dialog.h"
#include "sheets/common/page_frame.h"
#include "sheets/common/page_help.h"
#include "sheets/watermark/watermark_editor_parts.h"
#include "sheets/watermark/watermark_preview.h"
#include "sheets/watermark/watermark_shared.h"

using namespace core;
using namespace settings;

namespace sheets {
namespace {

constexpr DWORD kHelpTopic = 9232;
constexpr int kScalingMinimum = 25;
constexpr int kScalingMaximum = 999;

// The most characters a user may type into one edit box; Open applies the whole table.
struct TextLimit {
    int id;
    int characters;
};
// EM_LIMITTEXT restrains typing and pasting, not text set by the program, so FillEditor can still
// show a longer value. Four characters leave room for the sign in an offset such as -100.
constexpr TextLimit kTextLimits[] = {
    {ids::kSizeEdit, 3},           {ids::kDarknessEdit, 3},         {ids::kBitmapScalingEdit, 3},
    {ids::kOffsetXEdit, 4},        {ids::kOffsetYEdit, 4},          {ids::kAngleEdit, 5},
    {ids::kWatermarkTextEdit, 31}, {ids::kBitmapFileEdit, MAX_PATH}};

// Names the window property that ties the dialog to its WatermarkEditor: Open sets it, EditorOf
// reads it and WM_DESTROY removes it.
constexpr char16_t kEditorProperty[] = u"ppdui.watermarkEditor";

stores::WatermarkTarget Target(WatermarkEditor& editor) {
    return WatermarkTargetOf(*editor.context);
}

// The sub-page's title list, or the dialog's own when no page is there.
HWND PageTitles(HWND dialog, const WatermarkEditor& editor) {
    HWND page = editor.context->watermark.watermarkPage;
    HWND list = page ? GetDlgItem(page, ids::kWatermarkTitleList) : nullptr;
    return list ? list : GetDlgItem(dialog, ids::kWatermarkTitleBox);
}

// A control's rectangle in the dialog's client coordinates, which MoveWindow expects for a child
// window. GetWindowRect gives screen coordinates, and both corners are converted in one call.
RECT RectIn(HWND dialog, int id) {
    RECT r{};
    GetWindowRect(GetDlgItem(dialog, id), &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The frame becomes square and sits in the middle of the preview group below the
// paper's name.
void PlaceFrame(HWND dialog) {
    HWND frame = GetDlgItem(dialog, ids::kWatermarkPreviewFrame);
    if (!frame) return;
    const RECT group = RectIn(dialog, ids::kEditorPreviewFrame);
    const RECT label = RectIn(dialog, ids::kWatermarkPaperText);
    const RECT f = RectIn(dialog, ids::kWatermarkPreviewFrame);
    // The shorter side is used so that the square stays within the frame's former size. A frame of
    // 80 by 60 gives 60; with a group from 10 to 210 across, left is 110 - 30 = 80. With the label
    // ending at 40 and the group at 200, top is 120 - 30 = 90.
    const LONG side = std::min(f.right - f.left, f.bottom - f.top);
    const LONG left = (group.left + group.right) / 2 - side / 2;
    const LONG top = (label.bottom + group.bottom) / 2 - side / 2;
    MoveWindow(frame, left, top, side, side, TRUE);
}

// Takes the copies that RestoreCopies and Unsaved work from. The bitmap and both paths are copied
// by content, because the blocks behind the state's pointers can be replaced while the dialog is
// open.
void KeepCopies(WatermarkEditor& editor) {
    const UiContext& c = *editor.context;
    const stores::WatermarkUiState& s = c.watermark;
    editor.savedSettings = c.settings.priv.ticket.watermark;
    // This copies the pointers as they are, and they may be stale by the time of Cancel.
    // RestoreCopies only tests them for null, to tell an absent path from an empty one.
    editor.savedState = s;
    editor.savedBitmap.assign(s.bitmap, s.bitmap ? s.bitmap + s.bitmapSize : s.bitmap);
    editor.savedPath = s.bitmapPath ? s.bitmapPath : u"";
    editor.savedTemp = s.tempPath ? s.tempPath : u"";
}

void RestoreCopies(WatermarkEditor& editor) {
    UiContext& c = *editor.context;
    const stores::WatermarkTarget target = Target(editor);
    // Must run while the state still holds the current pointers; the assignment below overwrites
    // them.
    stores::ReleaseWatermarkBlocks(target);
    stores::WatermarkUiState& s = c.watermark;
    s = editor.savedState;
    // The saved pointers refer to blocks that may be gone, so they are cleared before anything can
    // use them. New blocks are then built from the copied contents.
    s.bitmap = nullptr;
    s.bitmapSize = 0;
    s.bitmapPath = nullptr;
    s.tempPath = nullptr;
    if (!editor.savedBitmap.empty()) {
        auto* block = static_cast<BYTE*>(HeapAlloc(c.heap, 0, editor.savedBitmap.size()));
        // If the allocation fails, the bitmap stays null and its size 0, so the two still agree.
        if (block) {
            std::memcpy(block, editor.savedBitmap.data(), editor.savedBitmap.size());
            s.bitmap = block;
            s.bitmapSize = static_cast<DWORD>(editor.savedBitmap.size());
        }
    }
    if (editor.savedState.bitmapPath) stores::SetWatermarkBitmapPath(target, editor.savedPath);
    if (editor.savedState.tempPath)
        s.tempPath = basics::CopyWideToHeap(editor.savedTemp.c_str(), c.heap);
    s.dragging = 0;
    c.settings.priv.ticket.watermark = editor.savedSettings;
}

// Whether the record differs from the copy in what Cancel asks about.
bool Unsaved(const WatermarkEditor& editor) {
    const WatermarkSettings& now = editor.context->settings.priv.ticket.watermark;
    const WatermarkSettings& was = editor.savedSettings;
    // Titles, bitmap, file path, style and auto-centring are not compared, so a change to those
    // alone is undone by Cancel without a question. Text and face name differing only in letter
    // case count as equal.
    return !ppdui::EqualsNoCase(stores::WatermarkText(now), stores::WatermarkText(was)) ||
           now.offsetX != was.offsetX || now.offsetY != was.offsetY || now.scale != was.scale ||
           now.darkness != was.darkness || now.font.lfHeight != was.font.lfHeight ||
           now.font.lfEscapement != was.font.lfEscapement ||
           now.font.lfItalic != was.font.lfItalic || now.font.lfWeight != was.font.lfWeight ||
           !ppdui::EqualsNoCase(WideField(now.font.lfFaceName), WideField(was.font.lfFaceName));
}

void CloseHelp(HWND dialog, WatermarkEditor& editor) {
    QuitPageHelp(dialog, *editor.context);
}

void Open(HWND dialog, WatermarkEditor& editor) {
    // Comes first, because filling the controls sends notifications to EditorProc, which finds the
    // editor through this property.
    SetPropW(dialog, kEditorProperty, &editor);
    UiContext& c = *editor.context;
    // The range travels in one LPARAM, with the minimum in the low word and the maximum in the
    // high word.
    SendDlgItemMessageW(dialog, ids::kBitmapScalingSpin, controls::kSpinSetRange, 0,
                        MAKELONG(kScalingMinimum, kScalingMaximum));
    FillEditorLists(dialog, editor);
    FillEditor(dialog, editor);
    c.watermark.dragging = 0;
    // Follows FillEditorLists, which empties the title box and with it any selection. A new
    // watermark has no entry yet, so nothing is selected for it.
    if (c.watermark.currentIndex != stores::kNewWatermark) {
        SendDlgItemMessageW(dialog, ids::kWatermarkTitleBox, CB_SETCURSEL, c.watermark.currentIndex,
                            0);
    }
    // Follows FillEditor, which can itself change the record: it replaces a font face that is not
    // in the list and zeroes the offsets under auto-centring. Copies taken earlier would make
    // Cancel ask about changes the user never made.
    KeepCopies(editor);
    const UINT paper = description::PaperCodeText(static_cast<UINT>(c.settings.dm.dmPaperSize));
    SetDlgItemTextW(dialog, ids::kWatermarkPaperText, basics::LoadResourceText(paper).c_str());
    for (const TextLimit& limit : kTextLimits) {
        SendDlgItemMessageW(dialog, limit.id, EM_LIMITTEXT, static_cast<WPARAM>(limit.characters),
                            0);
    }
    PlaceFrame(dialog);
    RedrawWatermarkPreview(dialog, *editor.context);
    PlaceDialog(dialog);
}

// The title's place in the sub-page's lists: found without regard to case (taking the
// stored letter case), or appended to the title lists and before "None" in the
// custom-page list.
int PlaceTitle(HWND dialog, WatermarkEditor& editor, std::u16string& title) {
    HWND titles = PageTitles(dialog, editor);
    HWND box = GetDlgItem(dialog, ids::kWatermarkTitleBox);
    // The position comes from the sub-page's list when there is one, not from the dialog's box.
    // The title is passed by reference, so Accept saves it in the letter case already stored.
    int position = FindTitle(titles, title);
    if (position >= 0) {
        title = ComboEntryText(titles, position);
        return position;
    }
    position = static_cast<int>(
        SendMessageW(titles, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title.c_str())));
    // Without a sub-page both handles are the same box, and a second add would list the title
    // twice.
    if (titles != box) SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title.c_str()));
    if (HWND page = editor.context->watermark.watermarkPage) {
        // The title's position doubles as the insertion point. With three titles and "None" at
        // index 3, a new title takes index 3 and "None" moves to 4.
        SendDlgItemMessageW(page, ids::kCustomTitleList, CB_INSERTSTRING,
                            static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(title.c_str()));
    }
    return position;
}

// Checks the input, stores the watermark and ends the dialog with the title's position. Each early
// return leaves the dialog open, so the user can correct the entry or cancel.
void Accept(HWND dialog, WatermarkEditor& editor) {
    UiContext& c = *editor.context;
    std::u16string title = ItemTextOf(dialog, ids::kWatermarkTitleBox);
    if (title.empty()) {
        const std::u16string text = basics::LoadResourceText(ids::IDS_WATERMARK_TITLE_MISSING);
        MessageBoxW(dialog, text.c_str(), nullptr, MB_OK | MB_ICONERROR);
        return;
    }
    const bool bitmap = c.watermark.bitmapStyle != 0;
    const std::u16string file = ItemTextOf(dialog, ids::kBitmapFileEdit);
    if (bitmap) {
        // The file is loaded before the title is placed, so a file that fails to load adds no
        // title to the lists.
        if (!LoadWatermarkBitmap(dialog, file, c)) {
            SetFocus(GetDlgItem(dialog, ids::kBitmapFileEdit));
            return;
        }
        stores::SetWatermarkBitmapPath(Target(editor), file);
    }
    const int position = PlaceTitle(dialog, editor, title);
    // A combo box reports a failed add as a negative value; nothing is saved then.
    if (position < 0) return;
    c.watermark.currentIndex = static_cast<WORD>(position);
    stores::WatermarkSave save;
    save.title = title;
    save.position = position;
    // Counted after PlaceTitle, so a title just added is included: a fourth title appended to
    // three gives position 3 and count 4.
    save.count = static_cast<int>(SendMessageW(PageTitles(dialog, editor), CB_GETCOUNT, 0, 0));
    save.bitmap = bitmap;
    save.text = ItemTextOf(dialog, ids::kWatermarkTextEdit);
    HWND fonts = GetDlgItem(dialog, ids::kFontList);
    save.face = ComboEntryText(fonts, static_cast<int>(SendMessageW(fonts, CB_GETCURSEL, 0, 0)));
    const LRESULT style = SendDlgItemMessageW(dialog, ids::kStyleList, CB_GETCURSEL, 0, 0);
    // With no style selected CB_GETCURSEL gives -1, which is saved as 0, the regular style.
    save.style = style < 0 ? 0 : static_cast<int>(style);
    save.file = file;
    stores::SaveWatermark(Target(editor), save);
    CloseHelp(dialog, editor);
    EndDialog(dialog, position);
}

void Cancel(HWND dialog, WatermarkEditor& editor) {
    if (Unsaved(editor)) {
        const std::u16string text = basics::LoadResourceText(ids::IDS_WATERMARK_NOT_SAVED);
        const std::u16string caption = basics::LoadResourceText(ids::IDS_WATERMARK_SAVE_CAPTION);
        if (MessageBoxW(dialog, text.c_str(), caption.c_str(), MB_YESNO | MB_ICONQUESTION) ==
            IDYES) {
            // Accept may refuse, for example when the title is empty. The return therefore skips
            // the restoring below, and the dialog stays open with the user's changes intact.
            Accept(dialog, editor);
            return;
        }
    }
    RestoreCopies(editor);
    const UiContext& c = *editor.context;
    // RestoreCopies has brought back the index from opening. TitleChosen may have made another
    // title current in the meantime, so the old one is set again.
    if (c.watermark.currentIndex != stores::kNewWatermark) {
        stores::SetCurrentWatermark(Target(editor), c.watermark.currentIndex);
    }
    CloseHelp(dialog, editor);
    EndDialog(dialog, -1);
}

// Switches the editor to another stored watermark. The order matters: the new title becomes
// current and the old blocks are released before LoadWatermark runs, and the controls are filled
// from what it loaded.
void TitleChosen(HWND dialog, WatermarkEditor& editor) {
    const auto position =
        static_cast<int>(SendDlgItemMessageW(dialog, ids::kWatermarkTitleBox, CB_GETCURSEL, 0, 0));
    if (position < 0) return;
    UiContext& c = *editor.context;
    stores::SetCurrentWatermark(Target(editor), position);
    c.watermark.currentIndex = static_cast<WORD>(position);
    stores::ReleaseWatermarkBlocks(Target(editor));
    LoadWatermark(dialog, c, false);
    FillEditorLists(dialog, editor);
    FillEditor(dialog, editor);
    // FillEditorLists has emptied and refilled the box, so the user's choice has to be selected
    // again.
    SendDlgItemMessageW(dialog, ids::kWatermarkTitleBox, CB_SETCURSEL,
                        static_cast<WPARAM>(position), 0);
    ApplyStyleEnabling(dialog, editor);
}

void StyleChosen(HWND dialog, WatermarkEditor& editor, bool bitmap) {
    stores::WatermarkUiState& s = editor.context->watermark;
    // Going to bitmap style reloads the file only if a bitmap and its path are both present. The
    // style changes whatever the load returns.
    if (bitmap && s.bitmap && s.bitmapPath) {
        LoadWatermarkBitmap(dialog, s.bitmapPath, *editor.context);
    }
    s.bitmapStyle = bitmap ? 1 : 0;
    // The two buttons are far apart in the dialog: one is checked, the other not.
    CheckRadioButton(dialog, ids::kTextStyleRadio, ids::kBitmapStyleRadio,
                     bitmap ? ids::kBitmapStyleRadio : ids::kTextStyleRadio);
    ApplyStyleEnabling(dialog, editor);
    RedrawWatermarkPreview(dialog, *editor.context);
}

using OpenFileCall = BOOL (*)(LPOPENFILENAMEW);

void Browse(HWND dialog, WatermarkEditor& editor) {
    HMODULE library = LoadLibraryW(u"comdlg32.dll");
    if (!library) return;
    auto open = reinterpret_cast<OpenFileCall>(
        reinterpret_cast<void (*)()>(GetProcAddress(library, "GetOpenFileNameW")));
    WCHAR path[MAX_PATH + 1] = {};
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = dialog;
    // The filter is a list of null-terminated pairs ended by an extra null, which the literal's
    // own terminator supplies.
    ofn.lpstrFilter = u"BMP\0*.bmp\0";
    ofn.nFilterIndex = 1;
    // The buffer starts out empty, so the file dialog opens without a suggested name; on success
    // it receives the full path.
    ofn.lpstrFile = path;
    ofn.nMaxFile = MAX_PATH;
    ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    const bool chosen = open && open(&ofn);
    // The function pointer is valid only while the library is loaded, so the call has to come
    // before this.
    FreeLibrary(library);
    if (!chosen) return;
    if (LoadWatermarkBitmap(dialog, path, *editor.context)) {
        // The bitmap shown is this file's: its path goes with it.
        stores::SetWatermarkBitmapPath(Target(editor), path);
        SetDlgItemTextW(dialog, ids::kBitmapFileEdit, path);
    }
    RedrawWatermarkPreview(dialog, *editor.context);
}

void Help(HWND dialog, WatermarkEditor& editor) {
    OpenPageHelp(dialog, *editor.context, kHelpTopic);
}

bool Command(HWND dialog, WatermarkEditor& editor, WORD id, WORD code, HWND control) {
    // Filling a control sends the same notifications as typing does. While the flag is set they
    // are swallowed here, so values the program shows are not taken as user input.
    if (editor.filling) return true;
    switch (id) {
        case IDOK:
            Accept(dialog, editor);
            return true;
        case IDCANCEL:
            Cancel(dialog, editor);
            return true;
        case IDHELP:
            Help(dialog, editor);
            return true;
        case ids::kWatermarkTitleBox:
            if (code == CBN_SELCHANGE) TitleChosen(dialog, editor);
            return true;
        case ids::kTextStyleRadio:
        case ids::kBitmapStyleRadio:
            if (code == BN_CLICKED) StyleChosen(dialog, editor, id == ids::kBitmapStyleRadio);
            return true;
        case ids::kBrowseButton:
            if (code == BN_CLICKED) Browse(dialog, editor);
            return true;
        default:
            return EditorValueCommand(dialog, editor, id, code, control);
    }
}

INT_PTR CALLBACK EditorProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        Open(dialog, *reinterpret_cast<WatermarkEditor*>(lParam));
        return TRUE;
    }
    // Messages that arrive before WM_INITDIALOG or after WM_DESTROY find no property and get the
    // default handling.
    WatermarkEditor* editor = EditorOf(dialog);
    if (!editor) return FALSE;
    switch (message) {
        case WM_COMMAND:
            return Command(dialog, *editor, LOWORD(wParam), HIWORD(wParam),
                           reinterpret_cast<HWND>(lParam))
                       ? TRUE
                       : FALSE;
        case WM_VSCROLL:
            // Steps name their spin; a position set by the dialog itself does not.
            if ((LOWORD(wParam) == controls::kSpinFirstButtonStep ||
                 LOWORD(wParam) == controls::kSpinSecondButtonStep) &&
                lParam) {
                // The high word is read as signed: 0xFFD3 arrives as -45, not 65491.
                EditorSpinStepped(dialog, *editor, reinterpret_cast<HWND>(lParam),
                                  static_cast<SHORT>(HIWORD(wParam)));
            }
            return TRUE;
        case WM_DRAWITEM: {
            if (!lParam) return FALSE;
            const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (item.CtlID != ids::kWatermarkPreviewFrame && item.CtlID != ids::kWatermarkPreview)
                return FALSE;
            const RECT bounds = DrawWatermarkPreview(dialog, item, *editor->context);
            // Only the preview's own bounds are kept, since EditorMouseDown tests presses against
            // them. Bounds from the frame would spoil that test.
            if (item.CtlID == ids::kWatermarkPreview)
                editor->context->watermark.drawnBounds = bounds;
            // A dialog procedure's return value only says that the message was handled; the
            // message's actual result goes through DWLP_MSGRESULT.
            SetWindowLongPtrW(dialog, DWLP_MSGRESULT, TRUE);
            return TRUE;
        }
        case WM_LBUTTONDOWN:
            EditorMouseDown(dialog, *editor, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return TRUE;
        case WM_MOUSEMOVE:
            EditorMouseMove(dialog, *editor, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return TRUE;
        case WM_LBUTTONUP:
            EditorMouseUp(dialog, *editor);
            return TRUE;
        case WM_DESTROY:
            // The editor is a local of ShowWatermarkEditor, so the window must not keep a pointer
            // to it.
            RemovePropW(dialog, kEditorProperty);
            return FALSE;
    }
    return FALSE;
}

}  // namespace

WatermarkEditor* EditorOf(HWND dialog) {
    return static_cast<WatermarkEditor*>(GetPropW(dialog, kEditorProperty));
}

// Returns the accepted title's position, or -1 after Cancel or any other negative result. The
// editor lives on this stack frame while the dialog runs, and its address reaches Open as the
// LPARAM of WM_INITDIALOG.
int ShowWatermarkEditor(HWND owner, UiContext& context) {
    WatermarkEditor editor;
    editor.context = &context;
    const INT_PTR result = ShowModuleDialog(owner, context, ids::IDD_WATERMARK_EDITOR, EditorProc,
                                            reinterpret_cast<LPARAM>(&editor));
    return result < 0 ? -1 : static_cast<int>(result);
}

}  // namespace sheets
