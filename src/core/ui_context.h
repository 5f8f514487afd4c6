// The printer context: the working state of one use of a printer's document
// settings. It lives on its own heap, which also holds every string copied for it.
#pragma once

#include <cstddef>

#include "config/printer_data_record.h"
#include "settings/description_facts.h"
#include "settings/driver_devmode.h"

namespace description {
struct PackedDescription;
}
using description::PackedDescription;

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

// A mailbox user and the tray of the mailbox.
struct MailboxUser {
    WCHAR name[32];
    WORD tray;
};

struct MailboxUsers {
    MailboxUser* users;
    WORD userCount;
    WCHAR currentUser[32];
    WCHAR portName[292];
    DWORD adminFlags;
};

constexpr int kListSlots = 20;

struct UiContext {
    UiContext* self;
    DWORD editable;
    HANDLE printer;
    PackedDescription* description;
    HANDLE heap;
    WCHAR* helpFile;
    DWORD ownProcessor;
    WCHAR* driverName;
    PrinterData printerData;
    DriverDevmode settings;
    WCHAR portName[292];
    // The settings rules' view of the description, read once.
    DescriptionFacts* facts;
    WCHAR* printerName;
    DWORD userDefault;
    WatermarkUiState watermark;
    MailboxUsers mailbox;
    DWORD destinationChanged;
    DWORD monitorAtStart;
    HGLOBAL lists[kListSlots];
    UiContext* selfCheck;
};

constexpr std::size_t kUiContextSize = 4736;
static_assert(sizeof(UiContext) <= kUiContextSize);

// Builds the context for the printer, merging the caller's settings; null on failure.
UiContext* CreateUiContext(HANDLE printer, const DEVMODEW* callerSettings);
void DestroyUiContext(UiContext* context);

// True while self and selfCheck both hold the context's own address.
bool IsValidUiContext(const UiContext* context);

// Copies of strings on the context's heap; null when the heap is exhausted.
WCHAR* CopyWideToHeap(const WCHAR* text, HANDLE heap);
WCHAR* CopyAnsiToHeap(const char* text, HANDLE heap);

// The driver's help file: from the driver information, else pscript.hlp in the
// printer-driver directory.
WCHAR* HelpFilePath(HANDLE printer, HANDLE heap);
