// The calls by which the Basic page keeps the Advanced page in step with its changes.
#include "sheets/advanced/advanced_link.h"

#include "platform/dialog.h"
#include "resource_ids.h"
#include "settings/sheet_lie.h"
#include "sheets/advanced/advanced_frame.h"
#include "sheets/advanced/duplex_sub_page.h"
#include "sheets/advanced/page_setting_sub_page.h"
#include "sheets/advanced/sub_pages.h"
#include "sheets/common/combo_items.h"
#include "sheets/common/page_frame.h"

using namespace core;

namespace sheets {
namespace {

// Only the pointer is kept, so the table must outlive its use; null means that no link is handed
// out.
const AdvancedPageCalls* gCalls = nullptr;

void SelectOutputPaper(HWND advanced, SHORT code) {
    SelectComboData(GetDlgItem(advanced, ids::kOutputPaperList), code);
}

void CheckScaling(HWND advanced, int mode) {
    // Mode 1 checks fit-to-paper and any other value checks Off. The range runs to the
    // free-scaling radio, so that one is cleared as well.
    CheckRadioButton(advanced, ids::kScalingOffRadio, ids::kFreeScalingRadio,
                     mode == 1 ? ids::kFitToPaperRadio : ids::kScalingOffRadio);
}

void PostScalingOff(HWND advanced) {
    // Imitates a click on the radio. Being posted, it is handled only after the caller has
    // returned to the message loop.
    PostMessageW(advanced, WM_COMMAND, MAKEWPARAM(ids::kScalingOffRadio, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(advanced, ids::kScalingOffRadio)));
}

void RefreshIfShowing(HWND advanced, SubPageKind kind) {
    UiContext* context = PageContext(advanced);
    // A kind that is not showing needs nothing here, since ShowSubPage runs its refresh when it is
    // chosen.
    if (!context || !IsShowing(*context, kind)) return;
    if (const SubPageOps& ops = SubPageOpsFor(kind); ops.refresh) ops.refresh(advanced, *context);
}

void UpdateDocumentSize(HWND advanced) {
    if (const UiContext* context = PageContext(advanced)) ShowDocumentSize(advanced, *context);
    RedrawControl(advanced, ids::kDocumentPicture);
    RedrawControl(advanced, ids::kOutputPicture);
}

// The sheet's shape changed: the duplex mode and the flip captions follow it.
void RenewFlips(HWND advanced) {
    UiContext* context = PageContext(advanced);
    if (!context) return;
    // The mode is stored before the captions are renewed, because RenewFlipCaptions works from the
    // same context.
    context->settings.dm.dmDuplex = settings::DuplexModeOf(context->settings);
    RenewFlipCaptions(advanced, *context);
    RedrawControl(advanced, ids::kDuplexPicture);
}

// With `manualDuplex` false the duplex radios stay as they are. The radio and the check box are
// set before the refresh, so that it finds the new state.
void UserSizeChosen(HWND advanced, bool manualDuplex, bool duplexOn) {
    if (manualDuplex)
        CheckRadioButton(advanced, ids::kDuplexUnitRadio, ids::kManualDuplexRadio,
                         ids::kManualDuplexRadio);
    CheckDlgButton(advanced, ids::kDuplexCheck, duplexOn ? BST_CHECKED : BST_UNCHECKED);
    RefreshIfShowing(advanced, kDuplexKind);
    HWND destinations = GetDlgItem(advanced, ids::kDestinationList);
    // CB_SETCURSEL does not notify the parent, so the change has to be posted separately for the
    // page to act on it.
    SendMessageW(destinations, CB_SETCURSEL, 0, 0);
    PostComboChange(destinations);
}

}  // namespace

// The entries are matched by position to the members of AdvancedPageCalls. Three of them share the
// signature taking only a window, so swapping those would still compile.
const AdvancedPageCalls kAdvancedPageCalls{
    SelectOutputPaper,  CheckScaling, PostScalingOff, RefreshIfShowing,
    UpdateDocumentSize, RenewFlips,   UserSizeChosen,
};

void SetAdvancedPageCalls(const AdvancedPageCalls* calls) {
    gCalls = calls;
}

AdvancedLink LinkToAdvancedPage(const UiContext& context) {
    // Either part missing gives an empty link, which tests false.
    if (!context.advancedPage || !gCalls) return {};
    return {context.advancedPage, gCalls};
}

}  // namespace sheets
