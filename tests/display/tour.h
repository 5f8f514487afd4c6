// The tour of the demo printer's document sheet on a real display, by the X
// server's pointer only: every page and Advanced icon, each dialog the pages offer
// opened, one of its own controls used (a drop-down list where it has one) and
// closed, the message boxes they ask answered, a list turned by the wheel, the
// window dragged by its caption and closed with its close box. After each step the
// X server's framebuffer must show what a headless run of the same steps gives as
// the full repaint of that state (every window of the host, owner-drawn buttons last
// drawn for a focus change left out). Used by the display test and by the
// click-to-settle bench.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "x_server.h"

namespace display_tests {

struct TourStep {
    enum Kind {
        Look,            // nothing clicked: the sheet as it opens
        Tab,             // the sheet's tab of this text
        Click,           // the middle of a control of the window in front
        OpensBox,        // the same, and the message box it opens stays up
        Button,          // OK (1) or Cancel (2) of the dialog or message box in front
        ButtonOpensBox,  // the same, and the message box it opens stays up
        Drop,            // a combo box's field: its list drops
        ComboRow,        // a row of a dropped combo box list
        ComboPick,       // a combo box's row chosen: the list dropped, then the row
        ListRow,         // a row of a list box
        Wheel,           // the wheel turned over a list: `row` notches (up when positive)
    };
    Kind kind;
    int id = 0;        // the control or the button
    int row = 0;       // the row of a *Row step
    std::string text;  // the tab's text, or what the step is
};

// The steps of the tour.
const std::vector<TourStep>& TourSteps();

// The headless script lines of a step (each followed by the tour's own dump and
// snapshot lines when the tour runs).
std::vector<std::string> HeadlessLines(const TourStep& step);

struct TourTiming {
    std::string step;
    // From the event the step's control acts on (the press for tabs and lists, the
    // release for buttons) to the first grab equal to the repaint.
    double settleMs;
};

struct TourResult {
    std::string failure;  // empty when every step showed what the repaint shows
    std::vector<TourTiming> timings;
};

// Runs the tour on `server` against `root` (which holds the printer "Demo"); the
// headless pictures and, for a failed step, the display's are written into `root`.
TourResult RunTour(const XServer& server, const std::filesystem::path& root);

}  // namespace display_tests
