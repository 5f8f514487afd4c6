// The parts of the Basic page shared by its files: the page start and Default, the
// change handlers of its controls and the picture click areas.
#pragma once

#include "core/ui_context.h"
#include "platform/window.h"

namespace sheets::basic {

// processorMode as the page sets it: 5 with the driver's print processor, else 1.
void SetProcessorMode(core::UiContext& c);
// The paper description, "Fit to"/scaling text and output paper name.
void SetPaperTexts(HWND page, const core::UiContext& c);
// Rebuilds both source lists and their enabling (the user-defined size and a page
// that may not be edited lock them).
void FillSources(HWND page, core::UiContext& c);
// Redraws one of the page's pictures.
void Redraw(HWND page, int id);
// Tells the sheet that the page changed something.
void MarkChanged(HWND page);

// Change handlers; each returns after the settings and the page agree again.
void PaperChanged(HWND page, core::UiContext& c);
void MultiplePageChanged(HWND page, core::UiContext& c);
void BorderChanged(HWND page, core::UiContext& c);
void OrientationChosen(HWND page, core::UiContext& c, SHORT orientation);
// Copies typed into the edit (`changed`: a change notification, not another one).
void CopiesEdited(HWND page, core::UiContext& c, bool changed);
void CopiesSpun(HWND page, core::UiContext& c);
void CollateClicked(HWND page, core::UiContext& c);
void MediaChanged(HWND page, core::UiContext& c);
void FirstSourceChanged(HWND page, core::UiContext& c);
void OtherSourceChanged(HWND page, core::UiContext& c);

// Mouse over the page and printer pictures (page client coordinates): the hand
// cursor and the capture over an active area; a click acts on it. Both return
// whether the point was over an active area.
bool PictureMouseMove(HWND page, const core::UiContext& c, POINT at);
bool PictureClick(HWND page, core::UiContext& c, POINT at);

}  // namespace sheets::basic
