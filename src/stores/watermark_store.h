// Watermark definitions in the user's and the shared "KVWMARK.INI": the operations
// a printer context needs without a page.
#pragma once

#include <string>

#include "settings/driver_devmode.h"

namespace stores {

// The working state of the watermark of the settings (never stored).
struct WatermarkUiState {
    BYTE* bitmap;  // device-independent bitmap of a bitmap watermark
    DWORD bitmapSize;
    WCHAR* bitmapPath;
    DWORD colorCount;
    HWND watermarkPage;
    WORD currentIndex;  // 0xFFFF while a new one is being made
    WORD bitmapStyle;   // 1 bitmap, 0 text
    RECT drawnBounds;
    DWORD dragging;
    DWORD autoCenter;
    WCHAR* tempPath;
};

// What the store works on: the printer and its name (the section of its current
// watermark), the settings whose watermark is read, the working state and the heap
// that holds the state's blocks.
struct WatermarkTarget {
    HANDLE printer;
    const WCHAR* printerName;
    HANDLE heap;
    settings::DriverDevmode& settings;
    WatermarkUiState& state;
};

std::u16string WatermarkFilePath();
std::u16string SharedWatermarkFilePath();
// The printer's section: its name, or dmDeviceName when the name cannot be read.
std::u16string PrinterSectionName(const WatermarkTarget& target);

// Reads the printer's current watermark into the settings and the working state;
// false when the printer has none.
bool LoadCurrentWatermark(const WatermarkTarget& target);

// New-watermark defaults (text, font, darkness, offsets, scale, raster operation).
void SetNewWatermarkDefaults(settings::WatermarkSettings& watermark);

// Merges the watermarks of the shared file into the user's file.
void MergeSharedWatermarks(const std::u16string& userFilePath);

// Makes sure the temporary copy of a bitmap watermark exists for the printing side.
void PrepareWatermarkBitmap(const WatermarkTarget& target);

// Frees the bitmap, its path and the temporary path.
void ReleaseWatermarkBlocks(const WatermarkTarget& target);

// Reads the bitmap file into the working state; shows the bitmap error on failure.
bool LoadWatermarkBitmap(const std::u16string& path, const WatermarkTarget& target);

}  // namespace stores
