// The paint check of scripts: what every shown window presents as last painted must
// equal a full repaint of it, so a change that leaves something unpainted shows.
#pragma once

#include <string>

namespace host {

// Runs the pending paint cycle, then compares each visible top-level window as
// painted with a full repaint of it. Empty when they agree, else which window and how
// many pixels differ where. The windows are left fully repainted.
std::string CheckPaint();

}  // namespace host
