// The line script that drives windows as a person would: every line acts on the
// window in front (a modal dialog or message box first, else a property sheet's
// current page, else the script's home window). Lines run whenever the window
// system goes idle, so they also run inside modal loops.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/window.h"

namespace host {

struct ScriptOptions {
    HWND home = nullptr;       // the window the script starts on; never cancelled by it
    bool json = false;         // dumps as JSON (else one text line a control)
    bool realTime = false;     // on the display: waits take real time, a person may answer
    bool checkLayout = false;  // after each line: CheckLayout (ui_layout_check.h) or fail
    bool checkPaint = false;   // after each line the windows as painted equal a full repaint
    // Where each dump goes; by default it is printed at once.
    std::function<void(const nlohmann::ordered_json&)> onDump;
};

// The help text of the script lines, for the commands that take a script: one line
// or more for each verb the lines know.
std::string ScriptLinesHelp();

// The lines of a script file; throws UsageError when it cannot be read.
std::vector<std::string> ReadScript(const std::string& path);

// Runs `lines` as the window system goes idle, calling `body` meanwhile: it opens
// and runs the windows (a modal sheet's loop runs the lines by itself; for a
// modeless window it calls `step`, which runs the next line and says whether there
// was one, and pumps the messages). A window the
// script leaves open in front of the home window is cancelled when no person is
// there. Returns the failure ("line N: ...") or an empty text.
std::string RunScript(std::vector<std::string> lines, const ScriptOptions& options,
                      const std::function<void(const std::function<bool()>& step)>& body);

// Dumps the controls of a window (hidden ones included) with the origin of its
// client area on the screen.
nlohmann::ordered_json DumpWindow(HWND window);

// The window the script's lines act on now.
HWND ForegroundTarget(HWND home);

}  // namespace host
