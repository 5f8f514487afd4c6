// What the display tests share: an X server of the test's own, the host started on
// it with its output on a pipe, and the X server's pointer.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/image.h"

namespace display_tests {

// An Xvfb server on a display it picks itself (so that servers started at the same
// moment never collide), stopped when the object goes.
class XServer {
  public:
    XServer() = default;
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    // True once the server accepts connections. False when it did not come up; then
    // `output()` holds why and what the server printed, for the test's failure.
    bool Start();
    // Starts a window manager (openbox) on the server and waits until it manages the
    // screen. False when it cannot be started or does not come up; then `output()`
    // says why.
    bool StartWindowManager();
    const std::string& name() const { return name_; }
    const std::string& output() const { return output_; }
    ~XServer();

  private:
    std::string name_, output_;
    std::filesystem::path folder_;  // the server's log, a folder of this server's own
    pid_t pid_ = 0;
    pid_t managerPid_ = 0;
};

// The host running on the display with `args`; its standard output is read from
// `out`.
struct ShownHost {
    pid_t pid = 0;
    int out = -1;
    // The next JSON document the host prints (a dump), discarded when none came.
    nlohmann::json NextDump();
    // The first one, read before any other.
    nlohmann::json FirstDump() { return NextDump(); }
    // Reads the rest of the output and waits for the host; its exit code, -1 when it
    // did not exit normally.
    int Finish();
    // The output read past the last dump (all of it after `Finish`).
    const std::string& rest() const { return read_; }

  private:
    std::string read_;  // output read past the last dump
};
ShownHost StartHost(const XServer& server, const std::filesystem::path& root,
                    const std::vector<std::string>& args);

// Shows this process's windows on the server (DISPLAY set to it); the leak checker
// looks away while the display's libraries start, as they keep what they allocate.
bool ShowOn(const XServer& server, std::string* error);

// Whether a top-level window is mapped on the display and drawn once (the server's
// root is black, the program's windows are not).
bool WindowShown(Display* display);
// Waits until one is; false after a generous deadline.
bool WaitForWindow(Display* display);
// Waits until no top-level window is mapped on the display any more.
bool WaitForNoWindow(Display* display);
// What the X server shows of the first viewable top-level window; false when none.
bool GrabShownWindow(Display* display, ppdui::Image& image);
// The screen's pixels in a rectangle, as the X server holds them.
bool GrabScreen(Display* display, const RECT& r, ppdui::Image& image);
// How many pixels of two pictures differ; -1 when their sizes do.
int DifferingPixels(const ppdui::Image& a, const ppdui::Image& b);
// Where a window lies on the screen; false when it is not viewable.
bool PlaceOf(Display* display, Window window, RECT* placed);
// The window (at any depth) whose title is `title`, or 0.
Window FindWindowNamed(Display* display, Window under, const std::string& title);
// The pointer moved to a point of the screen.
void MovePointer(Display* display, int x, int y);
// A button pressed or let go where the pointer is: the left one, or 4 and 5 (the
// wheel turned a notch up and down).
void PressButton(Display* display, bool down, unsigned button = 1);
// A key pressed and let go.
void TypeKey(Display* display, KeySym key);
// Waits until the display shows the window of that title, drawn, with its place known
// (given in `placed` when asked); 0 after a generous deadline.
Window WaitForWindowNamed(Display* display, const std::string& title, RECT* placed = nullptr);
// A left click at a point of the screen.
void ClickAt(Display* display, int x, int y);

}  // namespace display_tests
