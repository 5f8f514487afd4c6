// A parent window that records what the custom controls tell it, on the virtual
// clock, with the module's control classes registered once for the program.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/ui_driver.h"
#include "platform/window.h"
#include "temp_root.h"

namespace controls_test {

struct Event {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    std::uint64_t time;
    HWND focus;  // the focus when it was recorded
};

// Everything the parent received (scroll and command messages) and what logging
// subclasses of children recorded, in one order.
std::vector<Event>& Events();
void Record(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

class ControlsTest : public testing_support::TempRootTest {
  protected:
    void SetUp() override;
    void TearDown() override;
    // A shown top-level parent at (100, 100), 300 x 200.
    HWND Parent();
    HWND Child(HWND parent, const char16_t* cls, const char16_t* text, DWORD style, int id, RECT r);
    // The scroll messages the parent received, in order.
    std::vector<Event> Scrolls() const;

  private:
    std::vector<HWND> windows_;
};

// A point of a window's client area on the screen.
POINT ScreenPoint(HWND hwnd, int x, int y);

}  // namespace controls_test
