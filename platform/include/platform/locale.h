// Locale information, user and computer names from the machine settings.
#pragma once

#include "platform/types.h"

using LCID = DWORD;
using LCTYPE = DWORD;

constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;
constexpr LCTYPE LOCALE_NOUSEROVERRIDE = 0x80000000;
constexpr LCTYPE LOCALE_ICOUNTRY = 0x00000005;
constexpr LCTYPE LOCALE_IMEASURE = 0x0000000D;
constexpr LCTYPE LOCALE_IDEFAULTANSICODEPAGE = 0x00001004;

constexpr DWORD MAX_COMPUTERNAME_LENGTH = 15;

extern "C" {

// LOCALE_ICOUNTRY is the "country" setting, LOCALE_IMEASURE is 1 (inches) for
// the United States and 0 (metric) elsewhere, LOCALE_IDEFAULTANSICODEPAGE the
// machine's code page.
int GetLocaleInfoW(LCID Locale, LCTYPE LCType, LPWSTR lpLCData, int cchData);
int GetLocaleInfoA(LCID Locale, LCTYPE LCType, LPSTR lpLCData, int cchData);
BOOL GetUserNameW(LPWSTR lpBuffer, LPDWORD pcbBuffer);
BOOL GetUserNameA(LPSTR lpBuffer, LPDWORD pcbBuffer);
BOOL GetComputerNameW(LPWSTR lpBuffer, LPDWORD nSize);
BOOL GetComputerNameA(LPSTR lpBuffer, LPDWORD nSize);
}
