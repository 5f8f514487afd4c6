// The spin control, window class "ZLhUD_1": two arrow buttons that step a 16-bit
// value inside a range and report every step to the parent, which keeps the edit
// field beside it in step.
#pragma once

#include <cstdint>

#include "controls/control_colors.h"
#include "platform/window.h"

namespace controls {

inline constexpr WCHAR kSpinClassName[] = u"ZLhUD_1";

// Window style bits.
constexpr DWORD kSpinVertical = 0x01;   // arrows up and down (else left and right)
constexpr DWORD kSpinDropped = 0x02;    // dropped when given with the vertical style
constexpr DWORD kSpinSilent = 0x04;     // no notification for a step at a limit
constexpr DWORD kSpinRangeText = 0x08;  // range and start value from the window text
constexpr DWORD kSpinReversed = 0x10;   // the buttons step the other way

// State bits.
constexpr DWORD kSpinDisabled = 0x01;  // the same bits as every custom control's
constexpr DWORD kSpinHidden = 0x02;
constexpr DWORD kSpinPointerOut = 0x04;  // the pointer has left the pressed button
constexpr DWORD kSpinFirstPressed = 0x08;
constexpr DWORD kSpinSecondPressed = 0x10;

// Messages.
constexpr UINT kSpinGetNotifyWindow = WM_USER + 2;
constexpr UINT kSpinSetRange = WM_USER + 3;  // lparam: minimum low, maximum high
constexpr UINT kSpinGetRange = WM_USER + 4;
constexpr UINT kSpinSetPosition = WM_USER + 5;  // wparam: position
constexpr UINT kSpinGetPosition = WM_USER + 6;
constexpr UINT kSpinSetSilent = WM_USER + 7;  // wparam: on or off
constexpr UINT kSpinGetSilent = WM_USER + 8;
constexpr UINT kSpinSetReversed = WM_USER + 9;  // wparam: on or off
constexpr UINT kSpinGetReversed = WM_USER + 10;
constexpr UINT kSpinSetColor = WM_USER + 11;  // wparam: colour number, lparam: colour
constexpr UINT kSpinGetColor = WM_USER + 12;  // wparam: colour number

// Notification codes in the low word of the scroll message's wparam.
constexpr WORD kSpinFirstButtonStep = 0;   // line up
constexpr WORD kSpinSecondButtonStep = 1;  // line down
constexpr WPARAM kSpinPositionSet = 5;     // the whole wparam; lparam the new position
// High word of the command's lparam sent before a range change.
constexpr WORD kSpinRangeChanging = 3;

// Timers of the auto-repeat.
constexpr UINT_PTR kSpinDelayTimer = 1;
constexpr UINT_PTR kSpinRepeatTimer = 2;
constexpr UINT kSpinDelayMs = 400;
constexpr UINT kSpinRepeatMs = 50;

struct SpinState {
    HWND notifyWindow = nullptr;
    DWORD style = 0;
    std::int16_t minimum = 0;
    std::int16_t maximum = 0;
    std::int16_t position = 0;
    DWORD state = 0;
    ControlColors colors;
};

// Range and start position from the creation style and text: with the text style and
// three fields the fields' range and position (the middle when the position lies
// outside), else 0-9 at 5.
void ReadSpinStart(DWORD style, LPCWSTR text, SpinState& spin);

// One step by button (first = up or left): moves toward the maximum or the minimum
// as the reversed style says and notifies the parent; at a limit the position stays
// and the parent is told the unchanged position unless the control is silent.
void SpinStep(HWND hwnd, SpinState& spin, bool firstButton);

LRESULT CALLBACK SpinWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace controls
