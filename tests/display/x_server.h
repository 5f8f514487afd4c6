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

// An Xvfb server, stopped when the object goes.
class XServer {
  public:
    bool Start();
    const std::string& name() const { return name_; }
    ~XServer();

  private:
    std::string name_;
    pid_t pid_ = 0;
};

// The host running on the display with `args`; its standard output is read from
// `out`.
struct ShownHost {
    pid_t pid = 0;
    int out = -1;
    // The first JSON document the host prints (a dump), discarded when none came.
    nlohmann::json FirstDump();
    // Reads the rest of the output and waits for the host; its exit code, -1 when it
    // did not exit normally.
    int Finish();
};
ShownHost StartHost(const XServer& server, const std::filesystem::path& root,
                    const std::vector<std::string>& args);

// Waits until a top-level window is mapped on the display (and drawn once).
bool WaitForWindow(Display* display);
// What the X server shows of the first viewable top-level window; false when none.
bool GrabShownWindow(Display* display, ppdui::Image& image);
// A left click at a point of the screen.
void ClickAt(Display* display, int x, int y);

}  // namespace display_tests
