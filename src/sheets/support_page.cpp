// The Support page.
#include "platform/propsheet.h"
#include "sheets/document_pages.h"
#include "sheets/drawing/draw_item.h"
#include "sheets/page_frame.h"
#include "resource_ids.h"

using namespace core;

namespace sheets {

INT_PTR CALLBACK SupportPageProc(HWND page, UINT message, WPARAM, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            KeepPageContext(page, lParam);
            // This page has no buttons of its own frame at all.
            HideFrameButtons(page,
                             {IDOK, IDCANCEL, IDHELP, ids::kAboutButton, ids::kDefaultButton});
            return TRUE;
        case WM_DRAWITEM:
            if (const UiContext* context = PageContext(page); context && lParam) {
                const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
                SetWindowLongPtrW(page, DWLP_MSGRESULT, DrawOwnerItem(page, item, *context));
                return TRUE;
            }
            return FALSE;
        case WM_NOTIFY:
            // Nothing of this page is saved: apply is accepted as it is.
            if (SheetNotification(message, lParam) == PSN_APPLY) {
                SetWindowLongPtrW(page, DWLP_MSGRESULT, PSNRET_NOERROR);
                return TRUE;
            }
            return FALSE;
    }
    return FALSE;
}

}  // namespace sheets
