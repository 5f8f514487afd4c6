// The About box and the printer sheet's information page, which share their start:
// the device name, the version and date lines and the placing of the logo.
#pragma once

#include <string>

#include "core/ui_context.h"

namespace sheets {

// "Version 1.65 for Windows 2000/XP" for driver version 0x0141: the word from the
// string table (or "Version"), then the high and low byte of the version.
std::u16string VersionLine(WORD driverVersion, const std::u16string& versionWord);

// The name of month 1-12 from the module's strings; empty for other numbers.
std::u16string MonthText(int month);

// The date line from its template "MM / DD %s YYYY": the month's short name put in
// after the first five characters ("10 Jun 2003"); without a name, the whole
// template with "/" put in.
// `monthName` gives the short name of a month (1-12), empty when it has none.
std::u16string DateLine(const std::u16string& dateTemplate, std::u16string (*monthName)(int month));

// Runs the About box (dialog 143 of the resource module) modally; true when it was
// closed with OK.
bool ShowAboutBox(HWND owner, core::UiContext* context);

// The dialog procedure of the printer sheet's single page.
INT_PTR CALLBACK PrinterInfoPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace sheets
