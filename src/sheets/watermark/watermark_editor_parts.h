// The pieces of the watermark editor (dialog 107), one file each: the dialog and
// its buttons, filling the controls, the value boxes with their spins, and
// dragging the watermark in the preview.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/ui_context.h"

namespace sheets {

// What the dialog keeps while it is open: its context, the copies that Cancel puts
// back, and the drag under way.
struct WatermarkEditor {
    core::UiContext* context = nullptr;
    settings::WatermarkSettings savedSettings{};
    stores::WatermarkUiState savedState{};
    // The blocks of the working state, copied, so that Cancel can rebuild them.
    std::vector<BYTE> savedBitmap;
    std::u16string savedPath;
    std::u16string savedTemp;
    bool filling = false;  // the controls are being filled: their notices change nothing
    POINT dragStart{};
    LONG dragX = 0;
    LONG dragY = 0;
    HCURSOR previousCursor = nullptr;
};

WatermarkEditor* EditorOf(HWND dialog);

// Filling the controls from the settings and the working state.
void FillEditorLists(HWND dialog, WatermarkEditor& editor);
void FillEditor(HWND dialog, WatermarkEditor& editor);
// The controls of the style (text or bitmap) and of the position enabled as they say.
void ApplyStyleEnabling(HWND dialog, const WatermarkEditor& editor);
// The angle box's text: the degrees and " °".
std::u16string AngleText(long degrees);

// Notices of the value boxes and their spins, the text, font and style controls and
// "Automatically centered"; true when handled.
bool EditorValueCommand(HWND dialog, WatermarkEditor& editor, WORD id, WORD code, HWND control);
void EditorSpinStepped(HWND dialog, WatermarkEditor& editor, HWND spin, SHORT position);

// Dragging the watermark in the preview: button down, move and up, in the dialog's
// client coordinates.
void EditorMouseDown(HWND dialog, WatermarkEditor& editor, POINT point);
void EditorMouseMove(HWND dialog, WatermarkEditor& editor, POINT point);
void EditorMouseUp(HWND dialog, WatermarkEditor& editor);

}  // namespace sheets
