// The Advanced page's answers to the sheet: activation work, leaving, apply and help.
#include <vector>

#include "platform/dialog.h"
#include "platform/propsheet.h"
#include "platform/shell.h"
#include "resource_ids.h"
#include "sheets/advanced/advanced_frame.h"
#include "sheets/advanced/advanced_parts.h"
#include "sheets/advanced/sub_pages.h"
#include "sheets/common/mark_accessories.h"
#include "sheets/common/page_frame.h"
#include "sheets/common/page_help.h"
#include "sheets/device_options/job_spooling_rules.h"

using namespace core;

namespace sheets::advanced {
namespace {

// The sheet help of each kind.
constexpr ULONG_PTR kKindHelp[kSubPageKinds] = {0x2200, 0x2300, 0x2400, 0x2100, 0x2500, 0x2600};

// One row covers the ids `first` to `last`, both included, with a single help context.
struct HelpRange {
    int first, last;
    DWORD context;
};

// Pop-up help: control ids to help contexts.
constexpr HelpRange kPopupHelp[] = {
    {ids::kIcon1Button, ids::kIcon1Button, 0xA200},
    {ids::kIcon2Button, ids::kIcon2Button, 0xA300},
    {ids::kIcon3Button, ids::kIcon3Button, 0xA400},
    {ids::kIcon4Button, ids::kIcon4Button, 0xA100},
    {ids::kIcon5Button, ids::kIcon5Button, 0xA500},
    {ids::kIcon6Button, ids::kIcon6Button, 0xA600},
    // Print Quality
    {ids::kResolutionLabel, ids::kResolution300Radio, 0x2210},
    {ids::kTonerSaveLabel, ids::kTonerSaveOnRadio, 0x2220},
    {245, 245, 0xA230},  // no control of the page has this id
    {247, 247, 0xA230},  // no control of the page has this id
    {ids::kGrayImproveCheck, ids::kGrayImproveCheck, 0x2235},
    {248, 248, 0xA240},  // no control of the page has this id
    // Duplex
    {ids::kDuplexCheck, ids::kManualDuplexRadio, 0x2300},
    {ids::kDuplexTypeLabel, ids::kFlipType5Radio, 0x2300},
    {ids::kBindingOffsetCheck, ids::kOffsetEdit, 0x2300},
    {ids::kOffsetMmRadio, ids::kOffsetInchRadio, 0x2300},
    // Watermark
    {ids::kUseWatermarkCheck, ids::kWatermarkTitleList, 0xA401},
    {ids::kDeleteWatermarkButton, ids::kDeleteWatermarkButton, 0xA401},
    {ids::kEditWatermarkButton, ids::kEditWatermarkButton, 0x2410},
    {ids::kNewWatermarkButton, ids::kNewWatermarkButton, 0x2410},
    {ids::kPrintWatermarkLabel, ids::kPrintWatermarkLabel, 0xA402},
    {ids::kWatermarkPagesList, ids::kWatermarkPagesList, 0xA402},
    {ids::kCustomPageGroup, ids::kCustomTitleList, 0xA403},
    // Page Setting
    {ids::kScalingLabel, ids::kFreeScalingSpin, 0x2110},
    {ids::kMirrorPrintCheck, ids::kMirrorPrintCheck, 0x2120},
    {ids::kReversePrintCheck, ids::kReversePrintCheck, 0x2120},
    // Device Options
    {ids::kPrinterFunctionLabel, ids::kPrinterFunctionLabel, 0x2500},
    {ids::kPrinterFunctionList, ids::kPrinterFunctionList, 0xA500},
    {ids::kStoredJobsPicture, ids::kStoredJobsPicture, 0x2510},
    {ids::kJobSpoolingGroup, ids::kProofRadio, 0xA510},
    {ids::kUserNameLabel, ids::kJobNameEdit, 0x2512},
    {ids::kPasswordLabel, ids::kPasswordEdit, 0x2512},
    {ids::kQuickPrintGroup, ids::kQuickPrintSettingButton, 0xA520},
    {ids::kSleepTimeGroup, ids::kSleepTimerSpin, 0x2530},
    {ids::kStatusMonitorGroup, ids::kStatusMonitorOffRadio, 0xA540},
    {ids::kMacroGroup, ids::kMacroSettingButton, 0x2551},
    {ids::kAdministratorGroup, ids::kAdministratorSettingButton, 0x2560},
    {ids::kInsertCommandGroup, ids::kInsertCommandButton, 0x2570},
    {ids::kPageProtectGroup, ids::kPrinterMemoryEdit, 0x2580},
    {ids::kDateTimeGroup, ids::kDateTimeSettingButton, 0x2590},
    {ids::kDensityGroup, ids::kDensityLevelLabel, 0x2591},
    {ids::kDensityValueText, ids::kDensityBar, 0x2591},
    {ids::kHrcLabel, ids::kHrcList, 0x2245},
    {ids::kTrueTypeGroup, ids::kTrueTypeModeList, 0x2247},
    {ids::kPrinterFontsCheck, ids::kPrinterFontsCheck, 0x2248},
    // Destination
    {ids::kDestinationLabel, ids::kAvoidFullCheck, 0xA601},
    {ids::kMailboxMonitorCheck, ids::kMailboxMonitorCheck, 0xA604},
    {ids::kStapleCheck, ids::kJobOffsetCheck, 0xA601},
    {ids::kMailboxNumberLabel, ids::kMailboxNumberList, 0xA602},
    {ids::kEditMailboxUsersButton, ids::kEditMailboxUsersButton, 0x2610},
    {ids::kUserSettingLabel, ids::kDeleteUserSettingButton, 0xA603},
};

// The pairs (control id, context) ended by zeros. For the context menu an icon
// takes the entry of the kind it shows, so that its help follows the sub-page.
std::vector<DWORD> PopupHelpTable(const UiContext& context, bool iconsByKind) {
    // Writes one pair for each id of each row, so a row spanning four ids adds eight values.
    std::vector<DWORD> table;
    for (const HelpRange& range : kPopupHelp) {
        for (int id = range.first; id <= range.last; ++id) {
            DWORD help = range.context;
            const int icon = id - ids::kIcon1Button;
            if (iconsByKind && icon >= 0 && icon < kMaxIcons) {
                const int kind = context.iconPages[icon];
                // Indexing kPopupHelp by kind works only while its first six rows are the icon
                // rows in the order of the kinds. If the first icon shows kind 3, it gets 0xA100
                // from row 3 instead of its own 0xA200. A kind past the last gets context 0.
                help = kind < kSubPageKinds ? kPopupHelp[kind].context : 0;
            }
            table.push_back(static_cast<DWORD>(id));
            table.push_back(help);
        }
    }
    // ShowPopupHelp receives a bare pointer without a length, so this pair is what marks the end.
    table.push_back(0);
    table.push_back(0);
    return table;
}

// The refresh requests the page answers at activation, in the order they are done,
// with the sub-page that answers each.
struct PendingWork {
    // The flag in pendingRefresh that requests this work.
    BYTE bit;
    int kind;
};
constexpr PendingWork kPendingWork[] = {{kRefreshDestination, kDestinationKind},
                                        {kRefreshMemory, kDeviceOptionsKind},
                                        {kRefreshDuplex, kDuplexKind},
                                        {kRefreshOutputPapers, kPageSettingKind}};

// Does the requested refreshes first, then gives each kind that has an `activated` step its turn,
// whether or not it is showing.
void Activated(HWND page, UiContext& context) {
    // A reference, so clearing a bit changes the settings themselves. It also means that a bit set
    // by one handler for a later row is still served in this pass, while one for an earlier row
    // waits for the next activation.
    BYTE& bits = context.settings.priv.pendingRefresh;
    for (const PendingWork& work : kPendingWork) {
        if (!(bits & work.bit)) continue;
        if (const SubPageOps& ops = SubPageOpsFor(work.kind); ops.pending)
            ops.pending(page, context, work.bit);
        // Cleared even when the kind has no `pending` step, so a request does not stay behind.
        bits &= static_cast<BYTE>(~work.bit);
    }
    for (int kind = 0; kind < kSubPageKinds; ++kind)
        if (const SubPageOps& ops = SubPageOpsFor(kind); ops.activated)
            ops.activated(page, context);
    RedrawControl(page, ids::kDuplexPicture);
    RedrawControl(page, ids::kDestinationPicture);
}

void QuitHelp(HWND page, const UiContext& context) {
    QuitPageHelp(page, context);
}

// Works in stages: the check, `apply` for all kinds, the report to the sheet, then `applied` for
// all kinds. The check stands before the first `apply`, so a refusal leaves no sub-page applied
// while others are not.
void Apply(HWND page, UiContext& context) {
    if (!SubPagesMayLeave(page, context)) {
        // This result keeps the sheet open and leaves the current page in front.
        SetWindowLongPtrW(page, DWLP_MSGRESULT, PSNRET_INVALID_NOCHANGEPAGE);
        return;
    }
    for (int kind = 0; kind < kSubPageKinds; ++kind)
        if (const SubPageOps& ops = SubPageOpsFor(kind); ops.apply) ops.apply(page, context);
    // Reported only after the last `apply`, so that the context already holds what the sub-pages
    // stored; work that has to follow the report belongs in `applied`.
    ReportApplyOk(page, context, DocumentPage::Advanced);
    for (int kind = 0; kind < kSubPageKinds; ++kind)
        if (const SubPageOps& ops = SubPageOpsFor(kind); ops.applied) ops.applied(page, context);
}

}  // namespace

// Shared by icon clicks, leaving the page and Apply. Unless NamesDemanded holds for the settings,
// no sub-page is asked at all. The first refusal ends the loop, so the kinds after it are not
// asked.
bool SubPagesMayLeave(HWND page, UiContext& context) {
    if (!spooling::NamesDemanded(context.settings.priv)) return true;
    for (int kind = 0; kind < kSubPageKinds; ++kind)
        if (const SubPageOps& ops = SubPageOpsFor(kind);
            ops.mayLeave && !ops.mayLeave(page, context))
            return false;
    return true;
}

// TRUE means that the code was handled and that the sheet reads the answer from DWLP_MSGRESULT.
// The answer is written after the work, because messages the page handles meanwhile could
// overwrite it.
INT_PTR Notified(HWND page, UiContext& context, UINT code) {
    switch (code) {
        case PSN_SETACTIVE:
            Activated(page, context);
            // Zero accepts the activation.
            SetWindowLongPtrW(page, DWLP_MSGRESULT, 0);
            return TRUE;
        case PSN_KILLACTIVE: {
            // TRUE as the answer keeps the page active. Help is closed only when the page is
            // really left, so it stays open after a refusal. The sheet sends this code before
            // PSN_APPLY too, so pressing Apply on this page can run the check twice.
            const bool stay = !SubPagesMayLeave(page, context);
            if (!stay) QuitHelp(page, context);
            SetWindowLongPtrW(page, DWLP_MSGRESULT, stay ? TRUE : FALSE);
            return TRUE;
        }
        case PSN_APPLY:
            Apply(page, context);
            return TRUE;
        case PSN_RESET:
            QuitHelp(page, context);
            return TRUE;
        case PSN_HELP: {
            const int kind = ShowingKind(context);
            // The topic follows the sub-page that is showing: kind 3 opens 0x2100. The range test
            // keeps kNoSubPage and unknown kinds from indexing kKindHelp.
            if (kind >= 0 && kind < kSubPageKinds) OpenPageHelp(page, context, kKindHelp[kind]);
            return TRUE;
        }
    }
    return FALSE;
}

void PopupHelp(HWND page, const UiContext& context, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!context.helpFile) return;
    // For the context menu the icons take the help of the kinds they show; for any other message
    // they keep the contexts of their own rows. The vector is local, so the pointer passed on is
    // valid only during the ShowPopupHelp call.
    const std::vector<DWORD> table = PopupHelpTable(context, message == WM_CONTEXTMENU);
    ShowPopupHelp(page, context, message, wParam, lParam, table.data());
}

}  // namespace sheets::advanced
