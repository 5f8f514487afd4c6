// Watermark definitions in the user's and the shared "KVWMARK.INI": loading the
// printer's current watermark into the settings, saving, deleting and merging
// definitions, the custom-page entries, and the temporary copies of bitmap files.
// Nothing here shows a message; the pages tell the user.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

constexpr WORD kNewWatermark = 0xFFFF;

// What the store works on: the printer and its name (the section of its current
// watermark), the settings whose watermark is read, the working state and the heap
// that holds the state's blocks. `userDefault`: the printer's default document
// settings are being edited, so saved watermarks go to the shared file as well.
struct WatermarkTarget {
    HANDLE printer;
    const WCHAR* printerName;
    HANDLE heap;
    settings::DriverDevmode& settings;
    WatermarkUiState& state;
    DWORD userDefault = 0;
};

// The user's file ("KVWMARK.INI" in the Windows folder) and the shared one (in the
// printer-driver folder's subfolder "3").
std::u16string WatermarkFilePath();
std::u16string SharedWatermarkFilePath();
// The printer's section: its name, or dmDeviceName when the name cannot be read.
std::u16string PrinterSectionName(const WatermarkTarget& target);

// The titles of a file's index section in key order (up to the first missing key).
std::vector<std::u16string> WatermarkTitles(const std::u16string& file);

// The watermark text in the settings: UTF-16 text stored in the 8-bit code page,
// cut to at most 31 bytes without splitting a character; and read back.
void SetWatermarkText(settings::WatermarkSettings& watermark, std::u16string_view text);
std::u16string WatermarkText(const settings::WatermarkSettings& watermark);

struct LoadedWatermark {
    std::u16string title;
    bool bitmapFailed = false;  // a bitmap watermark whose file could not be read
};

// Reads the printer's current watermark into the settings and the working state
// ("Current" is reset to "0" when it is missing or names no watermark). Nothing when
// the printer has none. With `readBitmap` false a bitmap watermark's file is only
// named, not read.
std::optional<LoadedWatermark> LoadCurrentWatermark(const WatermarkTarget& target,
                                                    bool readBitmap = true);

// Writes "Current" of the printer's section.
void SetCurrentWatermark(const WatermarkTarget& target, int position);

// What the editor saves: the title at `position` of a title list of `count` entries,
// and the texts of its controls.
struct WatermarkSave {
    std::u16string title;
    int position = 0;
    int count = 0;
    bool bitmap = false;
    std::u16string text;  // the text box (text style)
    std::u16string face;  // the font box
    int style = 0;        // 0 regular, 1 italic, 2 bold, 3 bold italic
    std::u16string file;  // the bitmap file box (bitmap style)
};

// Saves the watermark of the settings under the title, makes it the printer's
// current one and, for a bitmap, refreshes its temporary copy.
void SaveWatermark(const WatermarkTarget& target, const WatermarkSave& save);

// Removes the watermark at `position` of the index section: its temporary copy, its
// section and the whole index section (the caller writes the index anew), and
// with `userDefault` its place in the shared file.
void RemoveWatermark(const WatermarkTarget& target, int position);
// Writes the index section anew: key i = titles[i].
void WriteWatermarkIndex(const std::vector<std::u16string>& titles);
// Deletes the user's file: every printer's watermarks.
void DeleteAllWatermarks();

// New-watermark defaults (text, font, darkness, offsets, scale, raster operation).
void SetNewWatermarkDefaults(settings::WatermarkSettings& watermark);
// The face for a watermark without one: the resource module's string 65280, else
// the Japanese Gothic face for language 11, else `fallback`.
std::u16string WatermarkFace(const settings::DriverDevmode& settings,
                             std::u16string_view fallback = u"Arial");

// Merges the watermarks of the shared file into the user's file.
void MergeSharedWatermarks(const std::u16string& userFilePath);

// Makes sure the temporary copy of a bitmap watermark exists for the printing side.
void PrepareWatermarkBitmap(const WatermarkTarget& target);

// Frees the bitmap, its path and the temporary path.
void ReleaseWatermarkBlocks(const WatermarkTarget& target);
// Replaces the bitmap path block by a copy of `path`.
void SetWatermarkBitmapPath(const WatermarkTarget& target, std::u16string_view path);
// Reads the bitmap file into the working state, replacing the bitmap when the file
// is there (none when it is not a usable bitmap); false on any failure.
bool ReadWatermarkBitmap(const std::u16string& path, const WatermarkTarget& target);

// Custom-page entries of the printer's section: page 1-99, or -1 for "Other" (all
// other pages); index of a watermark, or -1 for none.
struct CustomPage {
    int page;
    int index;
};
constexpr int kOtherPages = -1;
// In ascending page order, "Other" last.
std::vector<CustomPage> CustomPages(const WatermarkTarget& target);
void SetCustomPage(const WatermarkTarget& target, int page, int index);
void DeleteCustomPage(const WatermarkTarget& target, int page);

}  // namespace stores
