// The job ticket: the end of the private settings part, derived from the settings
// region by the adjustment and read at print time by the print processor and the
// job spooler program. Offsets below are from the start of the ticket; the
// assertions name them from the start of the private part (ticket at 1256).
#pragma once

#include <cstddef>

#include "platform/gdi.h"
#include "platform/types.h"
#include "settings/watermark_settings.h"

namespace settings {

struct JobTicket {
    WCHAR spoolerProgram[32];  // job spooler program, empty when none is needed
    WORD ticketVersion;
    WORD ticketSize;
    WORD duplexFlagsCopy;
    WORD bindingOffsetCopy;
    LONG layoutMode;  // 1 one page per sheet, n >= 2 pages per sheet, negative poster
    BYTE reserved1332;
    BYTE reserved1333;
    BYTE collate;
    BYTE spoolerCopies;
    WORD reserved1336;
    SHORT reserved1338;
    BYTE reserved1340[3];
    BYTE needsSpooler;
    WORD landscapeAngle;
    BYTE reserved1346[2];
    WatermarkSettings watermark;
    BYTE borderLine;  // 0 none, 1 solid, 2 dashed
    BYTE ticketFlags;
    BYTE reserved1514[66];
    DWORD dateTimeFlagsCopy;
    LOGFONTW dateTimeFontCopy;
    DWORD dateTimeColorCopy;
    DWORD dateTimeBackgroundCopy;
    DWORD reserved1684;
    char weekdayNames[7][6];
    char monthNames[12][6];
    BYTE reserved1802[2];
    BYTE reserved1804[10];
    BYTE reserved1814[2];
    BYTE staplePosition;
    BYTE reserved1817;
    BYTE jobOffsetCopy;
    BYTE reserved1819[5];
    SHORT sorterMode;
    SHORT reserved1826;
    BYTE sorterFlags;
    BYTE sorterBins;
    BYTE sorterOn;
    BYTE reserved1831;
    DWORD reverseOrder;
    DWORD rotation;
    SHORT fitDocumentPaper;
    SHORT fitOutputPaper;
    DWORD scaleCopy;
    DWORD reserved1848;
    DWORD optionsCopy;
    BYTE reserved1856[128];
    BYTE reserved1984[256];
    WORD effectiveSource;
    WORD reserved2242;
    BYTE appFlags;
    BYTE reserved2245[3];
    DWORD endSignature;
};

constexpr std::size_t kJobTicketStart = 1256;
constexpr std::size_t kJobTicketSize = 996;

static_assert(sizeof(JobTicket) == kJobTicketSize);
#define PPDUI_TICKET_AT(field, offset) \
    static_assert(offsetof(JobTicket, field) + kJobTicketStart == (offset), #field)
PPDUI_TICKET_AT(spoolerProgram, 1256);
PPDUI_TICKET_AT(ticketVersion, 1320);
PPDUI_TICKET_AT(ticketSize, 1322);
PPDUI_TICKET_AT(duplexFlagsCopy, 1324);
PPDUI_TICKET_AT(bindingOffsetCopy, 1326);
PPDUI_TICKET_AT(layoutMode, 1328);
PPDUI_TICKET_AT(collate, 1334);
PPDUI_TICKET_AT(spoolerCopies, 1335);
PPDUI_TICKET_AT(reserved1336, 1336);
PPDUI_TICKET_AT(reserved1338, 1338);
PPDUI_TICKET_AT(needsSpooler, 1343);
PPDUI_TICKET_AT(landscapeAngle, 1344);
PPDUI_TICKET_AT(watermark, 1348);
PPDUI_TICKET_AT(borderLine, 1512);
PPDUI_TICKET_AT(ticketFlags, 1513);
PPDUI_TICKET_AT(dateTimeFlagsCopy, 1580);
PPDUI_TICKET_AT(dateTimeFontCopy, 1584);
PPDUI_TICKET_AT(dateTimeColorCopy, 1676);
PPDUI_TICKET_AT(dateTimeBackgroundCopy, 1680);
PPDUI_TICKET_AT(reserved1684, 1684);
PPDUI_TICKET_AT(weekdayNames, 1688);
PPDUI_TICKET_AT(monthNames, 1730);
PPDUI_TICKET_AT(staplePosition, 1816);
PPDUI_TICKET_AT(jobOffsetCopy, 1818);
PPDUI_TICKET_AT(sorterMode, 1824);
PPDUI_TICKET_AT(sorterFlags, 1828);
PPDUI_TICKET_AT(sorterBins, 1829);
PPDUI_TICKET_AT(sorterOn, 1830);
PPDUI_TICKET_AT(reverseOrder, 1832);
PPDUI_TICKET_AT(rotation, 1836);
PPDUI_TICKET_AT(fitDocumentPaper, 1840);
PPDUI_TICKET_AT(fitOutputPaper, 1842);
PPDUI_TICKET_AT(scaleCopy, 1844);
PPDUI_TICKET_AT(optionsCopy, 1852);
PPDUI_TICKET_AT(effectiveSource, 2240);
PPDUI_TICKET_AT(appFlags, 2244);
PPDUI_TICKET_AT(endSignature, 2248);
#undef PPDUI_TICKET_AT

constexpr DWORD kTicketEndSignature = 0x43534F45;  // "EOSC"
constexpr BYTE kTicketFeedRule = 0x40;

}  // namespace settings
