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
// The named fields of the job ticket in order with their offsets in the private part,
// F(name, offset); the list drives the offset checks below and every field-by-field
// view of a ticket.
#define PPDUI_JOB_TICKET_FIELDS(F)  \
    F(spoolerProgram, 1256)         \
    F(ticketVersion, 1320)          \
    F(ticketSize, 1322)             \
    F(duplexFlagsCopy, 1324)        \
    F(bindingOffsetCopy, 1326)      \
    F(layoutMode, 1328)             \
    F(collate, 1334)                \
    F(spoolerCopies, 1335)          \
    F(reserved1336, 1336)           \
    F(reserved1338, 1338)           \
    F(needsSpooler, 1343)           \
    F(landscapeAngle, 1344)         \
    F(watermark, 1348)              \
    F(borderLine, 1512)             \
    F(ticketFlags, 1513)            \
    F(dateTimeFlagsCopy, 1580)      \
    F(dateTimeFontCopy, 1584)       \
    F(dateTimeColorCopy, 1676)      \
    F(dateTimeBackgroundCopy, 1680) \
    F(reserved1684, 1684)           \
    F(weekdayNames, 1688)           \
    F(monthNames, 1730)             \
    F(staplePosition, 1816)         \
    F(jobOffsetCopy, 1818)          \
    F(sorterMode, 1824)             \
    F(sorterFlags, 1828)            \
    F(sorterBins, 1829)             \
    F(sorterOn, 1830)               \
    F(reverseOrder, 1832)           \
    F(rotation, 1836)               \
    F(fitDocumentPaper, 1840)       \
    F(fitOutputPaper, 1842)         \
    F(scaleCopy, 1844)              \
    F(optionsCopy, 1852)            \
    F(effectiveSource, 2240)        \
    F(appFlags, 2244)               \
    F(endSignature, 2248)

#define PPDUI_TICKET_AT(field, offset) \
    static_assert(offsetof(JobTicket, field) + kJobTicketStart == (offset), #field);
PPDUI_JOB_TICKET_FIELDS(PPDUI_TICKET_AT)
#undef PPDUI_TICKET_AT

constexpr DWORD kTicketEndSignature = 0x43534F45;  // "EOSC"
constexpr BYTE kTicketFeedRule = 0x40;

}  // namespace settings
