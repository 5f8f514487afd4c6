// Watermark definitions in the user's and the shared "KVWMARK.INI": the operations
// a printer context needs without a page.
#pragma once

#include <string>

#include "core/ui_context.h"

std::u16string WatermarkFilePath();
std::u16string SharedWatermarkFilePath();
// The printer's section: its name, or dmDeviceName when the name cannot be read.
std::u16string PrinterSectionName(const UiContext& context);

// Reads the printer's current watermark into the settings and the working state;
// false when the printer has none.
bool LoadCurrentWatermark(UiContext& context);

// New-watermark defaults (text, font, darkness, offsets, scale, raster operation).
void SetNewWatermarkDefaults(WatermarkSettings& watermark);

// Merges the watermarks of the shared file into the user's file.
void MergeSharedWatermarks(const std::u16string& userFilePath);

// Makes sure the temporary copy of a bitmap watermark exists for the printing side.
void PrepareWatermarkBitmap(UiContext& context);

// Frees the bitmap, its path and the temporary path.
void ReleaseWatermarkBlocks(UiContext& context);

// Reads the bitmap file into the working state; shows the bitmap error on failure.
bool LoadWatermarkBitmap(const std::u16string& path, UiContext& context);
