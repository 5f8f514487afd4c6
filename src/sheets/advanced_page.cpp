// The Advanced page: the frame of its sub-pages.
#include "platform/propsheet.h"
#include "sheets/document_pages.h"
#include "sheets/drawing/draw_item.h"
#include "sheets/page_frame.h"
#include "resource_ids.h"

using namespace core;

namespace sheets {
namespace {

struct IdRange {
    int first;
    int last;
};

// The control groups of the six sub-pages (the device options also own 311-403 and
// 1010-1011, which their device-function list shows).
constexpr IdRange kGroups[] = {{229, 249}, {250, 278},   {279, 308}, {200, 228},
                               {309, 403}, {1010, 1011}, {404, 426}};
constexpr IdRange kSubPages[] = {{229, 249}, {250, 278}, {279, 308},
                                 {200, 228}, {309, 310}, {404, 426}};
constexpr int kSubPageCount = 6;
// The kind each of the six icons stands for, until the icon bar's configuration is read.
constexpr WORD kIconPages[kSubPageCount] = {0, 1, 2, 3, 4, 5};

// Shows the controls of sub-page `kind` alone; hidden controls keep no access key.
void ShowSubPage(HWND page, int kind) {
    for (const IdRange& group : kGroups) {
        for (int id = group.first; id <= group.last; ++id) {
            if (HWND control = GetDlgItem(page, id)) {
                EnableWindow(control, FALSE);
                ShowWindow(control, SW_HIDE);
                SuppressAccessKey(control);
            }
        }
    }
    if (kind < 0 || kind >= kSubPageCount) return;
    for (int id = kSubPages[kind].first; id <= kSubPages[kind].last; ++id) {
        if (HWND control = GetDlgItem(page, id)) {
            EnableWindow(control, TRUE);
            ShowWindow(control, SW_SHOW);
            RestoreAccessKey(control);
        }
    }
}

}  // namespace

INT_PTR CALLBACK AdvancedPageProc(HWND page, UINT message, WPARAM, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            KeepPageContext(page, lParam);
            // Default goes where About was; the hidden About keeps no access key.
            MoveButtonTo(page, ids::kDefaultButton, ids::kAboutButton);
            HideFrameButtons(page, {IDOK, IDCANCEL, IDHELP, ids::kAboutButton});
            SuppressAccessKey(GetDlgItem(page, ids::kAboutButton));
            ShowSubPage(page, 0);
            return TRUE;
        case WM_DRAWITEM:
            if (const UiContext* context = PageContext(page); context && lParam) {
                const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
                SubPageView view;
                view.showingKind = kPrintQualityKind;
                view.iconPages = kIconPages;
                SetWindowLongPtrW(page, DWLP_MSGRESULT, DrawOwnerItem(page, item, *context, view));
                return TRUE;
            }
            return FALSE;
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
