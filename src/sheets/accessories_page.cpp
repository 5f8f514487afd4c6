// The Accessories page: what is installed in the printer.
#include "platform/propsheet.h"
#include "sheets/document_pages.h"
#include "sheets/page_frame.h"
#include "sheets/sheet_ids.h"

namespace sheets {

INT_PTR CALLBACK AccessoriesPageProc(HWND page, UINT message, WPARAM, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            KeepPageContext(page, lParam);
            MoveButtonTo(page, kDefaultButton, kAboutButton);
            HideFrameButtons(page, {kFrameOk, kFrameCancel, kFrameHelp, kAboutButton});
            return TRUE;
        case WM_NOTIFY:
            if (SheetNotification(message, lParam) == PSN_APPLY) {
                if (const UiContext* context = PageContext(page))
                    ReportApplyOk(page, *context, DocumentPage::Accessories);
                return TRUE;
            }
            return FALSE;
    }
    return FALSE;
}

}  // namespace sheets
