// Property sheets: the tabbed sheet with its pages and notifications, and the
// common property-sheet component ("compstui.dll") that drives a caller's sheet
// function through its reasons.
#pragma once

#include "platform/dialog.h"

// Two ways lead to the same tabbed sheet. A caller can fill a header with its pages and run
// PropertySheetW itself, or give the common component a sheet function, which is called once for
// each reason and adds its pages through the callback in its info record. In both, flag words and
// type codes decide which union member or data word is read, so they must be set together with the
// data. Once open, the sheet talks to its pages by notifications, and the pages answer or steer it
// with messages.
struct PSP_DATA;
using HPROPSHEETPAGE = PSP_DATA*;
struct PROPSHEETPAGEW;
using LPFNPSPCALLBACKW = UINT(CALLBACK*)(HWND, UINT, PROPSHEETPAGEW*);
using PFNPROPSHEETCALLBACK = int(CALLBACK*)(HWND, UINT, LPARAM);

constexpr DWORD PSP_DEFAULT = 0x0000;
constexpr DWORD PSP_DLGINDIRECT = 0x0001;
constexpr DWORD PSP_USEHICON = 0x0002;
constexpr DWORD PSP_USEICONID = 0x0004;
constexpr DWORD PSP_USETITLE = 0x0008;
constexpr DWORD PSP_RTLREADING = 0x0010;
constexpr DWORD PSP_HASHELP = 0x0020;
constexpr DWORD PSP_USEREFPARENT = 0x0040;
constexpr DWORD PSP_USECALLBACK = 0x0080;

// dwFlags selects the live member of each union: PSP_DLGINDIRECT means pResource, otherwise
// pszTemplate; PSP_USEHICON means hIcon, PSP_USEICONID means pszIcon. Title and callback likewise
// count only with their own flag set.
struct PROPSHEETPAGEW {
    DWORD dwSize;
    DWORD dwFlags;
    HINSTANCE hInstance;
    union {
        LPCWSTR pszTemplate;
        LPCDLGTEMPLATEW pResource;
    };
    union {
        HICON hIcon;
        LPCWSTR pszIcon;
    };
    LPCWSTR pszTitle;
    DLGPROC pfnDlgProc;
    LPARAM lParam;
    LPFNPSPCALLBACKW pfnCallback;
    UINT* pcRefParent;
    LPCWSTR pszHeaderTitle;
    LPCWSTR pszHeaderSubTitle;
};
using LPPROPSHEETPAGEW = PROPSHEETPAGEW*;
using LPCPROPSHEETPAGEW = const PROPSHEETPAGEW*;
// Pins the 64-bit layout: two DWORDs fill bytes 0 to 7 and hInstance 8 to 15, so the template is
// at 16; icon and title follow at 24 and 32, the procedure at 40 and lParam at 48. Inserting or
// reordering a field stops the build.
static_assert(offsetof(PROPSHEETPAGEW, pszTemplate) == 16);
static_assert(offsetof(PROPSHEETPAGEW, pfnDlgProc) == 40);
static_assert(offsetof(PROPSHEETPAGEW, lParam) == 48);

constexpr DWORD PSH_DEFAULT = 0x0000;
constexpr DWORD PSH_PROPTITLE = 0x0001;
constexpr DWORD PSH_USEHICON = 0x0002;
constexpr DWORD PSH_USEICONID = 0x0004;
constexpr DWORD PSH_PROPSHEETPAGE = 0x0008;
constexpr DWORD PSH_NOAPPLYNOW = 0x0080;
constexpr DWORD PSH_USEPSTARTPAGE = 0x0040;
constexpr DWORD PSH_HASHELP = 0x0200;
constexpr DWORD PSH_MODELESS = 0x0400;
constexpr DWORD PSH_USECALLBACK = 0x0100;

// PSH_PROPSHEETPAGE makes the page union an array of page records (ppsp); without it the union is
// an array of handles (phpage). PSH_USEPSTARTPAGE switches the start page from an index to a name.
// A flag that disagrees with the stored member makes the sheet read a pointer as something else.
struct PROPSHEETHEADERW {
    DWORD dwSize;
    DWORD dwFlags;
    HWND hwndParent;
    HINSTANCE hInstance;
    union {
        HICON hIcon;
        LPCWSTR pszIcon;
    };
    LPCWSTR pszCaption;
    UINT nPages;
    union {
        UINT nStartPage;
        LPCWSTR pStartPage;
    };
    union {
        LPCPROPSHEETPAGEW ppsp;
        HPROPSHEETPAGE* phpage;
    };
    PFNPROPSHEETCALLBACK pfnCallback;
};
using LPCPROPSHEETHEADERW = const PROPSHEETHEADERW*;

// Notifications to the pages, through WM_NOTIFY with a PSHNOTIFY.
constexpr UINT PSN_FIRST = static_cast<UINT>(-200);
// The codes count down from -200 in unsigned form, so PSN_APPLY is -202, or 0xFFFFFF36. The
// numbering has gaps (no -204 here), so don't derive one code from its neighbour.
constexpr UINT PSN_SETACTIVE = PSN_FIRST - 0;
constexpr UINT PSN_KILLACTIVE = PSN_FIRST - 1;
constexpr UINT PSN_APPLY = PSN_FIRST - 2;
constexpr UINT PSN_RESET = PSN_FIRST - 3;
constexpr UINT PSN_HELP = PSN_FIRST - 5;
constexpr UINT PSN_QUERYCANCEL = PSN_FIRST - 9;
// A page hands these back as its dialog message result, not as the plain return value of its
// dialog procedure, which only says that the message was handled.
constexpr LRESULT PSNRET_NOERROR = 0;
constexpr LRESULT PSNRET_INVALID = 1;
constexpr LRESULT PSNRET_INVALID_NOCHANGEPAGE = 2;

struct PSHNOTIFY {
    NMHDR hdr;
    LPARAM lParam;
};

// Messages to the sheet.
constexpr UINT PSM_SETCURSEL = WM_USER + 101;
constexpr UINT PSM_REMOVEPAGE = WM_USER + 102;
constexpr UINT PSM_ADDPAGE = WM_USER + 103;
constexpr UINT PSM_CHANGED = WM_USER + 104;
constexpr UINT PSM_CANCELTOCLOSE = WM_USER + 107;
constexpr UINT PSM_UNCHANGED = WM_USER + 109;
constexpr UINT PSM_APPLY = WM_USER + 110;
constexpr UINT PSM_PRESSBUTTON = WM_USER + 113;
constexpr UINT PSM_GETTABCONTROL = WM_USER + 116;
constexpr UINT PSM_ISDIALOGMESSAGE = WM_USER + 117;
constexpr UINT PSM_GETCURRENTPAGEHWND = WM_USER + 118;
constexpr UINT PSM_SETTITLEW = WM_USER + 120;
constexpr int PSBTN_OK = 3;
constexpr int PSBTN_APPLYNOW = 4;
constexpr int PSBTN_CANCEL = 5;
constexpr int PSBTN_HELP = 6;
constexpr int ID_APPLY_NOW = 0x3021;
constexpr int IDC_TABCONTROL = 0x3020;

// The tab control of the sheet.
constexpr UINT TCN_SELCHANGE = static_cast<UINT>(-551);
constexpr UINT TCN_SELCHANGING = static_cast<UINT>(-552);
constexpr UINT TCM_GETITEMCOUNT = 0x1304;
constexpr UINT TCM_GETCURSEL = 0x130B;
constexpr UINT TCM_SETCURSEL = 0x130C;
constexpr UINT TCM_GETITEMW = 0x133C;
constexpr UINT TCM_INSERTITEMW = 0x133E;
constexpr UINT TCM_DELETEITEM = 0x1308;
constexpr UINT TCM_GETITEMRECT = 0x130A;

constexpr UINT TCIF_TEXT = 0x0001;
// mask names the fields that count. When text is read, pszText is the caller's buffer and
// cchTextMax its size in characters, not bytes.
struct TCITEMW {
    UINT mask;
    DWORD dwState;
    DWORD dwStateMask;
    LPWSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
};

extern "C" {
// The caller owns the handle until a sheet takes the page; from then on the sheet destroys it.
// DestroyPropertySheetPage is for a page that never reached a sheet.
HPROPSHEETPAGE CreatePropertySheetPageW(LPCPROPSHEETPAGEW page);
BOOL DestroyPropertySheetPage(HPROPSHEETPAGE page);
INT_PTR PropertySheetW(LPCPROPSHEETHEADERW header);
}

// The common property-sheet component.
using PFNCOMPROPSHEET = LONG_PTR(CALLBACK*)(HANDLE hComPropSheet, UINT function, LPARAM lParam1,
                                            LPARAM lParam2);

// The same record accompanies the calls of one sheet function. Reason says why it is called,
// UserData carries the function's own state from one call to the next, and pfnComPropSheet is
// called back with hComPropSheet as its first argument.
struct PROPSHEETUI_INFO {
    WORD cbSize;
    WORD Version;
    WORD Flags;
    WORD Reason;
    HANDLE hComPropSheet;
    PFNCOMPROPSHEET pfnComPropSheet;
    LPARAM lParamInit;
    ULONG_PTR UserData;
    ULONG_PTR Result;
};
using PPROPSHEETUI_INFO = PROPSHEETUI_INFO*;
using PFNPROPSHEETUI = LONG(CALLBACK*)(PPROPSHEETUI_INFO info, LPARAM lParam);

struct PROPSHEETUI_INFO_HEADER {
    WORD cbSize;
    WORD Flags;
    LPCWSTR pTitle;
    HWND hWndParent;
    HINSTANCE hInst;
    union {
        HICON hIcon;
        ULONG_PTR IconID;
    };
};

struct SETRESULT_INFO {
    WORD cbSize;
    WORD wReserved;
    HANDLE hSetResult;
    LRESULT Result;
};

// Type decides how dwData1 is understood, as a page record or as a page handle, and Mode where the
// page goes relative to the existing ones.
struct INSERTPSUIPAGE_INFO {
    WORD cbSize;
    BYTE Type;
    BYTE Mode;
    ULONG_PTR dwData1;
    ULONG_PTR dwData2;
    ULONG_PTR dwData3;
};
static_assert(offsetof(INSERTPSUIPAGE_INFO, Type) == 2);
static_assert(offsetof(INSERTPSUIPAGE_INFO, Mode) == 3);

constexpr WORD PROPSHEETUI_INFO_VERSION = 0x0100;
constexpr WORD PROPSHEETUI_REASON_INIT = 0;
constexpr WORD PROPSHEETUI_REASON_GET_INFO_HEADER = 1;
constexpr WORD PROPSHEETUI_REASON_DESTROY = 2;
constexpr WORD PROPSHEETUI_REASON_SET_RESULT = 3;

// These bits differ from the PSH_ ones and must be translated, not copied: "no Apply button" is
// 0x0002 here but 0x0080 there, where 0x0002 means PSH_USEHICON.
constexpr WORD PSUIHDRF_NOAPPLYNOW = 0x0002;
constexpr WORD PSUIHDRF_PROPTITLE = 0x0004;
constexpr WORD PSUIHDRF_USEHICON = 0x0008;
constexpr WORD PSUIHDRF_DEFTITLE = 0x0010;

constexpr BYTE PSUIPAGEINSERT_PROPSHEETPAGE = 3;
constexpr BYTE PSUIPAGEINSERT_HPROPSHEETPAGE = 4;
constexpr BYTE INSPSUIPAGE_MODE_BEFORE = 0;
constexpr BYTE INSPSUIPAGE_MODE_AFTER = 1;
constexpr BYTE INSPSUIPAGE_MODE_FIRST_CHILD = 2;
constexpr BYTE INSPSUIPAGE_MODE_LAST_CHILD = 3;
constexpr BYTE INSPSUIPAGE_MODE_INDEX = 4;

constexpr UINT CPSFUNC_ADD_HPROPSHEETPAGE = 0;
constexpr UINT CPSFUNC_ADD_PROPSHEETPAGEW = 1;
constexpr UINT CPSFUNC_GET_PAGECOUNT = 8;
constexpr UINT CPSFUNC_SET_RESULT = 9;
constexpr UINT CPSFUNC_INSERT_PSUIPAGEW = 17;

// Compare with CPSUI_OK rather than testing for non-zero, because the error value -1 would also
// pass as true.
constexpr LONG CPSUI_CANCEL = 0;
constexpr LONG CPSUI_OK = 1;
constexpr LONG ERR_CPSUI_GETLASTERROR = -1;

using PFNCOMMONPROPERTYSHEETUIW = LONG(WINAPI*)(HWND owner, PFNPROPSHEETUI sheetFunction,
                                                LPARAM lParam, LPDWORD result);
