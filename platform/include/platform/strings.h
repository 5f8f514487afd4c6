// String helpers of the platform: lstr calls, wsprintfW, case conversion.
#pragma once

#include <cstdarg>

#include "platform/types.h"

extern "C" {

int lstrlenW(LPCWSTR lpString);
LPWSTR lstrcpyW(LPWSTR lpString1, LPCWSTR lpString2);
// Copies at most iMaxLength characters including the terminator, always terminated.
LPWSTR lstrcpynW(LPWSTR lpString1, LPCWSTR lpString2, int iMaxLength);
LPWSTR lstrcatW(LPWSTR lpString1, LPCWSTR lpString2);
int lstrcmpW(LPCWSTR lpString1, LPCWSTR lpString2);
int lstrcmpiW(LPCWSTR lpString1, LPCWSTR lpString2);
int lstrlenA(LPCSTR lpString);
LPSTR lstrcpynA(LPSTR lpString1, LPCSTR lpString2, int iMaxLength);

// Formats %d %i %u %x %X %c %s %% (with l and h size prefixes, '-' and '0'
// flags, a width and a precision) into at most 1024 characters; %s is a wide
// string, %hs an 8-bit one. Returns the characters written without the terminator.
int wsprintfW(LPWSTR lpOut, LPCWSTR lpFmt, ...);
int wvsprintfW(LPWSTR lpOut, LPCWSTR lpFmt, va_list arglist);

// A string pointer is converted in place and returned; a character in the low
// word of the pointer (high word zero) is returned converted.
LPWSTR CharUpperW(LPWSTR lpsz);
LPWSTR CharLowerW(LPWSTR lpsz);
DWORD CharUpperBuffW(LPWSTR lpsz, DWORD cchLength);
DWORD CharLowerBuffW(LPWSTR lpsz, DWORD cchLength);
}
