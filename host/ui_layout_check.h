// The layout check of the line scripts: every visible control lies inside its
// parent's client area, and every visible top-level window lies on the screen.
#pragma once

#include <string>

namespace host {

// What lies outside its place now, one line each ("" when everything fits):
// the window's class, id and text with its rectangle and the area it overruns.
std::string CheckLayout();

}  // namespace host
