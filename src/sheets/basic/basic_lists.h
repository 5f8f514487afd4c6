// The lists of the Basic page (and the output-paper list of the Fit to Paper Size
// dialog), filled from the lists the sheet prepared and from the description.
#pragma once

#include "core/ui_context.h"
#include "platform/window.h"

namespace sheets {

// Paper codes printed only by fitting them to an output paper: Ledger, A3, JIS B4.
bool FitOnlyPaper(int code);

// Fills `list` with the sheet's paper list (item data: the paper code); the User
// Defined entry carries the custom size's name when one is set. With
// `outputPapers` the fit-only sizes are left out unless the family is 2. Returns
// the position of the User Defined entry, -1 without one.
int FillPaperList(HWND list, const core::UiContext& context, bool outputPapers);

// The media list: one entry per MediaType option (item data: its number), the
// entry of `mediaType` selected (else the first).
void FillMediaList(HWND list, const core::UiContext& context);

// A source list: the input slots available on the family with the installed
// options (item data: the source code), `selected` chosen (else the first). The
// other-pages list says "Same as First page" for auto select.
void FillSourceList(HWND list, const core::UiContext& context, bool otherPages, LONG selected);

// Item data of the multiple-page entries: bits 8-15 pages per sheet (0 for a
// poster), bits 16-31 the sheets of a poster.
constexpr int PagesOfEntry(LPARAM data) {
    return static_cast<int>((data >> 8) & 0xFF);
}
constexpr int SheetsOfEntry(LPARAM data) {
    return static_cast<int>((data >> 16) & 0xFFFF);
}

// The multiple-page list: "Normal", the n-in-1 choices of the description and,
// with the driver's print processor, the posters; selects the stored layout.
void FillMultiplePageList(HWND list, core::UiContext& context);

// The border-line list; a stored value other than none, solid or dashed becomes
// solid. Selects the stored value.
void FillBorderList(HWND list, core::UiContext& context);
// The borderLine value of the border list's selection (solid for none selected).
BYTE BorderOfSelection(HWND list);

}  // namespace sheets
