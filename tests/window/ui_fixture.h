// Shared pieces of the window-system tests: a fixture that starts each test with a
// virtual clock, no input held and no recorded message boxes, and a window class
// whose procedure logs the messages it receives.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/ui_driver.h"
#include "platform/window.h"
#include "temp_root.h"

namespace uitest {

struct Logged {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// Messages received by windows of the "LogWindow" class (and by LogProc callers).
std::vector<Logged>& Log();
LRESULT CALLBACK LogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Registers "LogWindow" (double clicks) once.
void RegisterLogClass();
// The messages of one window, in order, limited to `only` when given.
std::vector<UINT> MessagesOf(HWND hwnd, const std::vector<UINT>& only = {});
// WM_COMMAND notification codes received from the control `id`.
std::vector<WORD> CommandsFrom(int id);

// Each test has a machine root of its own (top-level windows are announced in its store).
class UiTest : public testing_support::TempRootTest {
  protected:
    void SetUp() override;
    void TearDown() override;
    // A top-level logging window at (100, 100), 300 x 200, shown and active.
    HWND TopWindow();
    // A control of a class inside `parent`.
    HWND Control(HWND parent, const char16_t* cls, const char16_t* text, DWORD style, int id,
                 RECT r = {10, 10, 110, 34});
    std::vector<HWND> created_;
};

}  // namespace uitest
