// The platform's own window classes (controls, dialogs) announce themselves here and
// are registered as global classes the first time any class is looked up.
#pragma once

#include "platform/window.h"

namespace platform::window {

struct SystemClass {
    const char16_t* name;
    WNDPROC proc;
    UINT style;
    int wndExtra;
    LPCWSTR cursor;     // system cursor resource
    HBRUSH background;  // a colour index + 1, or null
};

struct RegisterSystemClass {
    explicit RegisterSystemClass(const SystemClass& c);
};

}  // namespace platform::window
