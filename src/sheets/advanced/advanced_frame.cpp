// The Advanced page's sub-page switching and the steps its handlers share.
#include "sheets/advanced/advanced_frame.h"

#include "platform/propsheet.h"
#include "resource_ids.h"
#include "sheets/advanced/sub_pages.h"
#include "sheets/common/page_frame.h"

using namespace core;

namespace sheets {
namespace {

// Both ends belong to the range.
struct IdRange {
    int first;
    int last;
};

// Every group of the page's lower area; the device options own 309-403 and
// 1010-1011, of which their function list shows one group at a time.
constexpr IdRange kAllGroups[] = {{229, 249}, {250, 278},   {279, 308}, {200, 228},
                                  {309, 403}, {1010, 1011}, {404, 426}};
// What the frame shows for each kind.
constexpr IdRange kKindRanges[kSubPageKinds] = {{229, 249}, {250, 278}, {279, 308},
                                                {200, 228}, {309, 310}, {404, 426}};

}  // namespace

int ShowingKind(const UiContext& context) {
    // An icon number past the bar is answered before it can index iconPages.
    if (context.currentIcon >= kMaxIcons) return kNoSubPage;
    return context.iconPages[context.currentIcon];
}

void ShowGroupControl(HWND control, bool shown) {
    // The id ranges are walked number by number, and GetDlgItem gives null for an id without a
    // control.
    if (!control) return;
    EnableWindow(control, shown);
    ShowWindow(control, shown ? SW_SHOW : SW_HIDE);
    if (shown)
        RestoreAccessKey(control);
    else
        SuppressAccessKey(control);
}

// Hiding comes first because the ranges in kAllGroups cover whatever the previous kind left
// visible. The refresh comes last because showing a range enables all its controls; a sub-page
// that wants some of them disabled or hidden can only do so afterwards.
void ShowSubPage(HWND page, UiContext& context, int kind) {
    for (const IdRange& group : kAllGroups)
        for (int id = group.first; id <= group.last; ++id)
            ShowGroupControl(GetDlgItem(page, id), false);
    // Returning here, after the hiding, leaves the lower area empty.
    if (kind < 0 || kind >= kSubPageKinds) return;
    for (int id = kKindRanges[kind].first; id <= kKindRanges[kind].last; ++id)
        ShowGroupControl(GetDlgItem(page, id), true);
    EnableControl(page, ids::kDefaultButton, context.editable != 0);
    if (const SubPageOps& ops = SubPageOpsFor(kind); ops.refresh) ops.refresh(page, context);
}

// Unlike ShowGroupControl, this leaves visibility and access keys alone.
void EnableControls(HWND page, int first, int last, bool on) {
    for (int id = first; id <= last; ++id)
        if (HWND control = GetDlgItem(page, id)) EnableWindow(control, on);
}

void EnableControl(HWND page, int id, bool on) {
    if (HWND control = GetDlgItem(page, id)) EnableWindow(control, on);
}

void MarkPageChanged(HWND page) {
    // The parent of a page is the property sheet, which enables its Apply button on PSM_CHANGED.
    SendMessageW(GetParent(page), PSM_CHANGED, reinterpret_cast<WPARAM>(page), 0);
}

void RedrawControl(HWND page, int id) {
    // The control is only marked for painting; it is drawn when its WM_PAINT is handled.
    if (HWND control = GetDlgItem(page, id)) InvalidateRect(control, nullptr, TRUE);
}

SubPageView FrameView(const UiContext& context) {
    SubPageView view;
    view.showingKind = ShowingKind(context);
    view.iconPages = context.iconPages;
    // The preview comes from the watermark kind's operations whichever kind is showing.
    view.watermarkPreview = SubPageOpsFor(kWatermarkKind).preview;
    return view;
}

}  // namespace sheets
