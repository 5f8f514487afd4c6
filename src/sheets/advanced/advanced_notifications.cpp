// The Advanced page's answers to the sheet: activation work, leaving, apply and help.
#include <vector>

#include "platform/dialog.h"
#include "platform/propsheet.h"
#include "platform/shell.h"
#include "resource_ids.h"
#include "sheets/common/page_help.h"
#include "sheets/advanced/advanced_frame.h"
#include "sheets/advanced/advanced_parts.h"
#include "sheets/device_options/job_spooling_rules.h"
#include "sheets/common/mark_accessories.h"
#include "sheets/common/page_frame.h"
#include "sheets/advanced/sub_pages.h"

using namespace core;

namespace sheets::advanced {
namespace {

// The sheet help of each kind.
constexpr ULONG_PTR kKindHelp[kSubPageKinds] = {0x2200, 0x2300, 0x2400, 0x2100, 0x2500, 0x2600};

struct HelpRange {
    int first, last;
    DWORD context;
};

// Pop-up help: control ids to help contexts.
constexpr HelpRange kPopupHelp[] = {
    {191, 191, 0xA200},
    {192, 192, 0xA300},
    {193, 193, 0xA400},
    {194, 194, 0xA100},
    {195, 195, 0xA500},
    {196, 196, 0xA600},
    // Print Quality
    {235, 239, 0x2210},
    {241, 243, 0x2220},
    {245, 245, 0xA230},
    {247, 247, 0xA230},
    {ids::kGrayImproveCheck, ids::kGrayImproveCheck, 0x2235},
    {248, 248, 0xA240},
    // Duplex
    {255, 257, 0x2300},
    {259, 265, 0x2300},
    {267, 268, 0x2300},
    {270, 271, 0x2300},
    // Watermark
    {283, 286, 0xA401},
    {288, 288, 0xA401},
    {287, 287, 0x2410},
    {289, 289, 0x2410},
    {290, 290, 0xA402},
    {307, 307, 0xA402},
    {297, 306, 0xA403},
    // Page Setting
    {207, 215, 0x2110},
    {217, 217, 0x2120},
    {228, 228, 0x2120},
    // Device Options
    {309, 309, 0x2500},
    {310, 310, 0xA500},
    {377, 377, 0x2510},
    {358, 363, 0xA510},
    {364, 368, 0x2512},
    {370, 371, 0x2512},
    {341, 344, 0xA520},
    {317, 323, 0x2530},
    {325, 327, 0xA540},
    {331, 340, 0x2551},
    {372, 373, 0x2560},
    {328, 330, 0x2570},
    {311, 315, 0x2580},
    {374, 376, 0x2590},
    {396, 400, 0x2591},
    {402, 403, 0x2591},
    {378, 379, 0x2245},
    {384, 386, 0x2247},
    {387, 387, 0x2248},
    // Destination
    {406, 408, 0xA601},
    {421, 421, 0xA604},
    {409, 410, 0xA601},
    {412, 413, 0xA602},
    {414, 414, 0x2610},
    {416, 419, 0xA603},
};

// The pairs (control id, context) ended by zeros. For the context menu an icon
// takes the entry of the kind it shows, so that its help follows the sub-page.
std::vector<DWORD> PopupHelpTable(const UiContext& context, bool iconsByKind) {
    std::vector<DWORD> table;
    for (const HelpRange& range : kPopupHelp) {
        for (int id = range.first; id <= range.last; ++id) {
            DWORD help = range.context;
            const int icon = id - ids::kIcon1Button;
            if (iconsByKind && icon >= 0 && icon < kMaxIcons) {
                const int kind = context.iconPages[icon];
                help = kind < kSubPageKinds ? kPopupHelp[kind].context : 0;
            }
            table.push_back(static_cast<DWORD>(id));
            table.push_back(help);
        }
    }
    table.push_back(0);
    table.push_back(0);
    return table;
}

// The refresh requests the page answers at activation, in the order they are done,
// with the sub-page that answers each.
struct PendingWork {
    BYTE bit;
    int kind;
};
constexpr PendingWork kPendingWork[] = {{kRefreshDestination, kDestinationKind},
                                        {kRefreshMemory, kDeviceOptionsKind},
                                        {kRefreshDuplex, kDuplexKind},
                                        {kRefreshOutputPapers, kPageSettingKind}};

void Activated(HWND page, UiContext& context) {
    BYTE& bits = context.settings.priv.pendingRefresh;
    for (const PendingWork& work : kPendingWork) {
        if (!(bits & work.bit)) continue;
        if (const SubPageOps& ops = SubPageOpsFor(work.kind); ops.pending)
            ops.pending(page, context, work.bit);
        bits &= static_cast<BYTE>(~work.bit);
    }
    for (int kind = 0; kind < kSubPageKinds; ++kind)
        if (const SubPageOps& ops = SubPageOpsFor(kind); ops.activated)
            ops.activated(page, context);
    RedrawControl(page, ids::kDuplexPicture);
    RedrawControl(page, ids::kDestinationPicture);
}

bool* HelpOpened(HWND page) {
    FrameState* state = State(page);
    return state ? &state->helpOpened : nullptr;
}

void QuitHelp(HWND page, const UiContext& context) {
    QuitPageHelp(page, context, HelpOpened(page));
}

void Apply(HWND page, UiContext& context) {
    if (!SubPagesMayLeave(page, context)) {
        SetWindowLongPtrW(page, DWLP_MSGRESULT, PSNRET_INVALID_NOCHANGEPAGE);
        return;
    }
    for (int kind = 0; kind < kSubPageKinds; ++kind)
        if (const SubPageOps& ops = SubPageOpsFor(kind); ops.apply) ops.apply(page, context);
    ReportApplyOk(page, context, DocumentPage::Advanced);
    for (int kind = 0; kind < kSubPageKinds; ++kind)
        if (const SubPageOps& ops = SubPageOpsFor(kind); ops.applied) ops.applied(page, context);
}

}  // namespace

bool SubPagesMayLeave(HWND page, UiContext& context) {
    if (!spooling::NamesDemanded(context.settings.priv)) return true;
    for (int kind = 0; kind < kSubPageKinds; ++kind)
        if (const SubPageOps& ops = SubPageOpsFor(kind);
            ops.mayLeave && !ops.mayLeave(page, context))
            return false;
    return true;
}

INT_PTR Notified(HWND page, UiContext& context, UINT code) {
    switch (code) {
        case PSN_SETACTIVE:
            Activated(page, context);
            SetWindowLongPtrW(page, DWLP_MSGRESULT, 0);
            return TRUE;
        case PSN_KILLACTIVE: {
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
            if (kind >= 0 && kind < kSubPageKinds)
                OpenPageHelp(page, context, kKindHelp[kind], HelpOpened(page));
            return TRUE;
        }
    }
    return FALSE;
}

void PopupHelp(HWND page, const UiContext& context, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!context.helpFile) return;
    const std::vector<DWORD> table = PopupHelpTable(context, message == WM_CONTEXTMENU);
    ShowPopupHelp(context, message, wParam, lParam, table.data(), HelpOpened(page));
}

}  // namespace sheets::advanced
