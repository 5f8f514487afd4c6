// The Watermark sub-page's title list: a new watermark, editing the chosen one,
// and deleting one or (with Shift) every watermark of the user.
#include <cstring>
#include <string>
#include <vector>

#include "basics/resource_texts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "resource_ids.h"
#include "settings/settings_text.h"
#include "sheets/watermark/watermark_preview.h"
#include "sheets/watermark/watermark_shared.h"
#include "sheets/watermark/watermark_sub_page_parts.h"

using namespace core;
using namespace settings;

namespace sheets {
namespace {

// Carries out New, Edit and Delete for the watermark title list. New and Edit set the current
// index and then share RunEditor, which reloads or reselects according to the editor's result.
// Both deletes ask first, then change the store and the combo box together. A title's position in
// the list is also its index in the store, so the list, the custom-page title list and the written
// index must keep the same order.
constexpr char16_t kDeleteAllQuestion[] = u"Delete All ?";

HWND TitleList(HWND page) {
    return GetDlgItem(page, ids::kWatermarkTitleList);
}

int Selection(HWND list) {
    return static_cast<int>(SendMessageW(list, CB_GETCURSEL, 0, 0));
}

int Count(HWND list) {
    return static_cast<int>(SendMessageW(list, CB_GETCOUNT, 0, 0));
}

// Runs the editor and brings the page in line with how it ended.
void RunEditor(HWND page, UiContext& c) {
    // Taken before the editor runs, because the editor works on the same context and the index is
    // needed afterwards if it ends without a result.
    const WORD opened = c.watermark.currentIndex;
    const int result = ShowWatermarkEditor(page, c);
    HWND list = TitleList(page);
    // A negative result means nothing was saved; otherwise the result is the list position to
    // select.
    if (result < 0) {
        stores::ReleaseWatermarkBlocks(WatermarkTargetOf(c));
        // The stored current watermark comes back; the list shows the position being
        // edited when the editor opened, none for a new watermark.
        LoadWatermark(page, c, false);
        // The marker for a new watermark isn't a list position, so it is turned into -1, which
        // makes CB_SETCURSEL clear the selection.
        const int shown = opened == stores::kNewWatermark ? -1 : opened;
        SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(shown), 0);
    } else {
        SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(result), 0);
    }
    ApplyWatermarkEnabling(page, c);
    RedrawWatermarkPreview(page, c);
    InvalidateRect(page, nullptr, FALSE);
    MarkWatermarkChanged(page);
}

// What every delete ends with: no text, no bitmap, the rules for the list.
void DeleteEnded(HWND page, UiContext& c) {
    std::memset(c.settings.priv.ticket.watermark.text, 0,
                sizeof c.settings.priv.ticket.watermark.text);
    stores::ReleaseWatermarkBlocks(WatermarkTargetOf(c));
    ApplyWatermarkEnabling(page, c);
    RedrawWatermarkPreview(page, c);
    MarkWatermarkChanged(page);
}

bool Confirmed(HWND page, const std::u16string& text) {
    const std::u16string caption = basics::LoadResourceText(ids::IDS_WATERMARK_DELETE_CAPTION);
    // Anything but Yes counts as refusal, including a message box that could not be shown.
    return MessageBoxW(page, text.c_str(), caption.c_str(), MB_YESNO) == IDYES;
}

// "Delete %s ?" with the title in place of "%s".
std::u16string DeleteQuestion(const std::u16string& title) {
    std::u16string text = basics::LoadResourceText(ids::IDS_WATERMARK_DELETE_QUESTION);
    // Only the first "%s" is replaced, and the title goes in as plain text, so a '%' in it has no
    // effect. "DRAFT" gives "Delete DRAFT ?"; a text without "%s" is shown as it is.
    if (const auto at = text.find(u"%s"); at != std::u16string::npos) {
        text.replace(at, 2, title);
    }
    return text;
}

void DeleteAll(HWND page, UiContext& c) {
    if (!Confirmed(page, kDeleteAllQuestion)) return;
    // The list is emptied before DeleteEnded, whose enabling rules count its entries.
    SendMessageW(TitleList(page), CB_RESETCONTENT, 0, 0);
    stores::DeleteAllWatermarks();
    DeleteEnded(page, c);
}

void DeleteChosen(HWND page, UiContext& c) {
    HWND list = TitleList(page);
    const int position = Selection(list);
    if (position < 0) return;
    // The title is read while its entry still exists, and nothing has changed yet if the user
    // declines.
    if (!Confirmed(page, DeleteQuestion(ComboEntryText(list, position)))) return;
    const stores::WatermarkTarget target = WatermarkTargetOf(c);
    stores::RemoveWatermark(target, position);
    // Both combo boxes drop the same position that was removed from the store. Missing one of them
    // would shift its later titles against the stored watermarks.
    SendMessageW(list, CB_DELETESTRING, static_cast<WPARAM>(position), 0);
    SendDlgItemMessageW(page, ids::kCustomTitleList, CB_DELETESTRING, static_cast<WPARAM>(position),
                        0);
    // The index is rewritten from what the list holds after the deletion: A, B, C without position
    // 1 is stored as A, C.
    std::vector<std::u16string> titles;
    for (int i = 0; i < Count(list); ++i)
        titles.push_back(ComboEntryText(list, i));
    stores::WriteWatermarkIndex(titles);
    stores::SetCurrentWatermark(target, 0);
    // While titles remain, the first becomes current and is loaded. With none left, DeleteEnded
    // clears the text and releases the blocks instead.
    if (!titles.empty()) {
        SendMessageW(list, CB_SETCURSEL, 0, 0);
        LoadWatermark(page, c, false);
        ApplyWatermarkEnabling(page, c);
        RedrawWatermarkPreview(page, c);
        MarkWatermarkChanged(page);
        return;
    }
    DeleteEnded(page, c);
}

}  // namespace

void NewWatermarkClicked(HWND page, UiContext& c) {
    WatermarkSettings& w = c.settings.priv.ticket.watermark;
    stores::SetNewWatermarkDefaults(w);
    // The face is set after the defaults so that they can't overwrite it.
    SetWideField(w.font.lfFaceName, stores::WatermarkFace(c.settings));
    c.watermark.autoCenter = 0;
    stores::ReleaseWatermarkBlocks(WatermarkTargetOf(c));
    // Marks the edit as new, which RunEditor also uses to leave no title selected if the editor is
    // cancelled.
    c.watermark.currentIndex = stores::kNewWatermark;
    c.watermark.bitmapStyle = 0;
    RunEditor(page, c);
}

void EditWatermarkClicked(HWND page, UiContext& c) {
    const int position = Selection(TitleList(page));
    // With nothing selected, Edit opens the editor for a new watermark, but without the defaults
    // that New sets first.
    c.watermark.currentIndex = position < 0 ? stores::kNewWatermark : static_cast<WORD>(position);
    RunEditor(page, c);
}

void DeleteWatermarkClicked(HWND page, UiContext& c) {
    // The high bit tells that Shift was down when the click being handled was generated.
    if (GetKeyState(VK_SHIFT) & 0x8000) {
        DeleteAll(page, c);
    } else {
        DeleteChosen(page, c);
    }
}

}  // namespace sheets
