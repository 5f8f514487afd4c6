// The Accessories page: what is installed in the printer.
#include "platform/propsheet.h"
#include "sheets/document_pages.h"
#include "sheets/drawing/draw_item.h"
#include "sheets/page_frame.h"
#include "resource_ids.h"

using namespace core;

namespace sheets {

// A notification, a drawing request or any other message that is not handled returns FALSE, which
// leaves it to the dialog's default handling. PageContext is checked at each use, because messages
// can arrive before WM_INITDIALOG has stored the context.
INT_PTR CALLBACK AccessoriesPageProc(HWND page, UINT message, WPARAM, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            KeepPageContext(page, lParam);
            MoveButtonTo(page, ids::kDefaultButton, ids::kAboutButton);
            HideFrameButtons(page, {IDOK, IDCANCEL, IDHELP, ids::kAboutButton});
            return TRUE;
        case WM_DRAWITEM:
            if (const UiContext* context = PageContext(page); context && lParam) {
                const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
                // The return value of a dialog procedure only says that the message was handled,
                // so the drawing result travels through DWLP_MSGRESULT.
                SetWindowLongPtrW(page, DWLP_MSGRESULT, DrawOwnerItem(page, item, *context));
                return TRUE;
            }
            return FALSE;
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
