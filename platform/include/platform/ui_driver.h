// Driving the window system without a person: the virtual clock, input injected as
// a mouse and keyboard would produce it, the answer policy and record of message
// boxes, and the idle handler that modal loops call when they have nothing to do.
// These are helpers of this platform for the host and the tests; the module never
// calls them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/window.h"

namespace ppdui::ui {

// The machine clock of the window system (timers, message times, double clicks).
// In virtual mode it moves only when AdvanceClock is called.
void UseVirtualClock(bool on);
bool VirtualClock();
std::uint64_t ClockNow();
// Advances the virtual clock by `ms`, stopping at every timer that falls due on the
// way and dispatching this thread's messages there, so that a 50 ms timer fires
// twenty times in a second.
void AdvanceClock(unsigned ms);

// Dispatches every message pending on this thread (posted, input, paint, due
// timers), passing each through IsDialogMessageW of its dialog as a modeless
// dialog's loop does. Returns the number of messages dispatched.
int PumpMessages();

// Called by every message loop of this thread (modal dialogs, message boxes,
// property sheets) when its queue is empty. It returns true when it did something
// (injected input, advanced the clock, ended a dialog). Null removes it.
using IdleHandler = std::function<bool()>;
void SetIdleHandler(IdleHandler handler);

// Mouse input at a screen point: buttons 0 left, 1 right, 2 middle.
void MouseMove(POINT screen);
void MouseButton(int button, bool down, POINT screen);
// The wheel turned by `delta` (WHEEL_DELTA a notch, positive away from the user)
// with the pointer at a screen point; it goes to the focus window.
void MouseWheel(int delta, POINT screen);
// Keyboard input by virtual key; character input types a character as a key press
// would (with Shift for capitals).
void Key(int virtualKey, bool down);
void TypeChar(WCHAR c);
// Convenience: press and release at a point of a window's client area.
void Click(HWND hwnd, POINT client, int button = 0);
void DoubleClick(HWND hwnd, POINT client);
void PressKey(int virtualKey, bool shift = false, bool control = false, bool alt = false);
void TypeText(const std::u16string& text);
// Releases every key and button held by injected input.
void ResetInput();

// Whether an owner-drawn button was last drawn by its owner for a focus or selection
// change (not as the whole item), so a full repaint may show it otherwise.
bool OwnerDrawnForChange(HWND button);

// Message boxes: every one shown is recorded. Each box takes the next queued
// answer (a button identifier such as IDOK); with none queued it takes its default
// button.
struct MessageBoxRecord {
    std::u16string caption;
    std::u16string text;
    UINT type;
    int answer;
};
void QueueMessageBoxAnswer(int buttonId);
// Queued as an answer: the box takes none and stays up until something ends it.
constexpr int kHoldMessageBox = -1;
// With `wait` set, a box with no answer queued stays up (until something ends it)
// instead of taking its default button.
void SetUnansweredMessageBoxesWait(bool wait);
std::vector<MessageBoxRecord> MessageBoxes();
void ClearMessageBoxes();

}  // namespace ppdui::ui
