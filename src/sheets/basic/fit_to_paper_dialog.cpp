/*
 * Runs a dialog with one drop-down list of papers whose entries carry their paper codes as item
 * data. The context pointer arrives as the dialog parameter and is kept in DWLP_USER, where the OK
 * branch picks it up again. The choice reaches the settings on OK, so Cancel has nothing to undo.
 */
#include "sheets/basic/fit_to_paper_dialog.h"

#include "basics/resource_texts.h"
#include "platform/dialog.h"
#include "resource_ids.h"
#include "sheets/basic/basic_lists.h"
#include "sheets/common/combo_items.h"
#include "sheets/common/dialog_placement.h"
#include "sheets/common/module_dialog.h"

using namespace core;

namespace sheets {
namespace {

INT_PTR CALLBACK FitToPaperProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            SetWindowLongPtrW(dialog, DWLP_USER, lParam);
            auto* context = reinterpret_cast<UiContext*>(lParam);
            HWND list = GetDlgItem(dialog, ids::kFitOutputList);
            FillPaperList(list, *context, true);
            // A stored paper that the list does not hold selects the first entry, and OK then
            // stores that one.
            SelectComboData(list, context->settings.priv.outputPaper);
            PlaceDialog(dialog);
            return TRUE;
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
                auto* context = reinterpret_cast<UiContext*>(GetWindowLongPtrW(dialog, DWLP_USER));
                // Without a selection the fallback -1 fails the test below: OK closes and the old
                // paper stays.
                const LPARAM code = SelectedComboData(GetDlgItem(dialog, ids::kFitOutputList), -1);
                if (context && code >= 0)
                    context->settings.priv.outputPaper = static_cast<SHORT>(code);
                EndDialog(dialog, IDOK);
                return TRUE;
            }
            if (LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, IDCANCEL);
                return TRUE;
            }
            return FALSE;
    }
    return FALSE;
}

}  // namespace

bool ShowFitToPaperDialog(HWND owner, UiContext& context) {
    return ShowModuleDialog(owner, context, ids::IDD_FIT_TO_PAPER_SIZE, FitToPaperProc,
                            reinterpret_cast<LPARAM>(&context)) == IDOK;
}

}  // namespace sheets
