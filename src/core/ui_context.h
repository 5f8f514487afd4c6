// The printer context: the working state of one use of a printer's document
// settings. It lives on its own heap, which also holds every string copied for it.
#pragma once

#include <cstddef>

#include "config/printer_data_record.h"
#include "settings/description_facts.h"
#include "settings/driver_devmode.h"
#include "stores/watermark_store.h"

namespace description {
struct PackedDescription;
}

namespace core {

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
    description::PackedDescription* description;
    HANDLE heap;
    WCHAR* helpFile;
    DWORD ownProcessor;
    WCHAR* driverName;
    config::PrinterData printerData;
    settings::DriverDevmode settings;
    WCHAR portName[292];
    // The settings rules' view of the description, read once.
    settings::DescriptionFacts* facts;
    WCHAR* printerName;
    DWORD userDefault;
    stores::WatermarkUiState watermark;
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

// The driver's help file: from the driver information, else pscript.hlp in the
// printer-driver directory.
WCHAR* HelpFilePath(HANDLE printer, HANDLE heap);

}  // namespace core
