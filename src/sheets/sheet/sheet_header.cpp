/*
 * Gives the shared answers to the header and destroy reasons of both sheets.
 */
#include "sheets/sheet/sheet_header.h"

#include "basics/resource_texts.h"

namespace sheets {
namespace {

constexpr WORD kHeaderFlags = PSUIHDRF_NOAPPLYNOW | PSUIHDRF_PROPTITLE;
constexpr ULONG_PTR kSheetIcon = 64062;

}  // namespace

LONG FillSheetHeader(LPARAM lParam, const WCHAR* title) {
    auto* header = reinterpret_cast<PROPSHEETUI_INFO_HEADER*>(lParam);
    if (!header) return -1;
    header->Flags = kHeaderFlags;
    // The pointer is stored, not the text, so the caller's title must outlive this call.
    header->pTitle = title;
    header->hInst = basics::ModuleHandle();
    header->IconID = kSheetIcon;
    return 1;
}

LONG DestroySheetContext(PPROPSHEETUI_INFO info, core::UiContext* context) {
    // Cleared first, so that no later callback finds a freed context.
    info->UserData = 0;
    core::DestroyUiContext(context);
    return 1;
}

}  // namespace sheets
