// The watermark editor's values: the number boxes and their spins (size, darkness,
// angle, scaling, x and y), the text, the font and style lists, and "Automatically
// centered". Every change goes into the settings at once and redraws the preview.
#include <algorithm>
#include <string>

#include "config/profile_text.h"
#include "controls/spin_control.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "resource_ids.h"
#include "settings/settings_text.h"
#include "sheets/common/page_frame.h"
#include "sheets/watermark/watermark_editor_parts.h"
#include "sheets/watermark/watermark_preview.h"
#include "sheets/watermark/watermark_shared.h"

using namespace core;
using namespace settings;

namespace sheets {
namespace {

constexpr long kOffsetShift = 100;  // the x and y spins hold the offset + 100
constexpr long kFullTurn = 360;

// A number box, its spin and how a value of the box becomes the stored one.
enum class Value { kSize, kDarkness, kScale, kOffsetX, kOffsetY, kAngle };
struct NumberBox {
    int box;
    int spin;
    Value value;
};
constexpr NumberBox kNumberBoxes[] = {
    {ids::kSizeEdit, ids::kSizeSpin, Value::kSize},
    {ids::kDarknessEdit, ids::kDarknessSpin, Value::kDarkness},
    {ids::kBitmapScalingEdit, ids::kBitmapScalingSpin, Value::kScale},
    {ids::kOffsetXEdit, ids::kOffsetXSpin, Value::kOffsetX},
    {ids::kOffsetYEdit, ids::kOffsetYSpin, Value::kOffsetY},
    {ids::kAngleEdit, ids::kAngleSpin, Value::kAngle},
};

const NumberBox* BoxOf(int id) {
    for (const NumberBox& b : kNumberBoxes)
        if (b.box == id || b.spin == id) return &b;
    return nullptr;
}

// The spin's range (minimum, maximum).
std::pair<long, long> SpinRange(HWND dialog, int spin) {
    const auto range =
        static_cast<DWORD>(SendDlgItemMessageW(dialog, spin, controls::kSpinGetRange, 0, 0));
    return {static_cast<SHORT>(LOWORD(range)), static_cast<SHORT>(HIWORD(range))};
}

long Turned(long degrees) {
    return (degrees % kFullTurn + kFullTurn) % kFullTurn;
}

// Stores a spin position (already inside the spin's range) as the box's value; the
// value the box shows is returned.
long Store(WatermarkSettings& w, Value value, long position) {
    switch (value) {
        case Value::kSize:
            w.font.lfHeight = position;
            return position;
        case Value::kDarkness:
            w.darkness = static_cast<DWORD>(position);
            return position;
        case Value::kScale:
            w.scale = static_cast<WORD>(position);
            return position;
        case Value::kOffsetX:
            w.offsetX = position - kOffsetShift;
            return w.offsetX;
        case Value::kOffsetY:
            w.offsetY = position - kOffsetShift;
            return w.offsetY;
        case Value::kAngle:
            w.font.lfEscapement = Turned(position) * 10;
            return Turned(position);
    }
    return position;
}

// A box's value as the spin's position for it.
long PositionOf(Value value, long typed) {
    switch (value) {
        case Value::kOffsetX:
        case Value::kOffsetY:
            return typed + kOffsetShift;
        case Value::kAngle:
            return Turned(typed);
        default:
            return typed;
    }
}

// A change of a number box: a change the user did not type into the focused box
// only selects its text; other text that is a number is limited to the spin's
// range and stored (the box keeps what was typed).
void BoxChanged(HWND dialog, WatermarkEditor& editor, const NumberBox& number, HWND box) {
    if (GetFocus() == box && !SendMessageW(box, EM_GETMODIFY, 0, 0)) {
        SendMessageW(box, EM_SETSEL, 0, -1);
        return;
    }
    const auto typed = WholeNumber(ItemTextOf(dialog, number.box));
    if (!typed) return;
    const auto [low, high] = SpinRange(dialog, number.spin);
    const long position = std::clamp(PositionOf(number.value, *typed), low, high);
    const long stored =
        Store(editor.context->settings.priv.ticket.watermark, number.value, position);
    const long spun = number.value == Value::kAngle ? stored : position;
    SendDlgItemMessageW(dialog, number.spin, controls::kSpinSetPosition, static_cast<WPARAM>(spun),
                        0);
    RedrawWatermarkPreview(dialog, *editor.context);
}

void TextChanged(HWND dialog, WatermarkEditor& editor) {
    stores::SetWatermarkText(editor.context->settings.priv.ticket.watermark,
                             ItemTextOf(dialog, ids::kWatermarkTextEdit));
    RedrawWatermarkPreview(dialog, *editor.context);
}

void FontChosen(HWND dialog, WatermarkEditor& editor) {
    HWND list = GetDlgItem(dialog, ids::kFontList);
    const auto position = static_cast<int>(SendMessageW(list, CB_GETCURSEL, 0, 0));
    if (position < 0) return;
    SetWideField(editor.context->settings.priv.ticket.watermark.font.lfFaceName,
                 ComboEntryText(list, position));
    RedrawWatermarkPreview(dialog, *editor.context);
}

void StyleChosen(HWND dialog, WatermarkEditor& editor) {
    const auto position =
        static_cast<int>(SendDlgItemMessageW(dialog, ids::kStyleList, CB_GETCURSEL, 0, 0));
    if (position < 0) return;
    LOGFONTW& font = editor.context->settings.priv.ticket.watermark.font;
    font.lfItalic = static_cast<BYTE>(position & 1);
    font.lfWeight = (position & 2) ? 700 : 400;
    RedrawWatermarkPreview(dialog, *editor.context);
}

void AutoCenterClicked(HWND dialog, WatermarkEditor& editor) {
    UiContext& c = *editor.context;
    const bool on = IsDlgButtonChecked(dialog, ids::kAutoCenterCheck) == BST_CHECKED;
    if (on) {
        c.settings.priv.ticket.watermark.offsetX = 0;
        c.settings.priv.ticket.watermark.offsetY = 0;
        editor.filling = true;
        for (int box : {ids::kOffsetXEdit, ids::kOffsetYEdit})
            SetDlgItemTextW(dialog, box, u"0");
        editor.filling = false;
        for (int spin : {ids::kOffsetXSpin, ids::kOffsetYSpin})
            SendDlgItemMessageW(dialog, spin, controls::kSpinSetPosition, kOffsetShift, 0);
    }
    c.watermark.autoCenter = on ? 1 : 0;
    ApplyStyleEnabling(dialog, editor);
    RedrawWatermarkPreview(dialog, c);
}

}  // namespace

std::u16string AngleText(long degrees) {
    return config::DecimalText(degrees) + u" \u00B0";
}

bool EditorValueCommand(HWND dialog, WatermarkEditor& editor, WORD id, WORD code, HWND control) {
    if (const NumberBox* number = BoxOf(id); number && number->box == id) {
        if (code == EN_CHANGE) BoxChanged(dialog, editor, *number, control);
        return true;
    }
    switch (id) {
        case ids::kWatermarkTextEdit:
            if (code == EN_CHANGE) TextChanged(dialog, editor);
            return true;
        case ids::kFontList:
            if (code == CBN_SELCHANGE) FontChosen(dialog, editor);
            return true;
        case ids::kStyleList:
            if (code == CBN_SELCHANGE) StyleChosen(dialog, editor);
            return true;
        case ids::kAutoCenterCheck:
            if (code == BN_CLICKED) AutoCenterClicked(dialog, editor);
            return true;
        default:
            return false;
    }
}

void EditorSpinStepped(HWND dialog, WatermarkEditor& editor, HWND spin, SHORT position) {
    const NumberBox* number = BoxOf(GetDlgCtrlID(spin));
    if (!number) return;
    const auto [low, high] = SpinRange(dialog, number->spin);
    const long stored = Store(editor.context->settings.priv.ticket.watermark, number->value,
                              std::clamp<long>(position, low, high));
    const std::u16string shown =
        number->value == Value::kAngle ? AngleText(stored) : config::DecimalText(stored);
    editor.filling = true;
    SetDlgItemTextW(dialog, number->box, shown.c_str());
    editor.filling = false;
    SetFocus(GetDlgItem(dialog, number->box));
    RedrawWatermarkPreview(dialog, *editor.context);
}

}  // namespace sheets
