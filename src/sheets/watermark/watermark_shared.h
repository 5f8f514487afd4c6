// What the Watermark sub-page and its editor (dialog 107) share: the store's view
// of the context, loading the current watermark with the message for a bitmap
// that cannot be read, and the lists of titles.
#pragma once

#include <optional>
#include <string>

#include "core/ui_context.h"
#include "stores/watermark_store.h"

namespace sheets {

stores::WatermarkTarget WatermarkTargetOf(core::UiContext& context);

// Reads the printer's current watermark into the settings; an unreadable bitmap is
// reported to `owner`. With `fillLists` the sub-page's title list (286) and its
// custom-page title list (306, with "None" last) are filled from the file and the
// current title is selected. Returns the title loaded, nothing when the printer has
// no watermark.
std::optional<std::u16string> LoadWatermark(HWND owner, core::UiContext& context, bool fillLists);

// Reads a bitmap file into the working state; tells the user when it cannot.
bool LoadWatermarkBitmap(HWND owner, const std::u16string& path, core::UiContext& context);

// The text of entry `index` of a combo box (empty when there is none).
std::u16string ComboEntryText(HWND list, int index);
// The position of the entry whose text equals `text` without regard to case (the
// last such entry), -1 when none.
int FindTitle(HWND list, const std::u16string& text);

// A box's text as a whole number with an optional sign (blanks around it aside);
// nothing for any other text. Very long numbers stop growing at 100000000.
std::optional<long> WholeNumber(const std::u16string& text);

// Dialog 107 over `owner`: the position of the saved watermark in the title list,
// or -1 for Cancel.
int ShowWatermarkEditor(HWND owner, core::UiContext& context);

}  // namespace sheets
