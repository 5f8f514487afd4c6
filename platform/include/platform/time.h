// Time: the local and system clock (real, or fixed by the "clock" setting),
// conversions between SYSTEMTIME and FILETIME, and the tick count.
#pragma once

#include "platform/types.h"

extern "C" {

void GetLocalTime(SYSTEMTIME* lpSystemTime);
void GetSystemTime(SYSTEMTIME* lpSystemTime);
BOOL SystemTimeToFileTime(const SYSTEMTIME* lpSystemTime, FILETIME* lpFileTime);
BOOL FileTimeToSystemTime(const FILETIME* lpFileTime, SYSTEMTIME* lpSystemTime);
DWORD GetTickCount();
}
