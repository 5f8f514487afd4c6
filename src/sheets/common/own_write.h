// Marks a control while the page itself writes its text, so that the change
// notification the write sends is not taken for the user's typing. The mark is a
// property of the control's window: it needs no state outside the window (the module
// keeps no thread-local data, so that loading and unloading it leaves nothing behind).
#pragma once

#include "platform/window.h"

namespace sheets {

class OwnWrite {
  public:
    explicit OwnWrite(HWND control);
    ~OwnWrite();
    OwnWrite(const OwnWrite&) = delete;
    OwnWrite& operator=(const OwnWrite&) = delete;

    // True while the page writes `control`.
    static bool Active(HWND control);

  private:
    HWND control_;
};

}  // namespace sheets
