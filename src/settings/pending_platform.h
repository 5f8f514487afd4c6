// Stand-ins for platform records that are not in platform/ yet. Removed as soon as
// the platform headers provide DEVMODEW and LOGFONTW.
#pragma once

#include "platform/types.h"

#ifndef PPDUI_HAVE_DEVMODEW
// The fixed public part of a settings record, which a driver's private bytes follow. Older records
// are shorter prefixes of this layout: 188 bytes end after dmDisplayFrequency, 212 after
// dmReserved2, and 220 include the panning members. Members must therefore keep their order and
// widths.
struct DEVMODEW {
    WCHAR dmDeviceName[32];
    WORD dmSpecVersion;
    WORD dmDriverVersion;
    // Public bytes in this particular record, which may be fewer than sizeof(DEVMODEW). The
    // private part starts this many bytes from the record's start.
    WORD dmSize;
    // Bytes of private data after the public part; the whole record takes dmSize + dmDriverExtra
    // bytes.
    WORD dmDriverExtra;
    // Set of DM_ bits telling which members hold a value. PaperInfoFromSettings ignores
    // dmPaperSize unless DM_PAPERSIZE is set here.
    DWORD dmFields;
    SHORT dmOrientation;
    SHORT dmPaperSize;
    SHORT dmPaperLength;
    SHORT dmPaperWidth;
    SHORT dmScale;
    SHORT dmCopies;
    SHORT dmDefaultSource;
    SHORT dmPrintQuality;
    SHORT dmColor;
    SHORT dmDuplex;
    SHORT dmYResolution;
    SHORT dmTTOption;
    SHORT dmCollate;
    WCHAR dmFormName[32];
    WORD dmLogPixels;
    DWORD dmBitsPerPel;
    DWORD dmPelsWidth;
    DWORD dmPelsHeight;
    DWORD dmNup;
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
// RecognizedVersion picks a version by exact size, 220 among them, so a changed size would break
// that match as well as the stored layout.
static_assert(sizeof(DEVMODEW) == 220);

// Each DM_ constant is a single bit for one member, so they combine with | and are tested with &
// against dmFields.
constexpr DWORD DM_ORIENTATION = 0x00000001;
constexpr DWORD DM_PAPERSIZE = 0x00000002;
constexpr DWORD DM_PAPERLENGTH = 0x00000004;
constexpr DWORD DM_PAPERWIDTH = 0x00000008;
constexpr DWORD DM_SCALE = 0x00000010;
constexpr DWORD DM_COPIES = 0x00000100;
constexpr DWORD DM_DEFAULTSOURCE = 0x00000200;
constexpr DWORD DM_PRINTQUALITY = 0x00000400;
constexpr DWORD DM_COLOR = 0x00000800;
constexpr DWORD DM_DUPLEX = 0x00001000;
constexpr DWORD DM_YRESOLUTION = 0x00002000;
constexpr DWORD DM_TTOPTION = 0x00004000;
constexpr DWORD DM_COLLATE = 0x00008000;
constexpr DWORD DM_FORMNAME = 0x00010000;
#endif

// Platform calls and records the module uses whose platform headers are not in
// platform/ yet: declared with their documented signatures.
#ifndef PPDUI_HAVE_SPOOLER
struct PRINTER_DEFAULTSW {
    LPWSTR pDatatype;
    DEVMODEW* pDevMode;
    DWORD DesiredAccess;
};
// The level 2 record of GetPrinterW. Its strings and pDevMode point into the buffer the caller
// supplied, so they are valid only as long as that buffer is.
struct PRINTER_INFO_2W {
    LPWSTR pServerName;
    LPWSTR pPrinterName;
    LPWSTR pShareName;
    LPWSTR pPortName;
    LPWSTR pDriverName;
    LPWSTR pComment;
    LPWSTR pLocation;
    DEVMODEW* pDevMode;
    LPWSTR pSepFile;
    LPWSTR pPrintProcessor;
    LPWSTR pDatatype;
    LPWSTR pParameters;
    void* pSecurityDescriptor;
    DWORD Attributes;
    DWORD Priority;
    DWORD DefaultPriority;
    DWORD StartTime;
    DWORD UntilTime;
    DWORD Status;
    DWORD cJobs;
    DWORD AveragePPM;
};
struct DRIVER_INFO_2W {
    DWORD cVersion;
    LPWSTR pName;
    LPWSTR pEnvironment;
    LPWSTR pDriverPath;
    LPWSTR pDataFile;
    LPWSTR pConfigFile;
};
// Begins with the same six members as DRIVER_INFO_2W, but the level passed to GetPrinterDriverW
// must still name the record expected.
struct DRIVER_INFO_3W {
    DWORD cVersion;
    LPWSTR pName;
    LPWSTR pEnvironment;
    LPWSTR pDriverPath;
    LPWSTR pDataFile;
    LPWSTR pConfigFile;
    LPWSTR pHelpFile;
    // A list of strings, each ending in a zero character, with one more zero after the last.
    LPWSTR pDependentFiles;
    LPWSTR pMonitorName;
    LPWSTR pDefaultDataType;
};
struct SIZEL {
    LONG cx;
    LONG cy;
};
struct RECTL {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
// The spooler measures Size and ImageableArea in thousandths of a millimetre, while PaperForm
// holds Fixed points in the same members, so values must be converted before they pass between the
// two.
struct FORM_INFO_1W {
    DWORD Flags;
    LPWSTR pName;
    SIZEL Size;
    RECTL ImageableArea;
};
constexpr DWORD PRINTER_ALL_ACCESS = 0x000F000C;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
// Zero, so it cannot be tested with &; compare Flags with == instead.
constexpr DWORD FORM_USER = 0;
constexpr DWORD FORM_PRINTER = 2;
extern "C" {
// A handle obtained here must be released with ClosePrinter.
BOOL OpenPrinterW(LPWSTR pPrinterName, HANDLE* phPrinter, PRINTER_DEFAULTSW* pDefault);
BOOL ClosePrinter(HANDLE hPrinter);
// Usually called twice: a first call with too small a buffer fails but reports the bytes needed in
// pcbNeeded, and the second fills a buffer of that size.
BOOL GetPrinterW(HANDLE hPrinter, DWORD Level, LPBYTE pPrinter, DWORD cbBuf, LPDWORD pcbNeeded);
BOOL GetPrinterDriverW(HANDLE hPrinter, LPWSTR pEnvironment, DWORD Level, LPBYTE pDriverInfo,
                       DWORD cbBuf, LPDWORD pcbNeeded);
BOOL GetPrinterDriverDirectoryW(LPWSTR pName, LPWSTR pEnvironment, DWORD Level,
                                LPBYTE pDriverDirectory, DWORD cbBuf, LPDWORD pcbNeeded);
// Returns an error code, where 0 means success, unlike the BOOL calls around it. SetPrinterDataW
// does the same.
DWORD GetPrinterDataW(HANDLE hPrinter, LPWSTR pValueName, LPDWORD pType, LPBYTE pData, DWORD nSize,
                      LPDWORD pcbNeeded);
DWORD SetPrinterDataW(HANDLE hPrinter, LPWSTR pValueName, DWORD Type, LPBYTE pData, DWORD cbData);
BOOL EnumFormsW(HANDLE hPrinter, DWORD Level, LPBYTE pForm, DWORD cbBuf, LPDWORD pcbNeeded,
                LPDWORD pcReturned);
BOOL AddFormW(HANDLE hPrinter, DWORD Level, LPBYTE pForm);
BOOL DeleteFormW(HANDLE hPrinter, LPWSTR pFormName);
}
#endif

#ifndef PPDUI_HAVE_KERNEL
// With fixed memory the handle is itself the pointer, so GlobalLock is not needed to reach the
// bytes.
constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr DWORD LOCALE_USER_DEFAULT = 0x0400;
constexpr DWORD LOCALE_ICOUNTRY = 0x0005;
extern "C" {
HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes);
// Returns null on success and the unchanged handle on failure.
HGLOBAL GlobalFree(HGLOBAL hMem);
LPVOID GlobalLock(HGLOBAL hMem);
BOOL GlobalUnlock(HGLOBAL hMem);
HANDLE HeapCreate(DWORD flOptions, SIZE_T dwInitialSize, SIZE_T dwMaximumSize);
BOOL HeapDestroy(HANDLE hHeap);
LPVOID HeapAlloc(HANDLE hHeap, DWORD dwFlags, SIZE_T dwBytes);
BOOL HeapFree(HANDLE hHeap, DWORD dwFlags, LPVOID lpMem);
// nSize counts characters, not bytes, and includes the terminating zero; longer values are cut to
// fit.
DWORD GetPrivateProfileStringW(LPCWSTR lpAppName, LPCWSTR lpKeyName, LPCWSTR lpDefault,
                               LPWSTR lpReturnedString, DWORD nSize, LPCWSTR lpFileName);
UINT GetPrivateProfileIntW(LPCWSTR lpAppName, LPCWSTR lpKeyName, INT nDefault, LPCWSTR lpFileName);
// A null lpString deletes the key, and a null lpKeyName deletes the whole section.
BOOL WritePrivateProfileStringW(LPCWSTR lpAppName, LPCWSTR lpKeyName, LPCWSTR lpString,
                                LPCWSTR lpFileName);
// The length goes in as the buffer size and comes back as the characters written. Here that
// includes the terminating zero; for GetComputerNameA it does not.
BOOL GetUserNameA(LPSTR lpBuffer, LPDWORD pcbBuffer);
BOOL GetComputerNameA(LPSTR lpBuffer, LPDWORD nSize);
int GetLocaleInfoA(DWORD Locale, DWORD LCType, LPSTR lpLCData, int cchData);
}
constexpr DWORD HEAP_ZERO_MEMORY = 0x00000008;
#endif

#ifndef PPDUI_HAVE_MODULES
constexpr DWORD DLL_PROCESS_DETACH = 0;
constexpr DWORD DLL_PROCESS_ATTACH = 1;
constexpr DWORD DLL_THREAD_ATTACH = 2;
constexpr DWORD DLL_THREAD_DETACH = 3;
extern "C" {
int LoadStringW(HINSTANCE hInstance, UINT uID, LPWSTR lpBuffer, int cchBufferMax);
DWORD GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize);
HMODULE LoadLibraryW(LPCWSTR lpLibFileName);
BOOL FreeLibrary(HMODULE hLibModule);
}
#endif

#ifndef PPDUI_HAVE_CODEPAGES
constexpr UINT CP_ACP = 0;
extern "C" {
// With an explicit cbMultiByte the output gets no terminating zero unless the input contains one,
// so callers must use the returned count. 0 means failure.
int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar);
int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar,
                        LPSTR lpMultiByteStr, int cbMultiByte, LPCSTR lpDefaultChar,
                        BOOL* lpUsedDefaultChar);
}
#endif

#ifndef PPDUI_HAVE_PROFILE_SECTIONS
extern "C" {
// Fills the buffer with key=value strings, each ending in a zero character, and a second zero
// after the last.
DWORD GetPrivateProfileSectionW(LPCWSTR lpAppName, LPWSTR lpReturnedString, DWORD nSize,
                                LPCWSTR lpFileName);
BOOL WritePrivateProfileSectionW(LPCWSTR lpAppName, LPCWSTR lpString, LPCWSTR lpFileName);
// A result above 31 means the program was started; smaller values are errors.
UINT WinExec(LPCSTR lpCmdLine, UINT uCmdShow);
}
#endif

#ifndef PPDUI_HAVE_MESSAGE_BOXES
// The dialog header cannot be included beside the graphics header yet (both define
// the image type constants).
constexpr UINT MB_ICONERROR = 0x10;
extern "C" {
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
}
#endif
