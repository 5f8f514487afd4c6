// The driver's private part of the job settings: the settings region the pages
// edit (bytes 0-1255) followed by the job ticket (bytes 1256-2251). The layout is a
// stored format; every offset is fixed.
#pragma once

#include <cstddef>

#include "platform/gdi.h"
#include "platform/types.h"
#include "settings/job_ticket.h"

namespace settings {

// The platform's colour-adjustment record.
struct ColorAdjustment {
    WORD caSize;
    WORD caFlags;
    WORD caIlluminantIndex;
    WORD caRedGamma;
    WORD caGreenGamma;
    WORD caBlueGamma;
    WORD caReferenceBlack;
    WORD caReferenceWhite;
    SHORT caContrast;
    SHORT caBrightness;
    SHORT caColorfulness;
    SHORT caRedGreenTint;
};

// One tray of the printer: the paper code in it and its tray code.
struct TrayRecord {
    LONG paperCode;  // -2 not installed, -1 installed without assignment
    LONG trayId;
};

struct PrivateDevmode {
    WORD jobTicketOffset;
    WORD reserved2;
    DWORD signature;
    DWORD privateFlags;
    BYTE reserved12[80];
    ColorAdjustment colorAdjustment;
    WORD ppdChecksum;
    WORD featureCount;
    BYTE featureOptions[64];
    WORD sleepTime;
    WORD sleepMode;
    SHORT pagesPerSheet;
    SHORT tonerSave;
    SHORT mediaType;
    SHORT hrc;
    SHORT pageProtect;
    WORD reserved198;
    WORD printerCapsBit5;
    WORD printerCaps;
    WORD highResolutionBase;
    WORD reserved206;
    SHORT graphicsMode;
    BYTE reserved210[6];
    DWORD macroId;
    DWORD collateField;
    BYTE macroFlags;
    BYTE macroPage;
    BYTE showBiasVolt;
    BYTE biasVolt;
    BYTE reserved228;
    BYTE biasVoltDefault;
    WORD scalePercent;
    WORD customUnit;
    WORD customWidth;
    WORD customLength;
    WCHAR customPaperName[17];
    DWORD dateTimeFlags;
    LOGFONTW dateTimeFont;
    DWORD dateTimeColor;
    DWORD dateTimeBackground;
    WORD duplexFlags;
    BYTE bindingFlags;
    BYTE quickPrintSetup;
    BYTE mailboxBins;
    BYTE reserved381;
    WORD languageCode;
    WORD compMode1028;
    SHORT mailboxProtect;
    SHORT avoidFull;
    SHORT outputDestination;
    WORD bandingInfo;
    WORD reserved394;
    DWORD mailboxMonitor;
    BYTE reserved400[24];
    BYTE reserved424;
    BYTE userSettingIndex;
    BYTE reserved426;
    BYTE staple;
    BYTE printEffects;
    BYTE otherSourceDiffers;
    BYTE scalingMode;
    BYTE pendingRefresh;
    SHORT firstPageSource;
    SHORT otherPagesSource;
    WORD installedOptions;
    WORD installedOptionsHigh;
    WORD memorySize;
    BYTE specialFlags;
    BYTE specialFlags2;
    WORD scaleReset;
    BYTE reserved446[2];
    DWORD processorMode;
    WORD jobSpooling;
    SHORT jobPassword;
    WCHAR jobUserName[128];
    WCHAR jobName[128];
    WORD jobSpoolingState;
    WCHAR jobSpoolingKey[32];
    BYTE storageFlags;
    BYTE reserved1035;
    WORD printerCopies;
    BYTE reserved1038[2];
    TrayRecord trays[12];
    BYTE modelFlags;
    BYTE reserved1137;
    SHORT documentPaper;
    SHORT outputPaper;
    BYTE reserved1142[2];
    DWORD statusMonitor;
    BYTE reserved1148[4];
    WORD autoSleepTime;
    WORD bindingOffset;
    DWORD jobInterval;
    BYTE jobOffset;
    BYTE collateCopy;
    BYTE grayImprove;
    BYTE hiddenItems;
    DWORD defaultSource;
    DWORD densityDefault;
    SHORT density;
    WCHAR macroName[22];
    SHORT macroNameFlag;
    BYTE reserved1220[2];
    WCHAR mailboxUser[17];
    JobTicket ticket;
};

// The fields of the colour adjustment and of a tray record, F(name, offset).
#define PPDUI_COLOR_ADJUSTMENT_FIELDS(F) \
    F(caSize, 0)                         \
    F(caFlags, 2)                        \
    F(caIlluminantIndex, 4)              \
    F(caRedGamma, 6)                     \
    F(caGreenGamma, 8)                   \
    F(caBlueGamma, 10)                   \
    F(caReferenceBlack, 12)              \
    F(caReferenceWhite, 14)              \
    F(caContrast, 16)                    \
    F(caBrightness, 18)                  \
    F(caColorfulness, 20)                \
    F(caRedGreenTint, 22)
#define PPDUI_TRAY_RECORD_FIELDS(F) \
    F(paperCode, 0)                 \
    F(trayId, 4)

#define PPDUI_RECORD_AT(field, offset) \
    static_assert(offsetof(ColorAdjustment, field) == (offset), #field);
PPDUI_COLOR_ADJUSTMENT_FIELDS(PPDUI_RECORD_AT)
#undef PPDUI_RECORD_AT
#define PPDUI_RECORD_AT(field, offset) \
    static_assert(offsetof(TrayRecord, field) == (offset), #field);
PPDUI_TRAY_RECORD_FIELDS(PPDUI_RECORD_AT)
#undef PPDUI_RECORD_AT
static_assert(sizeof(ColorAdjustment) == 24);
static_assert(sizeof(TrayRecord) == 8);
static_assert(sizeof(PrivateDevmode) == 2252);

// The named fields of the private part in order with their offsets, F(name, offset);
// reserved bytes are left out, and the job ticket has its own list. The list drives
// the offset checks below and every field-by-field view of a record.
#define PPDUI_PRIVATE_DEVMODE_FIELDS(F) \
    F(jobTicketOffset, 0)               \
    F(signature, 4)                     \
    F(privateFlags, 8)                  \
    F(colorAdjustment, 92)              \
    F(ppdChecksum, 116)                 \
    F(featureCount, 118)                \
    F(featureOptions, 120)              \
    F(sleepTime, 184)                   \
    F(sleepMode, 186)                   \
    F(pagesPerSheet, 188)               \
    F(tonerSave, 190)                   \
    F(mediaType, 192)                   \
    F(hrc, 194)                         \
    F(pageProtect, 196)                 \
    F(printerCapsBit5, 200)             \
    F(printerCaps, 202)                 \
    F(highResolutionBase, 204)          \
    F(graphicsMode, 208)                \
    F(macroId, 216)                     \
    F(collateField, 220)                \
    F(macroFlags, 224)                  \
    F(macroPage, 225)                   \
    F(showBiasVolt, 226)                \
    F(biasVolt, 227)                    \
    F(biasVoltDefault, 229)             \
    F(scalePercent, 230)                \
    F(customUnit, 232)                  \
    F(customWidth, 234)                 \
    F(customLength, 236)                \
    F(customPaperName, 238)             \
    F(dateTimeFlags, 272)               \
    F(dateTimeFont, 276)                \
    F(dateTimeColor, 368)               \
    F(dateTimeBackground, 372)          \
    F(duplexFlags, 376)                 \
    F(bindingFlags, 378)                \
    F(quickPrintSetup, 379)             \
    F(mailboxBins, 380)                 \
    F(languageCode, 382)                \
    F(compMode1028, 384)                \
    F(mailboxProtect, 386)              \
    F(avoidFull, 388)                   \
    F(outputDestination, 390)           \
    F(bandingInfo, 392)                 \
    F(mailboxMonitor, 396)              \
    F(userSettingIndex, 425)            \
    F(staple, 427)                      \
    F(printEffects, 428)                \
    F(otherSourceDiffers, 429)          \
    F(scalingMode, 430)                 \
    F(pendingRefresh, 431)              \
    F(firstPageSource, 432)             \
    F(otherPagesSource, 434)            \
    F(installedOptions, 436)            \
    F(installedOptionsHigh, 438)        \
    F(memorySize, 440)                  \
    F(specialFlags, 442)                \
    F(specialFlags2, 443)               \
    F(scaleReset, 444)                  \
    F(processorMode, 448)               \
    F(jobSpooling, 452)                 \
    F(jobPassword, 454)                 \
    F(jobUserName, 456)                 \
    F(jobName, 712)                     \
    F(jobSpoolingState, 968)            \
    F(jobSpoolingKey, 970)              \
    F(storageFlags, 1034)               \
    F(printerCopies, 1036)              \
    F(trays, 1040)                      \
    F(modelFlags, 1136)                 \
    F(documentPaper, 1138)              \
    F(outputPaper, 1140)                \
    F(statusMonitor, 1144)              \
    F(autoSleepTime, 1152)              \
    F(bindingOffset, 1154)              \
    F(jobInterval, 1156)                \
    F(jobOffset, 1160)                  \
    F(collateCopy, 1161)                \
    F(grayImprove, 1162)                \
    F(hiddenItems, 1163)                \
    F(defaultSource, 1164)              \
    F(densityDefault, 1168)             \
    F(density, 1172)                    \
    F(macroName, 1174)                  \
    F(macroNameFlag, 1218)              \
    F(mailboxUser, 1222)

#define PPDUI_PRIVATE_AT(field, offset) \
    static_assert(offsetof(PrivateDevmode, field) == (offset), #field);
PPDUI_PRIVATE_DEVMODE_FIELDS(PPDUI_PRIVATE_AT)
#undef PPDUI_PRIVATE_AT
static_assert(offsetof(PrivateDevmode, ticket) == kJobTicketStart);

constexpr DWORD kPrivateSignature = 0x56495250;  // "PRIV"
constexpr WORD kPrivateSize = 2252;

// privateFlags bits.
constexpr DWORD kLanguageLevel2 = 0x40;
constexpr DWORD kUsePrinterFonts = 0x80;
constexpr DWORD kLandscapeMinus90 = 0x200;
constexpr DWORD kPrivateAlways = 0x2000;
constexpr DWORD kTrueTypeAsTrueType = 0x8000;
constexpr DWORD kTrueTypeAsBitmap = 0x10000;

// macroFlags bits ("Save as Macro" and "Insert Macro command" exclude each other).
constexpr BYTE kMacroToStorage = 0x01;  // clear: to printer memory
constexpr BYTE kMacroSave = 0x02;       // save the job as a macro
constexpr BYTE kMacroAtTop = 0x04;      // clear: at the end of the page
constexpr BYTE kMacroOnePage = 0x10;    // clear: on all pages
constexpr BYTE kMacroInsert = 0x20;     // insert a macro command

// specialFlags bits.
constexpr BYTE kKeepMacroItem = 0x02;

// printerCaps bits (the low 16 bits of the description's PrinterCaps).
constexpr WORD kCapsAtMost99Copies = 0x0002;      // with kCapsHardwareCopies
constexpr WORD kCapsTrueTypeAsGraphics = 0x0006;  // either bit: no TrueType download by default
constexpr WORD kCapsTicketFlag = 0x1000;          // copied into ticketFlags as 0x01
constexpr WORD kCapsHardwareCopies = 0x8000;      // the printer makes copies itself

// The most copies a job may ask for: what the printer makes itself, else what the
// driver's own print processor makes, else none.
constexpr SHORT MaximumCopies(WORD printerCaps, bool ownProcessor) {
    if (printerCaps & kCapsHardwareCopies) {
        return (printerCaps & kCapsAtMost99Copies) ? 99 : 999;
    }
    return ownProcessor ? 999 : 0;
}

// modelFlags bits.
constexpr BYTE kModelFamilyMask = 0x03;  // the model family, 0-2

inline int ModelFamily(const PrivateDevmode& p) {
    return p.modelFlags & kModelFamilyMask;
}

// installedOptions bits.
constexpr WORD kOptionLowerTrays = 0x0007;  // the lower-tray units
constexpr WORD kOptionMpFeeder = 0x0008;
constexpr WORD kOptionMailbox4 = 0x0010;          // family 2: the 4-tray mailbox unit
constexpr WORD kOptionFinisher = 0x0060;          // family 2: either bit is a finisher
constexpr WORD kOptionTowerFeeders = 0x00F0;      // family 1: the tower feeders
constexpr WORD kOptionStorageDevices = 0x0700;    // the storage devices
constexpr WORD kOptionStorageExclusive = 0x0500;  // two storage devices that exclude each other
constexpr WORD kOptionDuplexUnit = 0x1000;
constexpr WORD kOptionMailbox5 = 0x2000;   // family 1: the 5-tray mailbox unit
constexpr WORD kOptionMailbox10 = 0x4000;  // family 1: the 10-tray mailbox unit
constexpr WORD kOptionMailboxUnits = kOptionMailbox5 | kOptionMailbox10;

// Tray slots of the trays table.
constexpr int kTrayCount = 12;
constexpr int kTowerTrayFirst = 4;
constexpr int kMpTraySlot = 11;
constexpr LONG kTrayNotInstalled = -2;
constexpr LONG kTrayUnassigned = -1;

// duplexFlags bits.
constexpr WORD kDuplexFlipMask = 0x00FF;  // the flip type, 0-5
constexpr WORD kDuplexOn = 0x100;
constexpr WORD kDuplexUnit = 0x200;

// jobSpooling bits.
constexpr WORD kUseReprint = 0x100;

// storageFlags bits.
constexpr BYTE kCollateCapable = 0x01;
constexpr BYTE kPrinterCollates = 0x80;

}  // namespace settings
