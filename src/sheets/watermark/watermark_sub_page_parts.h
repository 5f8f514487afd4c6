// The pieces of the Advanced page's Watermark sub-page, one file each: the
// sub-page's own controls, its New, Edit and Delete, and the custom-page group.
#pragma once

#include "core/ui_context.h"

namespace sheets {

// Every enabling rule of the group from the settings and the title list.
void ApplyWatermarkEnabling(HWND page, const core::UiContext& context);
// Tells the sheet that the page changed something.
void MarkWatermarkChanged(HWND page);

// "&New", "&Edit" and "De&lete" of the title list.
void NewWatermarkClicked(HWND page, core::UiContext& context);
void EditWatermarkClicked(HWND page, core::UiContext& context);
void DeleteWatermarkClicked(HWND page, core::UiContext& context);

// The custom-page group: its page box's list entry and the list of entries.
void InitCustomPageGroup(HWND page);
void FillCustomPageList(HWND page, core::UiContext& context);
// Commands of the group's controls (296-306); true when handled.
bool CustomPageCommand(HWND page, core::UiContext& context, WORD id, WORD code);

}  // namespace sheets
