// What every document page does as a page of the sheet: it keeps its printer
// context, gives up the buttons its template carries for itself (the sheet has its
// own), and reports OK to the common component when the sheet is applied.
#pragma once

#include <initializer_list>
#include <string>

#include "core/ui_context.h"

namespace sheets {

// The document pages by their place in the sheet.
enum class DocumentPage { Basic = 0, Advanced = 1, Accessories = 2, Support = 3 };

// At WM_INITDIALOG: the context from the sheet's page description, kept in the
// page's user data. Null when the page has none or it is not valid.
core::UiContext* KeepPageContext(HWND page, LPARAM initParam);
// The context kept by KeepPageContext; null when it is no longer valid.
core::UiContext* PageContext(HWND page);

// Hides and disables each of the page's own buttons.
void HideFrameButtons(HWND page, std::initializer_list<int> ids);
// Puts button `id` where button `place` is (keeping its own size).
void MoveButtonTo(HWND page, int id, int place);

// Makes the access key of a button or static caption unusable while the control is
// hidden: "&x" becomes "&&&~x" (a literal '&' shown, the key '~'). A caption without
// an access key, or already suppressed, is left as it is.
void SuppressAccessKey(HWND control);
// Undoes SuppressAccessKey.
void RestoreAccessKey(HWND control);
// A caption as the user reads it: access-key markers dropped, "&&" kept as one '&'.
std::u16string TextWithoutAccessKeys(const std::u16string& caption);
// The control's caption as the user reads it (a suppressed access key undone first).
std::u16string ControlCaptionText(HWND control);

// The whole text of a window (a caption, an edit's contents); empty without one.
std::u16string WindowTextOf(HWND window);
// The whole text of control `id` of `dialog`; empty when it has none.
std::u16string ItemTextOf(HWND dialog, int id);

// The page's answer to the sheet's apply notification: the result OK handed to the
// common component (its set-result function) for this page.
void ReportApplyOk(HWND page, const core::UiContext& context, DocumentPage which);

// The sheet's notification code of a WM_NOTIFY message, 0 for others.
UINT SheetNotification(UINT message, LPARAM lParam);

}  // namespace sheets
