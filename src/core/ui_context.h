// The printer context: the working state of one use of a printer's document
// settings. It lives on its own heap, which also holds every string copied for it.
#pragma once

#include <cstddef>

#include "config/printer_data_record.h"
#include "platform/propsheet.h"
#include "settings/description_facts.h"
#include "settings/driver_devmode.h"
#include "settings/feature_fields.h"
#include "stores/mailbox_users.h"
#include "stores/watermark_store.h"

namespace description {
struct PackedDescription;
}

namespace core {

// The mailbox users table and the mailbox data of the context.
using stores::MailboxUser;
using stores::MailboxUsers;

constexpr int kListSlots = 20;

// The lists the document pages choose from, prepared when the document sheet starts.
// Every block lives on the context's heap.
constexpr int kPaperChoiceChars = 64;
constexpr int kSourceChoiceChars = 24;
// The numbered features' lists, in the order of settings::kNumberFeatures.
constexpr int kFeatureChoiceCount = settings::kNumberFeatureCount;

struct PaperChoice {
    WORD code;    // the platform's paper code
    WORD textId;  // the string of its display name (0 when it has none)
};

struct FeatureChoices {
    DWORD count;    // options that have a keyword
    LONG* numbers;  // per option, the number its invocation starts with
};

struct ChoiceLists {
    DWORD paperCount;
    WCHAR (*paperNames)[kPaperChoiceChars];
    PaperChoice* papers;
    DWORD sourceCount;
    WCHAR (*sourceNames)[kSourceChoiceChars];
    DWORD resolutionCount;
    LONG (*resolutions)[2];
    FeatureChoices features[kFeatureChoiceCount];
};

constexpr int kDocumentPages = 4;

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
    const settings::DescriptionFacts* facts;  // kept with the description
    WCHAR* printerName;
    DWORD userDefault;
    stores::WatermarkUiState watermark;
    MailboxUsers mailbox;
    DWORD destinationChanged;
    DWORD monitorAtStart;
    HGLOBAL lists[kListSlots];
    // The property sheet's side, filled by the sheet bridge.
    PFNCOMPROPSHEET sheetCallback;  // the component's function table entry
    HANDLE sheetHandle;             // the component's handle of this sheet
    LONG_PTR pageHandles[kDocumentPages];
    HINSTANCE stringInstance;  // where the pages load their texts
    DWORD monitorInstalled;    // the status monitor program is on the machine
    DWORD detectorInstalled;   // the option detection tool is on the machine
    WORD supportSwitch;        // "CSC"
    WORD webUpdate;            // "WU"
    ChoiceLists choices;
    HWND basicPage;     // the Basic page once it is created
    HWND advancedPage;  // the Advanced page once it is created, else null

    // The Advanced page frame: its icon bar and the device-function list.
    WORD iconPages[7];  // the sub-page kind icon i shows
    WORD iconCount;     // icons in use, 1-6
    WORD currentIcon;   // the icon whose sub-page is showing
    WORD deviceFunctions[15];
    WORD deviceFunctionCount;
    WORD currentDeviceFunction;  // position of the chosen entry of the list
    DWORD secureDialogOpen;      // the secure-print password dialog is open

    // The Device Options sub-page's working fields.
    WORD sleepRange[3];        // sleep minutes: minimum, maximum, default
    WORD shownDeviceItem;      // the device function whose group is showing
    DWORD storedJobsCaptured;  // the pointer over the stored-jobs picture holds the capture
    LONG sleepRadioTops[3];    // where the first three sleep radios stand in the template

    // The Destination sub-page's working fields.
    DWORD userSettingEntry;  // position of the chosen entry of the User Setting list

    // The Accessories page's working fields, and the detection query that the page
    // and the macro dialog run.
    HGLOBAL optionNames;       // the option names block (32 records), while the page lives
    WORD towerFeederSupport;   // "TfSupport": bits 4-7 allowed on family 1
    WORD queryState;           // 0 idle, 2 macro query running, 3 option query running
    WORD queryTicks;           // timer ticks since the query started
    WORD macroListFlags;       // 1: the printer reported IDs; 16: a name matched an ID
    WORD accessoriesReadOnly;  // the "SAVE" probe was refused: the page only shows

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
