// How the spin control looks: a framed face split into two raised arrow buttons.
#pragma once

#include "controls/spin_control.h"
#include "platform/gdi.h"

namespace controls {

// The half of the client area a press lands in: the first (upper or left) half
// includes the middle line.
RECT SpinHalf(const RECT& client, bool vertical, bool first);

// Paints the whole control into `dc` from its state; every pen and brush is made for
// this paint and deleted after it.
void PaintSpin(HDC dc, const RECT& client, const SpinState& spin);

}  // namespace controls
