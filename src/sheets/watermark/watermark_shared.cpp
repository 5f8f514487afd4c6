/*
 * Loads the printer's current watermark through the store, shows its titles in the page's two
 * combo boxes and reports a bitmap that could not be read. LoadWatermark runs the steps in order:
 * merge the shared watermarks if needed, load, fill the lists, then show any message. The combo
 * and number helpers are also used by the editor's value boxes and font list.
 */
#include "sheets/watermark/watermark_shared.h"

#include <vector>

#include "basics/resource_texts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text.h"
#include "resource_ids.h"

using namespace core;

namespace sheets {

stores::WatermarkTarget WatermarkTargetOf(UiContext& c) {
    return stores::WatermarkTarget{c.printer,  c.printerName, c.heap,
                                   c.settings, c.watermark,   c.userDefault};
}

std::u16string ComboEntryText(HWND list, int index) {
    const LRESULT length = SendMessageW(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    // CB_GETLBTEXTLEN answers CB_ERR, which is -1, for an index without an entry. Otherwise the
    // length leaves out the terminating null, hence the extra element in the buffer.
    if (length < 0) return {};
    std::vector<WCHAR> text(static_cast<std::size_t>(length) + 1, u'\0');
    SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(text.data()));
    return std::u16string(text.data());
}

int FindTitle(HWND list, const std::u16string& text) {
    const int count = static_cast<int>(SendMessageW(list, CB_GETCOUNT, 0, 0));
    int found = -1;
    for (int i = 0; i < count; ++i) {
        if (ppdui::EqualsNoCase(ComboEntryText(list, i), text)) found = i;
    }
    return found;
}

// Accepts blanks, one sign directly before the digits, and blanks again: " -12 " gives -12, while
// "-", "- 5", "12a" and "45 °" give nothing.
std::optional<long> WholeNumber(const std::u16string& text) {
    std::size_t at = text.find_first_not_of(u' ');
    if (at == std::u16string::npos) return std::nullopt;
    bool negative = false;
    if (text[at] == u'-' || text[at] == u'+') negative = text[at++] == u'-';
    long value = 0;
    std::size_t digits = 0;
    for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at, ++digits) {
        // The check comes before the multiplication, so the largest result is 99999999 * 10 + 9 =
        // 999999999, which fits a 32-bit long. Further digits are still consumed and counted, so
        // the text remains a valid number.
        if (value < 100000000) value = value * 10 + (text[at] - u'0');
    }
    if (digits == 0 || text.find_first_not_of(u' ', at) != std::u16string::npos)
        return std::nullopt;
    return negative ? -value : value;
}

namespace {

void AddEntry(HWND list, const std::u16string& text) {
    SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void FillTitleLists(UiContext& c, const std::u16string& current) {
    HWND page = c.watermark.watermarkPage;
    HWND titles = GetDlgItem(page, ids::kWatermarkTitleList);
    HWND custom = GetDlgItem(page, ids::kCustomTitleList);
    SendMessageW(titles, CB_RESETCONTENT, 0, 0);
    SendMessageW(custom, CB_RESETCONTENT, 0, 0);
    for (const std::u16string& title : stores::WatermarkTitles(stores::WatermarkFilePath())) {
        AddEntry(titles, title);
        AddEntry(custom, title);
    }
    // The position is looked up in the filled list instead of being counted while adding, so it
    // holds whatever order the combo box keeps.
    const int position = current.empty() ? -1 : FindTitle(titles, current);
    SendMessageW(titles, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
    // Without a match, -1 clears the selection above and is stored here as 65535, because the
    // field is a WORD.
    c.watermark.currentIndex = static_cast<WORD>(position);
    AddEntry(custom, basics::LoadResourceText(ids::IDS_WATERMARK_NONE));
}

void TellBitmapFailed(HWND owner) {
    const std::u16string text = basics::LoadResourceText(ids::IDS_BITMAP_LOAD_MESSAGE);
    const std::u16string caption = basics::LoadResourceText(ids::IDS_BITMAP_LOAD_CAPTION);
    MessageBoxW(owner, text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace

// The merge has to precede FillTitleLists, which reads the titles from the same file. Loading also
// comes before filling, because the loaded title decides the selection. A failed bitmap still
// counts as a loaded watermark: the title is returned after the message.
std::optional<std::u16string> LoadWatermark(HWND owner, UiContext& c, bool fillLists) {
    const stores::WatermarkTarget target = WatermarkTargetOf(c);
    if (fillLists && c.userDefault) {
        stores::MergeSharedWatermarks(stores::WatermarkFilePath());
    }
    const auto loaded = stores::LoadCurrentWatermark(target);
    // The lists are filled even without a watermark: the custom-page list always ends
    // with "None", so that its last entry never stands for a watermark.
    if (fillLists && c.watermark.watermarkPage) FillTitleLists(c, loaded ? loaded->title : u"");
    if (!loaded) return std::nullopt;
    // The message box is modal and keeps dispatching messages, so it waits until the lists and
    // currentIndex agree.
    if (loaded->bitmapFailed) TellBitmapFailed(owner);
    return loaded->title;
}

bool LoadWatermarkBitmap(HWND owner, const std::u16string& path, UiContext& c) {
    if (stores::ReadWatermarkBitmap(path, WatermarkTargetOf(c))) return true;
    TellBitmapFailed(owner);
    return false;
}

}  // namespace sheets
