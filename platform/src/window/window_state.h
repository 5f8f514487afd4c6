// The window manager's own records: classes, windows and the per-thread queue state.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/window.h"

namespace platform::window {

struct WindowClass {
    std::u16string name;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int wndExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    std::vector<BYTE> classExtra;
    bool system = false;
    int windows = 0;
};

struct Window {
    HWND handle = nullptr;
    std::shared_ptr<WindowClass> cls;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = nullptr;  // null for a top-level window
    HWND owner = nullptr;
    std::vector<HWND> children;  // in z-order: the first is on top
    std::u16string text;
    RECT rect{};  // window rectangle in the parent's client coordinates (screen for top level)
    UINT_PTR id = 0;
    HINSTANCE instance = nullptr;
    LONG_PTR userData = 0;
    std::vector<BYTE> extra;
    std::map<std::u16string, HANDLE> props;
    std::thread::id thread;
    bool created = false;        // WM_NCCREATE answered
    bool destroying = false;     // WM_DESTROY sent
    bool announced = false;      // a top-level window other programs can find
    bool ownScrollBars = false;  // WS_VSCROLL/WS_HSCROLL are for a part of its own (combo box)
    bool updatePending = false;
    bool erasePending = false;
    RECT update{};
    // The window whose painting asked this one to paint again, over it: this one's
    // paint does not in turn make that one paint again.
    HWND paintsOver = nullptr;
    // Private state of the class that owns the window (a control) and of the dialog
    // manager (when the window is a dialog).
    std::shared_ptr<void> controlData;
    std::shared_ptr<void> dialogData;
};

// The process's windows and classes. Callers must not keep a Window* across a
// message call: the window may be destroyed meanwhile.
std::recursive_mutex& Lock();
Window* Find(HWND hwnd);
// Finds the window or sets ERROR_INVALID_WINDOW_HANDLE.
Window* Check(HWND hwnd);
std::vector<HWND>& TopLevel();  // z-order: first is on top
std::shared_ptr<WindowClass> FindClass(std::u16string_view name, HINSTANCE instance);
std::shared_ptr<WindowClass> FindClassAtom(ATOM atom);
std::vector<HWND> AllWindows();

// Non-client insets (left, top, right, bottom) for a window's styles.
RECT FrameInsets(DWORD style, DWORD exStyle);
// The styles that shape a window's frame (its scroll-bar styles left out when they
// belong to a part of its own).
DWORD FrameStyle(const Window& w);
// Marks a window whose scroll-bar styles are for a part of its own (not its frame).
void SetOwnScrollBars(HWND hwnd);
bool HasFrameScrollBars(HWND hwnd);

// Top-level windows of classes a program registered are announced in the machine
// store while they exist, so that FindWindowW of other programs finds them.
void AnnounceWindow(HWND hwnd);
void RetitleWindow(HWND hwnd);
void WithdrawWindow(HWND hwnd);
// Client rectangle in the window's own client coordinates, and its origin on screen.
RECT ClientRectOf(const Window& w);
POINT ClientOrigin(HWND hwnd);
POINT WindowOrigin(HWND hwnd);

// Copies a window's text into a caller's buffer of `size` characters (WM_GETTEXT),
// cut to fit and terminated; returns the characters copied.
LRESULT CopyText(std::u16string_view text, WPARAM size, LPARAM buffer);

// The key of a name given as a number (MAKEINTRESOURCE: "#12") or as a text
// compared without regard to case (the folded text): window properties, dialog
// templates.
std::u16string NameKey(LPCWSTR name);

// Calls a window's procedure directly (the send path).
LRESULT Send(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// A destroyed window leaves the timers, focus, capture and activation.
void ForgetWindow(HWND hwnd);
void ForgetTimers(HWND hwnd);
void ForgetInput(HWND hwnd);

// The machine clock: real milliseconds, or the virtual clock when tests set it.
std::uint64_t Now();

// Queue access for input routing: at the end of the queue, or next (a translated
// character). NoteRetrieved updates the key state as input leaves the queue.
void PostInput(const MSG& msg);
// A top-level window was shown, hidden, moved or raised: the window now under the
// pointer hears it again, as if the pointer had moved, once this thread's input is
// taken (before painting and timers).
void NoteMouseMoveDue();
void PostInputFront(const MSG& msg);
void NoteRetrieved(const MSG& msg);
// Whether the window and all its ancestors are visible.
bool ReallyVisible(HWND hwnd);
// The visible windows of a top-level window's tree in the order a full repaint paints
// them: each window before its children, the children from the bottom of the z-order
// up (what lies higher is painted over what lies lower).
std::vector<HWND> PaintOrder(HWND top);

// The close box of a window with a caption and a system menu, in the window's own
// coordinates (empty when it has none).
RECT CloseBox(HWND hwnd);
// The left button pressed on a window's frame: the caption moves a top-level window,
// the close box closes it when the button is released on it.
LRESULT NonClientButtonDown(HWND hwnd, WPARAM hit, POINT screen);
// Moves the window with the mouse while the button is held, from the screen point
// where it was pressed.
void MoveByMouse(HWND hwnd, POINT start);

// The visible, enabled window highest in the z-order that the top-level window of
// `hwnd` owns (directly or through its owned windows): the dialog that keeps a
// disabled owner waiting. Null when there is none.
HWND EnabledOwnedPopup(HWND hwnd);

// Gives this thread its queue (done by every call that creates or waits).
void RegisterThread();

// Registers the system classes of the controls and dialogs once per process.
void EnsureSystemClasses();

}  // namespace platform::window
