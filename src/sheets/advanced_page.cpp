// The Advanced page: the frame of its sub-pages.
#include "platform/propsheet.h"
#include "sheets/document_pages.h"
#include "sheets/page_frame.h"
#include "sheets/sheet_ids.h"

namespace sheets {

INT_PTR CALLBACK AdvancedPageProc(HWND page, UINT message, WPARAM, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            KeepPageContext(page, lParam);
            // Default goes where About was; the hidden About keeps no access key.
            MoveButtonTo(page, kDefaultButton, kAboutButton);
            HideFrameButtons(page, {kFrameOk, kFrameCancel, kFrameHelp, kAboutButton});
            SuppressAccessKey(GetDlgItem(page, kAboutButton));
            return TRUE;
        case WM_NOTIFY:
            if (SheetNotification(message, lParam) == PSN_APPLY) {
                if (const UiContext* context = PageContext(page))
                    ReportApplyOk(page, *context, DocumentPage::Advanced);
                return TRUE;
            }
            return FALSE;
    }
    return FALSE;
}

}  // namespace sheets
