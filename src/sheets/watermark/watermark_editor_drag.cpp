// Dragging the watermark in the editor's preview: a press on the drawn watermark
// takes the mouse, each move shifts the offsets by one unit per screen pixel (as
// far as they stay within -100...100), and the release lets go.
#include <algorithm>
#include <utility>

#include "config/profile_text.h"
#include "controls/spin_control.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "resource_ids.h"
#include "sheets/common/page_frame.h"
#include "sheets/watermark/watermark_editor_parts.h"
#include "sheets/watermark/watermark_preview.h"
#include "sheets/watermark/watermark_shared.h"

using namespace core;
using namespace settings;

namespace sheets {
namespace {

// Bounds both offsets and also shifts them for the spins, which count from 0: -100 becomes 0 and
// 100 becomes 200.
constexpr LONG kLimit = 100;

// PtInRect finds no point in a rectangle whose left exceeds its right or whose top exceeds its
// bottom, so the edges are put in order first.
RECT Normalised(RECT r) {
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    return r;
}

long BoxValue(HWND dialog, int id) {
    // An empty box or one without a whole number counts as 0.
    return WholeNumber(ItemTextOf(dialog, id)).value_or(0);
}

// Shows a dragged offset in its box and spin.
void ShowOffset(HWND dialog, WatermarkEditor& editor, int box, int spin, LONG value) {
    // Setting the text notifies the dialog; the flag makes Command ignore it, as EditorMouseMove
    // has already stored the value.
    editor.filling = true;
    SetDlgItemTextW(dialog, box, config::DecimalText(value).c_str());
    editor.filling = false;
    SendDlgItemMessageW(dialog, spin, controls::kSpinSetPosition,
                        static_cast<WPARAM>(value + kLimit), 0);
}

}  // namespace

void EditorMouseDown(HWND dialog, WatermarkEditor& editor, POINT point) {
    HWND paper = GetDlgItem(dialog, ids::kWatermarkPreview);
    if (!paper) return;
    UiContext& c = *editor.context;
    POINT inPaper = point;
    // Mouse positions are relative to the dialog, while the drawn bounds are relative to the
    // preview control.
    MapWindowPoints(dialog, paper, &inPaper, 1);
    RECT client{};
    GetClientRect(paper, &client);
    const RECT area = Normalised(client);
    const RECT drawn = Normalised(c.watermark.drawnBounds);
    if (!PtInRect(&area, inPaper) || !PtInRect(&drawn, inPaper)) return;
    // Dragging sets explicit offsets, so auto-centring ends and the offset controls are enabled
    // again.
    if (c.watermark.autoCenter) {
        c.watermark.autoCenter = 0;
        CheckDlgButton(dialog, ids::kAutoCenterCheck, BST_UNCHECKED);
        ApplyStyleEnabling(dialog, editor);
    }
    c.watermark.dragging = 1;
    editor.previousCursor = SetCursor(LoadCursorW(nullptr, IDC_CROSS));
    // With the capture, moves and the release reach the dialog even when the pointer leaves it.
    SetCapture(dialog);
    editor.dragStart = point;
    editor.dragX = BoxValue(dialog, ids::kOffsetXEdit);
    editor.dragY = BoxValue(dialog, ids::kOffsetYEdit);
    RedrawWatermarkPreview(dialog, c);
}

void EditorMouseMove(HWND dialog, WatermarkEditor& editor, POINT point) {
    UiContext& c = *editor.context;
    if (!c.watermark.dragging) return;
    WatermarkSettings& w = c.settings.priv.ticket.watermark;
    // The distance is measured from the press, not from the last move. From offset 10, a press at
    // 200 and a move to 230 give 40.
    const LONG x = editor.dragX + (point.x - editor.dragStart.x);
    // Screen y grows downwards but the offset grows upwards, so moving 30 pixels down from 10
    // gives -20.
    const LONG y = editor.dragY - (point.y - editor.dragStart.y);
    if (x >= -kLimit && x <= kLimit) {
        w.offsetX = x;
        ShowOffset(dialog, editor, ids::kOffsetXEdit, ids::kOffsetXSpin, x);
        if (y >= -kLimit && y <= kLimit) {
            w.offsetY = y;
            ShowOffset(dialog, editor, ids::kOffsetYEdit, ids::kOffsetYSpin, y);
        }
    }
    RedrawWatermarkPreview(dialog, c);
}

void EditorMouseUp(HWND dialog, WatermarkEditor& editor) {
    UiContext& c = *editor.context;
    // A release without a drag must not touch the cursor or the capture.
    if (!c.watermark.dragging) return;
    SetCursor(editor.previousCursor);
    ReleaseCapture();
    c.watermark.dragging = 0;
    RedrawWatermarkPreview(dialog, c);
}

}  // namespace sheets
