// The Quick Print Setup items dialog.
#include "sheets/device_options/quick_print_items_dialog.h"

#include "basics/resource_texts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "resource_ids.h"
#include "sheets/common/dialog_placement.h"
#include "sheets/common/module_dialog.h"
#include "stores/quick_print_exchange.h"

using namespace core;

namespace sheets {
namespace {

// Ties a check box to its bit in the mask. ShowMask and the click handling both walk the table
// below, so a box and its bit are paired in one place.
struct ItemBox {
    int id;
    DWORD bit;
};
constexpr ItemBox kItemBoxes[] = {{ids::kMultiplePageItemCheck, 0x100},
                                  {ids::kDuplexItemCheck, 0x200},
                                  {ids::kTonerSaveItemCheck, 0x400},
                                  {ids::kPaperSourceItemCheck, 0x001},
                                  {ids::kMediaTypeItemCheck, 0x002}};

// A working copy on the stack of ShowQuickPrintItemsDialog; the dialog reaches it through
// DWLP_USER while that call lasts.
struct DialogState {
    DWORD mask;
};

void ShowMask(HWND dialog, DWORD mask) {
    for (const ItemBox& box : kItemBoxes)
        CheckDlgButton(dialog, box.id, (mask & box.bit) ? BST_CHECKED : BST_UNCHECKED);
}

INT_PTR CALLBACK QuickPrintItemsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        if (const auto* state = reinterpret_cast<const DialogState*>(lParam))
            ShowMask(dialog, state->mask);
        PlaceDialog(dialog);
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    auto* state = reinterpret_cast<DialogState*>(GetWindowLongPtrW(dialog, DWLP_USER));
    const WORD id = LOWORD(wParam);
    if (id == IDOK || id == IDCANCEL) {
        EndDialog(dialog, id);
        return TRUE;
    }
    for (const ItemBox& box : kItemBoxes) {
        if (box.id != id || !state) continue;
        if (HIWORD(wParam) == BN_CLICKED) {
            state->mask = ToggledQuickPrintItem(state->mask, box.bit);
            // The marks are set again from the mask, because a click on the last checked box
            // changes nothing and its mark must stay.
            ShowMask(dialog, state->mask);
        }
        return TRUE;
    }
    return FALSE;
}

}  // namespace

DWORD ToggledQuickPrintItem(DWORD mask, DWORD bit) {
    if (!(mask & bit)) return mask | bit;
    // With 0x300, a click on 0x100 leaves 0x200. With only 0x200, clearing it would give 0, so the
    // mask stays as it is; ChooseQuickPrintItems does not open the dialog for a mask of 0.
    return (mask & ~bit) ? (mask & ~bit) : mask;
}

INT_PTR ShowQuickPrintItemsDialog(HWND owner, UiContext& context, DWORD& mask) {
    DialogState state{mask};
    const INT_PTR result = ShowModuleDialog(owner, context, ids::IDD_QUICK_PRINT_ITEMS,
                                            QuickPrintItemsProc, reinterpret_cast<LPARAM>(&state));
    // The caller's mask is written only on OK, so clicks before a Cancel are lost with the local
    // state.
    if (result == IDOK) mask = state.mask;
    return result;
}

void ChooseQuickPrintItems(HWND page, UiContext& context) {
    if (!context.settings.priv.quickPrintSetup || !context.printerName || !context.printerName[0])
        return;
    const std::u16string printer(context.printerName);
    const DWORD old = stores::ReadQuickPrintItems(printer);
    if (!old) return;
    DWORD mask = old;
    // Cancel and an unchanged mask both end here, with nothing written.
    if (ShowQuickPrintItemsDialog(page, context, mask) != IDOK || mask == old) return;
    // The companion rule runs only after the new mask was stored successfully.
    if (stores::WriteQuickPrintItems(printer, mask)) stores::QuickPrintCompanionRule(true);
}

}  // namespace sheets
