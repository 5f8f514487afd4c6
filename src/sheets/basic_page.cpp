// The Basic page (the sheet's first page).
#include "platform/propsheet.h"
#include "sheets/about_box.h"
#include "sheets/document_pages.h"
#include "sheets/drawing/draw_item.h"
#include "sheets/page_frame.h"
#include "resource_ids.h"

using namespace core;

namespace sheets {

INT_PTR CALLBACK BasicPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            UiContext* context = KeepPageContext(page, lParam);
            // The sheet has OK, Cancel and Help; Default takes the place of Help and
            // About stays.
            MoveButtonTo(page, ids::kDefaultButton, IDHELP);
            HideFrameButtons(page, {IDOK, IDCANCEL, IDHELP});
            if (context && !context->editable)
                EnableWindow(GetDlgItem(page, ids::kDefaultButton), FALSE);
            return TRUE;
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == ids::kAboutButton && HIWORD(wParam) == BN_CLICKED) {
                ShowAboutBox(page, PageContext(page));
                return TRUE;
            }
            return FALSE;
        case WM_DRAWITEM:
            if (const UiContext* context = PageContext(page); context && lParam) {
                const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
                SetWindowLongPtrW(page, DWLP_MSGRESULT, DrawOwnerItem(page, item, *context));
                return TRUE;
            }
            return FALSE;
        case WM_NOTIFY:
            if (SheetNotification(message, lParam) == PSN_APPLY) {
                if (const UiContext* context = PageContext(page))
                    ReportApplyOk(page, *context, DocumentPage::Basic);
                return TRUE;
            }
            return FALSE;
    }
    return FALSE;
}

}  // namespace sheets
