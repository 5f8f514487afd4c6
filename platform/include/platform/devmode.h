// The platform's public settings record (DEVMODEW), its field bits and values, and
// the check of a record's stated sizes against the buffer that holds it.
#pragma once

#include <cstddef>

#include "platform/types.h"

#define PPDUI_HAVE_DEVMODEW 1

constexpr int CCHDEVICENAME = 32;
constexpr int CCHFORMNAME = 32;

#pragma pack(push, 1)
struct DEVMODEW {
    WCHAR dmDeviceName[CCHDEVICENAME];
    WORD dmSpecVersion;
    WORD dmDriverVersion;
    WORD dmSize;
    WORD dmDriverExtra;
    DWORD dmFields;
    union {
        // Printers.
        struct {
            SHORT dmOrientation;
            SHORT dmPaperSize;
            SHORT dmPaperLength;
            SHORT dmPaperWidth;
            SHORT dmScale;
            SHORT dmCopies;
            SHORT dmDefaultSource;
            SHORT dmPrintQuality;
        };
        // Displays.
        struct {
            POINTL dmPosition;
            DWORD dmDisplayOrientation;
            DWORD dmDisplayFixedOutput;
        };
    };
    SHORT dmColor;
    SHORT dmDuplex;
    SHORT dmYResolution;
    SHORT dmTTOption;
    SHORT dmCollate;
    WCHAR dmFormName[CCHFORMNAME];
    WORD dmLogPixels;
    DWORD dmBitsPerPel;
    DWORD dmPelsWidth;
    DWORD dmPelsHeight;
    union {
        DWORD dmDisplayFlags;
        DWORD dmNup;
    };
    DWORD dmDisplayFrequency;
    DWORD dmICMMethod;
    DWORD dmICMIntent;
    DWORD dmMediaType;
    DWORD dmDitherType;
    DWORD dmReserved1;
    DWORD dmReserved2;
    DWORD dmPanningWidth;
    DWORD dmPanningHeight;
};
#pragma pack(pop)
using PDEVMODEW = DEVMODEW*;
using LPDEVMODEW = DEVMODEW*;

static_assert(sizeof(DEVMODEW) == 220);
// The fields of the record as printers use it, in order with their offsets,
// F(name, offset); the display-only members of the unions and the reserved fields
// are checked below on their own.
#define PPDUI_DEVMODEW_FIELDS(F) \
    F(dmDeviceName, 0)           \
    F(dmSpecVersion, 64)         \
    F(dmDriverVersion, 66)       \
    F(dmSize, 68)                \
    F(dmDriverExtra, 70)         \
    F(dmFields, 72)              \
    F(dmOrientation, 76)         \
    F(dmPaperSize, 78)           \
    F(dmPaperLength, 80)         \
    F(dmPaperWidth, 82)          \
    F(dmScale, 84)               \
    F(dmCopies, 86)              \
    F(dmDefaultSource, 88)       \
    F(dmPrintQuality, 90)        \
    F(dmColor, 92)               \
    F(dmDuplex, 94)              \
    F(dmYResolution, 96)         \
    F(dmTTOption, 98)            \
    F(dmCollate, 100)            \
    F(dmFormName, 102)           \
    F(dmLogPixels, 166)          \
    F(dmBitsPerPel, 168)         \
    F(dmPelsWidth, 172)          \
    F(dmPelsHeight, 176)         \
    F(dmNup, 180)                \
    F(dmDisplayFrequency, 184)   \
    F(dmICMMethod, 188)          \
    F(dmICMIntent, 192)          \
    F(dmMediaType, 196)          \
    F(dmDitherType, 200)         \
    F(dmPanningWidth, 212)       \
    F(dmPanningHeight, 216)

#define PPDUI_DEVMODEW_AT(field, offset) \
    static_assert(offsetof(DEVMODEW, field) == (offset), #field);
PPDUI_DEVMODEW_FIELDS(PPDUI_DEVMODEW_AT)
#undef PPDUI_DEVMODEW_AT
static_assert(offsetof(DEVMODEW, dmPosition) == 76);
static_assert(offsetof(DEVMODEW, dmDisplayOrientation) == 84);
static_assert(offsetof(DEVMODEW, dmDisplayFixedOutput) == 88);
static_assert(offsetof(DEVMODEW, dmDisplayFlags) == 180);
static_assert(offsetof(DEVMODEW, dmReserved1) == 204);
static_assert(offsetof(DEVMODEW, dmReserved2) == 208);

// Values of dmSpecVersion and the public record sizes that go with them.
constexpr WORD DM_SPECVERSION = 0x0401;
constexpr WORD kDevmodeSize0320 = 188;  // through dmDisplayFrequency
constexpr WORD kDevmodeSize0400 = 212;  // through dmReserved2
constexpr WORD kDevmodeSize0401 = 220;  // the whole record
// The oldest public record ends before dmFormName.
constexpr WORD kDevmodeOldestSize = offsetof(DEVMODEW, dmFormName);

// dmFields bits.
constexpr DWORD DM_ORIENTATION = 0x00000001;
constexpr DWORD DM_PAPERSIZE = 0x00000002;
constexpr DWORD DM_PAPERLENGTH = 0x00000004;
constexpr DWORD DM_PAPERWIDTH = 0x00000008;
constexpr DWORD DM_SCALE = 0x00000010;
constexpr DWORD DM_POSITION = 0x00000020;
constexpr DWORD DM_NUP = 0x00000040;
constexpr DWORD DM_DISPLAYORIENTATION = 0x00000080;
constexpr DWORD DM_COPIES = 0x00000100;
constexpr DWORD DM_DEFAULTSOURCE = 0x00000200;
constexpr DWORD DM_PRINTQUALITY = 0x00000400;
constexpr DWORD DM_COLOR = 0x00000800;
constexpr DWORD DM_DUPLEX = 0x00001000;
constexpr DWORD DM_YRESOLUTION = 0x00002000;
constexpr DWORD DM_TTOPTION = 0x00004000;
constexpr DWORD DM_COLLATE = 0x00008000;
constexpr DWORD DM_FORMNAME = 0x00010000;
constexpr DWORD DM_LOGPIXELS = 0x00020000;
constexpr DWORD DM_BITSPERPEL = 0x00040000;
constexpr DWORD DM_PELSWIDTH = 0x00080000;
constexpr DWORD DM_PELSHEIGHT = 0x00100000;
constexpr DWORD DM_DISPLAYFLAGS = 0x00200000;
constexpr DWORD DM_DISPLAYFREQUENCY = 0x00400000;
constexpr DWORD DM_ICMMETHOD = 0x00800000;
constexpr DWORD DM_ICMINTENT = 0x01000000;
constexpr DWORD DM_MEDIATYPE = 0x02000000;
constexpr DWORD DM_DITHERTYPE = 0x04000000;
constexpr DWORD DM_PANNINGWIDTH = 0x08000000;
constexpr DWORD DM_PANNINGHEIGHT = 0x10000000;
constexpr DWORD DM_DISPLAYFIXEDOUTPUT = 0x20000000;

// Modes of the document-properties calls.
constexpr DWORD DM_UPDATE = 1;
constexpr DWORD DM_COPY = 2;
constexpr DWORD DM_PROMPT = 4;
constexpr DWORD DM_MODIFY = 8;
constexpr DWORD DM_IN_BUFFER = DM_MODIFY;
constexpr DWORD DM_IN_PROMPT = DM_PROMPT;
constexpr DWORD DM_OUT_BUFFER = DM_COPY;
constexpr DWORD DM_OUT_DEFAULT = DM_UPDATE;
constexpr DWORD DM_ADVANCED = 0x10;
constexpr DWORD DM_NOPERMISSION = 0x20;
constexpr DWORD DM_USER_DEFAULT = 0x40;

// Orientation.
constexpr SHORT DMORIENT_PORTRAIT = 1;
constexpr SHORT DMORIENT_LANDSCAPE = 2;

// Paper sizes.
constexpr SHORT DMPAPER_FIRST = 1;
constexpr SHORT DMPAPER_LETTER = 1;
constexpr SHORT DMPAPER_LETTERSMALL = 2;
constexpr SHORT DMPAPER_TABLOID = 3;
constexpr SHORT DMPAPER_LEDGER = 4;
constexpr SHORT DMPAPER_LEGAL = 5;
constexpr SHORT DMPAPER_STATEMENT = 6;
constexpr SHORT DMPAPER_EXECUTIVE = 7;
constexpr SHORT DMPAPER_A3 = 8;
constexpr SHORT DMPAPER_A4 = 9;
constexpr SHORT DMPAPER_A4SMALL = 10;
constexpr SHORT DMPAPER_A5 = 11;
constexpr SHORT DMPAPER_B4 = 12;
constexpr SHORT DMPAPER_B5 = 13;
constexpr SHORT DMPAPER_FOLIO = 14;
constexpr SHORT DMPAPER_QUARTO = 15;
constexpr SHORT DMPAPER_10X14 = 16;
constexpr SHORT DMPAPER_11X17 = 17;
constexpr SHORT DMPAPER_NOTE = 18;
constexpr SHORT DMPAPER_ENV_9 = 19;
constexpr SHORT DMPAPER_ENV_10 = 20;
constexpr SHORT DMPAPER_ENV_11 = 21;
constexpr SHORT DMPAPER_ENV_12 = 22;
constexpr SHORT DMPAPER_ENV_14 = 23;
constexpr SHORT DMPAPER_CSHEET = 24;
constexpr SHORT DMPAPER_DSHEET = 25;
constexpr SHORT DMPAPER_ESHEET = 26;
constexpr SHORT DMPAPER_ENV_DL = 27;
constexpr SHORT DMPAPER_ENV_C5 = 28;
constexpr SHORT DMPAPER_ENV_C3 = 29;
constexpr SHORT DMPAPER_ENV_C4 = 30;
constexpr SHORT DMPAPER_ENV_C6 = 31;
constexpr SHORT DMPAPER_ENV_C65 = 32;
constexpr SHORT DMPAPER_ENV_B4 = 33;
constexpr SHORT DMPAPER_ENV_B5 = 34;
constexpr SHORT DMPAPER_ENV_B6 = 35;
constexpr SHORT DMPAPER_ENV_ITALY = 36;
constexpr SHORT DMPAPER_ENV_MONARCH = 37;
constexpr SHORT DMPAPER_ENV_PERSONAL = 38;
constexpr SHORT DMPAPER_FANFOLD_US = 39;
constexpr SHORT DMPAPER_FANFOLD_STD_GERMAN = 40;
constexpr SHORT DMPAPER_FANFOLD_LGL_GERMAN = 41;
constexpr SHORT DMPAPER_ISO_B4 = 42;
constexpr SHORT DMPAPER_JAPANESE_POSTCARD = 43;
constexpr SHORT DMPAPER_9X11 = 44;
constexpr SHORT DMPAPER_10X11 = 45;
constexpr SHORT DMPAPER_15X11 = 46;
constexpr SHORT DMPAPER_ENV_INVITE = 47;
constexpr SHORT DMPAPER_LETTER_EXTRA = 50;
constexpr SHORT DMPAPER_LEGAL_EXTRA = 51;
constexpr SHORT DMPAPER_TABLOID_EXTRA = 52;
constexpr SHORT DMPAPER_A4_EXTRA = 53;
constexpr SHORT DMPAPER_LETTER_PLUS = 59;
constexpr SHORT DMPAPER_A4_PLUS = 60;
constexpr SHORT DMPAPER_A3_EXTRA = 63;
constexpr SHORT DMPAPER_A5_EXTRA = 64;
constexpr SHORT DMPAPER_B5_EXTRA = 65;
constexpr SHORT DMPAPER_A2 = 66;
constexpr SHORT DMPAPER_DBL_JAPANESE_POSTCARD = 69;
constexpr SHORT DMPAPER_A6 = 70;
constexpr SHORT DMPAPER_JENV_KAKU2 = 71;
constexpr SHORT DMPAPER_JENV_KAKU3 = 72;
constexpr SHORT DMPAPER_JENV_CHOU3 = 73;
constexpr SHORT DMPAPER_JENV_CHOU4 = 74;
constexpr SHORT DMPAPER_B6_JIS = 88;
constexpr SHORT DMPAPER_12X11 = 90;
constexpr SHORT DMPAPER_JENV_YOU4 = 91;
constexpr SHORT DMPAPER_USER = 256;

// Paper sources.
constexpr SHORT DMBIN_FIRST = 1;
constexpr SHORT DMBIN_UPPER = 1;
constexpr SHORT DMBIN_ONLYONE = 1;
constexpr SHORT DMBIN_LOWER = 2;
constexpr SHORT DMBIN_MIDDLE = 3;
constexpr SHORT DMBIN_MANUAL = 4;
constexpr SHORT DMBIN_ENVELOPE = 5;
constexpr SHORT DMBIN_ENVMANUAL = 6;
constexpr SHORT DMBIN_AUTO = 7;
constexpr SHORT DMBIN_TRACTOR = 8;
constexpr SHORT DMBIN_SMALLFMT = 9;
constexpr SHORT DMBIN_LARGEFMT = 10;
constexpr SHORT DMBIN_LARGECAPACITY = 11;
constexpr SHORT DMBIN_CASSETTE = 14;
constexpr SHORT DMBIN_FORMSOURCE = 15;
constexpr SHORT DMBIN_LAST = DMBIN_FORMSOURCE;
constexpr SHORT DMBIN_USER = 256;

// Print qualities (negative values; positive values are dots per inch).
constexpr SHORT DMRES_DRAFT = -1;
constexpr SHORT DMRES_LOW = -2;
constexpr SHORT DMRES_MEDIUM = -3;
constexpr SHORT DMRES_HIGH = -4;

// Colour, duplex, TrueType and collation.
constexpr SHORT DMCOLOR_MONOCHROME = 1;
constexpr SHORT DMCOLOR_COLOR = 2;
constexpr SHORT DMDUP_SIMPLEX = 1;
constexpr SHORT DMDUP_VERTICAL = 2;
constexpr SHORT DMDUP_HORIZONTAL = 3;
constexpr SHORT DMTT_BITMAP = 1;
constexpr SHORT DMTT_DOWNLOAD = 2;
constexpr SHORT DMTT_SUBDEV = 3;
constexpr SHORT DMTT_DOWNLOAD_OUTLINE = 4;
constexpr SHORT DMCOLLATE_FALSE = 0;
constexpr SHORT DMCOLLATE_TRUE = 1;

extern "C" {
// TRUE when the record's stated sizes (dmSize, dmDriverExtra) fit the DevmodeSize
// bytes that hold it and dmSize is a known size or at least the oldest one.
// Unterminated device and form names inside the record are terminated. FALSE with
// the last error set otherwise (also for a null record).
BOOL IsValidDevmodeW(DEVMODEW* pDevmode, SIZE_T DevmodeSize);
}
