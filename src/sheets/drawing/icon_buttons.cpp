// The Advanced page's sub-page icons and the Support page's picture buttons: a frame
// by the draw request and state, and a centred bitmap moved one pixel when pressed.
#include "sheets/drawing/frames.h"

#include "resource_ids.h"
#include "sheets/drawing/item_pictures.h"
#include "sheets/drawing/module_bitmaps.h"

namespace sheets {
namespace {

// The shift is kept apart from the frame because the two don't map one to one: an unfocused
// current icon has kFrameSunkenDark, not kFramePressed, yet its picture still moves.
struct ButtonLook {
    int frame;
    bool pressed;
};

// ODA_DRAWENTIRE is tested first, so a request that also carries ODA_FOCUS or ODA_SELECT is
// answered as a full redraw.
ButtonLook IconLook(UINT action, UINT state, bool current) {
    const bool focus = (state & ODS_FOCUS) != 0;
    const bool selected = (state & ODS_SELECTED) != 0;
    if (action & ODA_DRAWENTIRE) {
        if (focus)
            return (selected || current) ? ButtonLook{kFramePressed, true}
                                         : ButtonLook{kFrameFocused, false};
        return current ? ButtonLook{kFrameSunkenDark, true} : ButtonLook{kFrameRaised, false};
    }
    if (action & ODA_FOCUS) {
        if (selected || current) return ButtonLook{kFramePressed, true};
        return ButtonLook{focus ? kFrameFocused : kFrameRaised, false};
    }
    // Without the other two action bits, `current` plays no part: ODS_SELECTED alone decides, and
    // a released icon gets the focused frame.
    return selected ? ButtonLook{kFramePressed, true} : ButtonLook{kFrameFocused, false};
}

}  // namespace

void DrawSubPageIcon(const DRAWITEMSTRUCT& item, int kind, bool current, DrawTrace* trace) {
    const ButtonLook look = IconLook(item.itemAction, item.itemState, current);
    DrawFrame(item.hDC, item.rcItem, look.frame, trace);
    DrawCentredSquare(item.hDC, ids::IDB_QUALITY_ICON + kind, item.rcItem, 32, look.pressed ? 1 : 0,
                      trace);
}

// The picture moves only while the button is both selected and focused. A selection change in any
// other state gives the focused frame, even without ODS_FOCUS.
void DrawSupportButton(const DRAWITEMSTRUCT& item, DrawTrace* trace) {
    const bool focus = (item.itemState & ODS_FOCUS) != 0;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    const int button = static_cast<int>(item.CtlID) - ids::kWebSupportButton;
    // Pictures follow the control ids: the control at kWebSupportButton + 1 takes bitmap
    // IDB_WEB_SUPPORT_BUTTON + 1. Only button 0 has a disabled picture.
    int id = ids::IDB_WEB_SUPPORT_BUTTON + button;
    if (button == 0 && (item.itemState & ODS_DISABLED)) id = ids::IDB_WEB_SUPPORT_DISABLED;
    const bool pressed = selected && focus;
    int frame = kFrameRaised;
    if (pressed) {
        frame = kFramePressed;
    } else if (focus || (item.itemAction & ODA_SELECT)) {
        frame = kFrameFocused;
    }
    DrawFrame(item.hDC, item.rcItem, frame, trace);
    DrawCentredSquare(item.hDC, id, item.rcItem, 48, pressed ? 1 : 0, trace);
}

}  // namespace sheets
