/*
 * Runs the spin window: mouse, timer and control messages change one SpinState per window, and the
 * parent hears of steps and new positions through scroll messages. A press steps at once, takes
 * the capture and starts a delay timer, whose tick starts the faster repeat timer; button up, lost
 * capture or a cancel ends it. The state is allocated at creation, kept in the window's extra data
 * and freed at WM_NCDESTROY, so messages outside that span go to the default procedure.
 */
#include "controls/spin_control.h"

#include "controls/control_window.h"
#include "controls/range_text.h"
#include "controls/spin_paint.h"
#include "platform/dialog.h"

namespace controls {
namespace {

UINT ScrollMessage(const SpinState& spin) {
    return (spin.style & kSpinVertical) ? WM_VSCROLL : WM_HSCROLL;
}

// The position fills lParam and keeps its sign here, so -3 arrives as -3. SpinStep differs: it
// packs the position into wParam and sends the window in lParam.
void NotifyPositionSet(const SpinState& spin) {
    SendMessageW(spin.notifyWindow, ScrollMessage(spin), kSpinPositionSet,
                 static_cast<LPARAM>(spin.position));
}

// The step through DWORD stops sign extension where LRESULT has 64 bits: minimum -2 with maximum
// -1 gives 0xFFFFFFFE, a positive result.
LRESULT RangeResult(const SpinState& spin) {
    return static_cast<LRESULT>(static_cast<DWORD>(
        MAKELONG(static_cast<WORD>(spin.minimum), static_cast<WORD>(spin.maximum))));
}

// Sets or clears a style bit and tells whether it was set before.
LRESULT SwitchStyle(SpinState& spin, DWORD bit, WPARAM on) {
    const bool before = (spin.style & bit) != 0;
    spin.style = on ? (spin.style | bit) : (spin.style & ~bit);
    return before ? 1 : 0;
}

// Looks at the first-pressed bit alone and would give the second half when nothing is pressed, so
// callers make sure that a press is under way.
RECT PressedHalf(HWND hwnd, const SpinState& spin) {
    RECT client;
    GetClientRect(hwnd, &client);
    return SpinHalf(client, (spin.style & kSpinVertical) != 0,
                    (spin.state & kSpinFirstPressed) != 0);
}

void RedrawPressedHalf(HWND hwnd, const SpinState& spin) {
    const RECT half = PressedHalf(hwnd, spin);
    InvalidateRect(hwnd, &half, FALSE);
}

void Press(HWND hwnd, SpinState& spin, LPARAM lParam) {
    RECT client;
    GetClientRect(hwnd, &client);
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const RECT first = SpinHalf(client, (spin.style & kSpinVertical) != 0, true);
    const bool onFirst = PtInRect(&first, point) != FALSE;
    // All three bits go before one is set, so just one half is pressed and the pointer counts as
    // inside it.
    spin.state &= ~(kSpinFirstPressed | kSpinSecondPressed | kSpinPointerOut);
    spin.state |= onFirst ? kSpinFirstPressed : kSpinSecondPressed;
    RedrawPressedHalf(hwnd, spin);
    SpinStep(hwnd, spin, onFirst);
    SetCapture(hwnd);
    SetTimer(hwnd, kSpinDelayTimer, kSpinDelayMs, nullptr);
}

// Ends a press: both timers go, the capture is given back and the button is drawn
// raised again. The pressed bits are cleared first, so the capture-changed message
// that releasing sends finds nothing left to do.
void Release(HWND hwnd, SpinState& spin) {
    if (!(spin.state & (kSpinFirstPressed | kSpinSecondPressed))) return;
    KillTimer(hwnd, kSpinDelayTimer);
    KillTimer(hwnd, kSpinRepeatTimer);
    // Must run while the pressed bits still tell which half to redraw. It only marks the area; the
    // painting comes later, with the bits cleared.
    RedrawPressedHalf(hwnd, spin);
    spin.state &= ~(kSpinFirstPressed | kSpinSecondPressed | kSpinPointerOut);
    if (GetCapture() == hwnd) ReleaseCapture();
}

void TrackPointer(HWND hwnd, SpinState& spin, LPARAM lParam) {
    if (!(spin.state & (kSpinFirstPressed | kSpinSecondPressed))) return;
    const RECT half = PressedHalf(hwnd, spin);
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const bool out = PtInRect(&half, point) == FALSE;
    // Acts only when the pointer crosses the border of the half, so other moves cause no repaint.
    // Leaving doesn't end the press: the timers run on, and stepping resumes when the pointer
    // comes back.
    if (out != ((spin.state & kSpinPointerOut) != 0)) {
        spin.state ^= kSpinPointerOut;
        InvalidateRect(hwnd, &half, FALSE);
    }
}

void Tick(HWND hwnd, SpinState& spin, UINT_PTR timer) {
    if (!(spin.state & (kSpinFirstPressed | kSpinSecondPressed))) return;
    // The delay tick goes on to step as well, so a held button steps at 0 ms, then at about 400,
    // 450, 500 and so on.
    if (timer == kSpinDelayTimer) {
        KillTimer(hwnd, kSpinDelayTimer);
        SetTimer(hwnd, kSpinRepeatTimer, kSpinRepeatMs, nullptr);
    }
    if (!(spin.state & kSpinPointerOut)) {
        SpinStep(hwnd, spin, (spin.state & kSpinFirstPressed) != 0);
    }
}

LRESULT SetRange(HWND hwnd, SpinState& spin, LPARAM lParam) {
    const WORD low = LOWORD(static_cast<ULONG_PTR>(lParam));
    const WORD high = HIWORD(static_cast<ULONG_PTR>(lParam));
    // Equal ends are refused too: 5 and 5 return -1, send nothing and leave range and position
    // alone.
    if (low >= high) return -1;
    const LRESULT old = RangeResult(spin);
    const WORD id = static_cast<WORD>(GetDlgCtrlID(hwnd));
    const WORD windowLow = LOWORD(reinterpret_cast<ULONG_PTR>(hwnd));
    // Sent before the new limits are stored, so a parent that asks for the range while handling
    // this still gets the old one. Only the window's low word fits, as the code takes the high
    // word.
    SendMessageW(spin.notifyWindow, WM_COMMAND, id, MAKELPARAM(windowLow, kSpinRangeChanging));
    spin.minimum = static_cast<std::int16_t>(low);
    spin.maximum = static_cast<std::int16_t>(high);
    // A position on a limit is moved as well. With the new range 1 to 10, position 1 becomes (1 +
    // 10) / 2 = 5 and the parent is told; position 7 stays and no scroll message goes out.
    if (!(spin.position > spin.minimum && spin.position < spin.maximum)) {
        spin.position = static_cast<std::int16_t>((spin.minimum + spin.maximum) / 2);
        NotifyPositionSet(spin);
    }
    return old;
}

LRESULT SetPosition(SpinState& spin, WPARAM wParam) {
    const auto wanted = static_cast<std::int16_t>(LOWORD(wParam));
    // Both limits are accepted here. The parent is told even if the value is the same, and nothing
    // is redrawn because the control doesn't show its position.
    if (wanted < spin.minimum || wanted > spin.maximum) return -1;
    const std::int16_t old = spin.position;
    spin.position = wanted;
    NotifyPositionSet(spin);
    return old;
}

LRESULT SetColor(HWND hwnd, SpinState& spin, WPARAM index, LPARAM color) {
    // WPARAM is unsigned, so a negative number is also caught by this one test.
    if (index >= kColorCount) return 0;
    const LONG old = spin.colors.values[index];
    spin.colors.values[index] = static_cast<LONG>(color);
    InvalidateRect(hwnd, nullptr, FALSE);
    return old;
}

LRESULT ControlMessage(HWND hwnd, SpinState& spin, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case kSpinGetNotifyWindow:
            return reinterpret_cast<LRESULT>(spin.notifyWindow);
        case kSpinSetRange:
            return SetRange(hwnd, spin, lParam);
        case kSpinGetRange:
            return RangeResult(spin);
        case kSpinSetPosition:
            return SetPosition(spin, wParam);
        case kSpinGetPosition:
            return spin.position;
        case kSpinSetSilent:
            return SwitchStyle(spin, kSpinSilent, wParam);
        case kSpinGetSilent:
            return (spin.style & kSpinSilent) ? 1 : 0;
        case kSpinSetReversed:
            return SwitchStyle(spin, kSpinReversed, wParam);
        case kSpinGetReversed:
            return (spin.style & kSpinReversed) ? 1 : 0;
        case kSpinSetColor:
            return SetColor(hwnd, spin, wParam, lParam);
        case kSpinGetColor:
            return wParam < kColorCount ? spin.colors.values[wParam] : 0;
        default:
            return 0;
    }
}

void Create(HWND hwnd, const CREATESTRUCTW& create) {
    auto* spin = new SpinState{};
    spin->notifyWindow = create.hwndParent;
    ReadSpinStart(static_cast<DWORD>(create.style), create.lpszName, *spin);
    spin->state = StateAtCreation(create.style);
    SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(spin));
}

}  // namespace

void ReadSpinStart(DWORD style, LPCWSTR text, SpinState& spin) {
    // The low word holds the class's own style bits; the general WS_ flags lie above it.
    spin.style = style & 0xFFFF;
    if ((spin.style & kSpinVertical) && (spin.style & kSpinDropped)) spin.style &= ~kSpinDropped;
    const RangeText range = (style & kSpinRangeText) ? ReadRangeText(text) : RangeText{};
    if (!range.complete) {
        spin.minimum = 0;
        spin.maximum = 9;
        spin.position = 5;
        return;
    }
    spin.minimum = range.first;
    spin.maximum = range.second;
    spin.position = range.third;
    // A start on a limit is kept: "1,999,1" starts at 1, but "1,999,0" starts at (1 + 999) / 2 =
    // 500.
    if (spin.position < spin.minimum || spin.position > spin.maximum) {
        spin.position = static_cast<std::int16_t>((spin.minimum + spin.maximum) / 2);
    }
}

void SpinStep(HWND hwnd, SpinState& spin, bool firstButton) {
    const bool reversed = (spin.style & kSpinReversed) != 0;
    // Normally the first button goes down toward the minimum and the second up toward the maximum;
    // the reversed style swaps both.
    const bool towardMaximum = firstButton == reversed;
    // Testing for equality is enough only while the position lies inside the range; from outside,
    // a step could run on past the limit.
    const bool atLimit =
        towardMaximum ? spin.position == spin.maximum : spin.position == spin.minimum;
    if (atLimit) {
        if (spin.style & kSpinSilent) return;
    } else {
        spin.position = static_cast<std::int16_t>(spin.position + (towardMaximum ? 1 : -1));
    }
    const WORD code = firstButton ? kSpinFirstButtonStep : kSpinSecondButtonStep;
    // The high word carries the position's 16 bits: -3 travels as 65533, so the parent has to read
    // it as signed.
    SendMessageW(spin.notifyWindow, ScrollMessage(spin),
                 MAKEWPARAM(code, static_cast<WORD>(spin.position)),
                 reinterpret_cast<LPARAM>(hwnd));
}

LRESULT CALLBACK SpinWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) {
        Create(hwnd, *reinterpret_cast<const CREATESTRUCTW*>(lParam));
        return 0;
    }
    SpinState* spin = StateOf<SpinState>(hwnd);
    if (!spin) return DefWindowProcW(hwnd, msg, wParam, lParam);
    if (msg >= WM_USER) return ControlMessage(hwnd, *spin, msg, wParam, lParam);
    switch (msg) {
        case WM_NCDESTROY:
            // The pointer is cleared first, so nothing sent during the default handling can reach
            // the deleted state.
            SetWindowLongPtrW(hwnd, 0, 0);
            delete spin;
            return DefWindowProcW(hwnd, msg, wParam, lParam);
        case WM_PAINT:
            PaintWindow(hwnd, *spin, PaintSpin);
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_ENABLE:
            FollowSwitch(spin->state, kSpinDisabled, wParam);
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_SHOWWINDOW:
            FollowSwitch(spin->state, kSpinHidden, wParam);
            return DefWindowProcW(hwnd, msg, wParam, lParam);
        case WM_LBUTTONDOWN:
        // In a class that receives double clicks, the second of two quick clicks comes as this
        // message; treating it as a press makes both clicks step.
        case WM_LBUTTONDBLCLK:
            Press(hwnd, *spin, lParam);
            return 0;
        case WM_MOUSEMOVE:
            TrackPointer(hwnd, *spin, lParam);
            return 0;
        case WM_TIMER:
            Tick(hwnd, *spin, static_cast<UINT_PTR>(wParam));
            return 0;
        case WM_LBUTTONUP:
        // Several of these can arrive for one press; Release does nothing once the pressed bits
        // are clear.
        case WM_CAPTURECHANGED:
        case WM_CANCELMODE:
            Release(hwnd, *spin);
            return 0;
        default:
            return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

}  // namespace controls
