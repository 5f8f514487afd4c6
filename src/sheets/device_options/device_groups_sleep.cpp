// The Sleep Time group: the sleep mode radios and the manual timer's box and spin
// within the description's range.
#include <string>

#include "basics/resource_texts.h"
#include "controls/spin_control.h"
#include "description/packed_description.h"
#include "platform/controls.h"
#include "resource_ids.h"
#include "sheets/device_options/device_options_parts.h"
#include "sheets/device_options/device_rules.h"

using namespace core;

namespace sheets::device {
namespace {

// Runs the sleep mode radios and keeps the manual timer's box, its spin and the stored sleepTime
// equal. FillSleepGroup must come first: it records the radios' original positions and stores the
// allowed range in the context, and the later handlers depend on both. Typing arrives through
// SleepCommand and spinning through SleepSpun; both bring the value into range, store it and mark
// a change only if it differs from the old one. The box's modify flag separates the user's typing
// from text set by the program.
constexpr int kTimerChars = 3;
constexpr int kSleepRadios = 4;
constexpr int kMovedRadios = 3;  // 318-320: the first two move down when "Off" is hidden

// GetWindowRect answers in screen coordinates, while MoveWindow expects a child's position in the
// parent's client area, hence the conversion.
POINT Corner(HWND page, HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    POINT p{r.left, r.top};
    ScreenToClient(page, &p);
    return p;
}

void MoveTo(HWND page, HWND control, LONG top) {
    RECT r{};
    GetWindowRect(control, &r);
    const POINT at = Corner(page, control);
    MoveWindow(control, at.x, top, r.right - r.left, r.bottom - r.top, TRUE);
}

void ShowTime(HWND page, WORD minutes) {
    HWND box = GetDlgItem(page, ids::kSleepTimerEdit);
    SetDlgItemInt(page, ids::kSleepTimerEdit, minutes, FALSE);
    // TimerTyped takes this flag as the sign of typing, so it is cleared after each text set here.
    SendMessageW(box, EM_SETMODIFY, FALSE, 0);
}

// The order minimum, maximum, standard must match the way FillSleepGroup stores the three values.
SleepRange RangeOf(const UiContext& c) {
    SleepRange range;
    range.minimum = c.sleepRange[0];
    range.maximum = c.sleepRange[1];
    range.standard = c.sleepRange[2];
    return range;
}

// Sets all four radios, so the previous mode is cleared too. A mode outside 0 to 3 leaves none
// checked.
void CheckMode(HWND page, int mode) {
    for (int i = 0; i < kSleepRadios; ++i)
        CheckDlgButton(page, ids::kSleepAutoRadio + i, i == mode ? BST_CHECKED : BST_UNCHECKED);
}

// A number typed into the timer box: the bound when outside the range, with the
// range message; an empty or non-numeric text is left alone.
void TimerTyped(HWND page, UiContext& c) {
    HWND box = GetDlgItem(page, ids::kSleepTimerEdit);
    // Only typing counts: a text set by the program at most selects the box's text.
    if (!SendMessageW(box, EM_GETMODIFY, 0, 0)) {
        if (GetFocus() == box) SendMessageW(box, EM_SETSEL, 0, -1);
        return;
    }
    BOOL number = FALSE;
    const UINT typed = GetDlgItemInt(page, ids::kSleepTimerEdit, &number, FALSE);
    if (!number) return;
    const long kept = WithinSleepRange(static_cast<long>(typed), RangeOf(c));
    // Compared before the field is overwritten; afterwards the old value would be gone.
    const bool changed = c.settings.priv.sleepTime != kept;
    c.settings.priv.sleepTime = static_cast<WORD>(kept);
    SendDlgItemMessageW(page, ids::kSleepTimerSpin, controls::kSpinSetPosition,
                        static_cast<WPARAM>(kept), 0);
    // With a maximum of 240, a typed 300 is kept as 240. The two differ, so the box is rewritten
    // and the message shown; a typed 100 skips this block.
    if (kept != static_cast<long>(typed)) {
        ShowTime(page, static_cast<WORD>(kept));
        // Keeps Undo from bringing the refused number back.
        SendMessageW(box, EM_EMPTYUNDOBUFFER, 0, 0);
        const std::u16string text = basics::LoadResourceText(ids::IDS_RANGE_MESSAGE);
        const std::u16string caption = basics::LoadResourceText(ids::IDS_ERROR);
        MessageBoxW(page, text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
        SetFocus(box);
    }
    if (changed) MarkChanged(page);
}

}  // namespace

void FillSleepGroup(HWND page, UiContext& c) {
    // The positions are measured once, before PlaceSleepRadios moves anything. Measuring again
    // later could record moved positions as the originals. A first entry of 0 means not yet
    // measured.
    if (!c.sleepRadioTops[0])
        for (int i = 0; i < kMovedRadios; ++i)
            c.sleepRadioTops[i] = Corner(page, GetDlgItem(page, ids::kSleepAutoRadio + i)).y;
    const SleepRange range = ReadSleepRange(
        c.description ? description::Text(c.description, c.description->sleepModeList) : nullptr);
    c.sleepRange[0] = range.minimum;
    c.sleepRange[1] = range.maximum;
    c.sleepRange[2] = range.standard;
    const auto& p = c.settings.priv;
    CheckMode(page, p.sleepMode);
    HWND spin = GetDlgItem(page, ids::kSleepTimerSpin);
    // The minimum goes in the low word and the maximum in the high word.
    SendMessageW(spin, controls::kSpinSetRange, 0, MAKELPARAM(range.minimum, range.maximum));
    SendMessageW(spin, controls::kSpinSetPosition, p.sleepTime, 0);
    SendDlgItemMessageW(page, ids::kSleepTimerEdit, EM_LIMITTEXT, kTimerChars, 0);
    ShowTime(page, p.sleepTime);
}

// With recorded tops of 40, 60 and 80, the first two radios stand at 40 and 60 while "Off" shows.
// When it is hidden they move to 60 and 80, closing the gap it leaves. Starting from the recorded
// tops makes repeated calls harmless.
void PlaceSleepRadios(HWND page, const UiContext& c) {
    if (!c.sleepRadioTops[0]) return;
    const bool off = SleepOffShown(c);
    MoveTo(page, GetDlgItem(page, ids::kSleepAutoRadio), c.sleepRadioTops[off ? 0 : 1]);
    MoveTo(page, GetDlgItem(page, ids::kSleepDefaultRadio), c.sleepRadioTops[off ? 1 : 2]);
}

bool SleepCommand(HWND page, UiContext& c, WORD id, WORD code) {
    switch (id) {
        case ids::kSleepAutoRadio:
        case ids::kSleepDefaultRadio:
        case ids::kSleepOffRadio:
        case ids::kSleepManualRadio:
            // The mode is the radio's distance from the first one, so the ids must stay
            // consecutive. Clicking the current mode again marks no change.
            if (code == BN_CLICKED && c.settings.priv.sleepMode != id - ids::kSleepAutoRadio) {
                c.settings.priv.sleepMode = static_cast<WORD>(id - ids::kSleepAutoRadio);
                EnableDeviceGroup(page, kSleepTimeItem, c);
                MarkChanged(page);
            }
            return true;
        case ids::kSleepTimerEdit:
            if (code == EN_CHANGE) TimerTyped(page, c);
            return true;
        default:
            return false;
    }
}

bool SleepSpun(HWND page, UiContext& c, HWND spin) {
    if (!spin || spin != GetDlgItem(page, ids::kSleepTimerSpin)) return false;
    // The cast keeps the low word as a signed number, so a negative position stays negative until
    // it is brought into range.
    long position = static_cast<SHORT>(SendMessageW(spin, controls::kSpinGetPosition, 0, 0));
    position = WithinSleepRange(position, RangeOf(c));
    const bool changed = c.settings.priv.sleepTime != position;
    c.settings.priv.sleepTime = static_cast<WORD>(position);
    ShowTime(page, static_cast<WORD>(position));
    SetFocus(GetDlgItem(page, ids::kSleepTimerEdit));
    if (changed) MarkChanged(page);
    return true;
}

}  // namespace sheets::device
