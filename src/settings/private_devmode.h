// The driver's private part of the job settings: the settings region the pages
// edit (bytes 0-1255) followed by the job ticket (bytes 1256-2251). The layout is a
// stored format; every offset is fixed.
#pragma once

#include <cstddef>

#include "settings/job_ticket.h"
#include "platform/gdi.h"
#include "platform/types.h"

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

static_assert(sizeof(ColorAdjustment) == 24);
static_assert(sizeof(TrayRecord) == 8);
static_assert(sizeof(PrivateDevmode) == 2252);

#define PPDUI_PRIVATE_AT(field, offset) \
    static_assert(offsetof(PrivateDevmode, field) == (offset), #field)
PPDUI_PRIVATE_AT(jobTicketOffset, 0);
PPDUI_PRIVATE_AT(signature, 4);
PPDUI_PRIVATE_AT(privateFlags, 8);
PPDUI_PRIVATE_AT(colorAdjustment, 92);
PPDUI_PRIVATE_AT(ppdChecksum, 116);
PPDUI_PRIVATE_AT(featureCount, 118);
PPDUI_PRIVATE_AT(featureOptions, 120);
PPDUI_PRIVATE_AT(sleepTime, 184);
PPDUI_PRIVATE_AT(sleepMode, 186);
PPDUI_PRIVATE_AT(pagesPerSheet, 188);
PPDUI_PRIVATE_AT(tonerSave, 190);
PPDUI_PRIVATE_AT(mediaType, 192);
PPDUI_PRIVATE_AT(hrc, 194);
PPDUI_PRIVATE_AT(pageProtect, 196);
PPDUI_PRIVATE_AT(printerCapsBit5, 200);
PPDUI_PRIVATE_AT(printerCaps, 202);
PPDUI_PRIVATE_AT(highResolutionBase, 204);
PPDUI_PRIVATE_AT(graphicsMode, 208);
PPDUI_PRIVATE_AT(macroId, 216);
PPDUI_PRIVATE_AT(collateField, 220);
PPDUI_PRIVATE_AT(macroFlags, 224);
PPDUI_PRIVATE_AT(macroPage, 225);
PPDUI_PRIVATE_AT(showBiasVolt, 226);
PPDUI_PRIVATE_AT(biasVolt, 227);
PPDUI_PRIVATE_AT(biasVoltDefault, 229);
PPDUI_PRIVATE_AT(scalePercent, 230);
PPDUI_PRIVATE_AT(customUnit, 232);
PPDUI_PRIVATE_AT(customWidth, 234);
PPDUI_PRIVATE_AT(customLength, 236);
PPDUI_PRIVATE_AT(customPaperName, 238);
PPDUI_PRIVATE_AT(dateTimeFlags, 272);
PPDUI_PRIVATE_AT(dateTimeFont, 276);
PPDUI_PRIVATE_AT(dateTimeColor, 368);
PPDUI_PRIVATE_AT(dateTimeBackground, 372);
PPDUI_PRIVATE_AT(duplexFlags, 376);
PPDUI_PRIVATE_AT(bindingFlags, 378);
PPDUI_PRIVATE_AT(quickPrintSetup, 379);
PPDUI_PRIVATE_AT(mailboxBins, 380);
PPDUI_PRIVATE_AT(languageCode, 382);
PPDUI_PRIVATE_AT(compMode1028, 384);
PPDUI_PRIVATE_AT(mailboxProtect, 386);
PPDUI_PRIVATE_AT(avoidFull, 388);
PPDUI_PRIVATE_AT(outputDestination, 390);
PPDUI_PRIVATE_AT(bandingInfo, 392);
PPDUI_PRIVATE_AT(mailboxMonitor, 396);
PPDUI_PRIVATE_AT(userSettingIndex, 425);
PPDUI_PRIVATE_AT(staple, 427);
PPDUI_PRIVATE_AT(printEffects, 428);
PPDUI_PRIVATE_AT(otherSourceDiffers, 429);
PPDUI_PRIVATE_AT(scalingMode, 430);
PPDUI_PRIVATE_AT(pendingRefresh, 431);
PPDUI_PRIVATE_AT(firstPageSource, 432);
PPDUI_PRIVATE_AT(otherPagesSource, 434);
PPDUI_PRIVATE_AT(installedOptions, 436);
PPDUI_PRIVATE_AT(installedOptionsHigh, 438);
PPDUI_PRIVATE_AT(memorySize, 440);
PPDUI_PRIVATE_AT(specialFlags, 442);
PPDUI_PRIVATE_AT(specialFlags2, 443);
PPDUI_PRIVATE_AT(scaleReset, 444);
PPDUI_PRIVATE_AT(processorMode, 448);
PPDUI_PRIVATE_AT(jobSpooling, 452);
PPDUI_PRIVATE_AT(jobPassword, 454);
PPDUI_PRIVATE_AT(jobUserName, 456);
PPDUI_PRIVATE_AT(jobName, 712);
PPDUI_PRIVATE_AT(jobSpoolingState, 968);
PPDUI_PRIVATE_AT(jobSpoolingKey, 970);
PPDUI_PRIVATE_AT(storageFlags, 1034);
PPDUI_PRIVATE_AT(printerCopies, 1036);
PPDUI_PRIVATE_AT(trays, 1040);
PPDUI_PRIVATE_AT(modelFlags, 1136);
PPDUI_PRIVATE_AT(documentPaper, 1138);
PPDUI_PRIVATE_AT(outputPaper, 1140);
PPDUI_PRIVATE_AT(statusMonitor, 1144);
PPDUI_PRIVATE_AT(autoSleepTime, 1152);
PPDUI_PRIVATE_AT(bindingOffset, 1154);
PPDUI_PRIVATE_AT(jobInterval, 1156);
PPDUI_PRIVATE_AT(jobOffset, 1160);
PPDUI_PRIVATE_AT(collateCopy, 1161);
PPDUI_PRIVATE_AT(grayImprove, 1162);
PPDUI_PRIVATE_AT(hiddenItems, 1163);
PPDUI_PRIVATE_AT(defaultSource, 1164);
PPDUI_PRIVATE_AT(densityDefault, 1168);
PPDUI_PRIVATE_AT(density, 1172);
PPDUI_PRIVATE_AT(macroName, 1174);
PPDUI_PRIVATE_AT(macroNameFlag, 1218);
PPDUI_PRIVATE_AT(mailboxUser, 1222);
PPDUI_PRIVATE_AT(ticket, kJobTicketStart);
#undef PPDUI_PRIVATE_AT

constexpr DWORD kPrivateSignature = 0x56495250;  // "PRIV"
constexpr WORD kPrivateSize = 2252;

// privateFlags bits.
constexpr DWORD kLanguageLevel2 = 0x40;
constexpr DWORD kUsePrinterFonts = 0x80;
constexpr DWORD kLandscapeMinus90 = 0x200;
constexpr DWORD kPrivateAlways = 0x2000;
constexpr DWORD kTrueTypeAsTrueType = 0x8000;
constexpr DWORD kTrueTypeAsBitmap = 0x10000;

// Tray slots of the trays table.
constexpr int kTrayCount = 12;
constexpr int kTowerTrayFirst = 4;
constexpr int kMpTraySlot = 11;
constexpr LONG kTrayNotInstalled = -2;
constexpr LONG kTrayUnassigned = -1;

// duplexFlags bits.
constexpr WORD kDuplexOn = 0x100;
constexpr WORD kDuplexUnit = 0x200;

// jobSpooling bits.
constexpr WORD kUseReprint = 0x100;

// storageFlags bits.
constexpr BYTE kCollateCapable = 0x01;
constexpr BYTE kPrinterCollates = 0x80;

}  // namespace settings
