// The machine's built-in forms: the platform's standard paper names and sizes.
#pragma once

#include <span>

#include "platform/types.h"

namespace platform::spooler {

struct BuiltinForm {
    SHORT paper;  // the DMPAPER_ code the form answers to
    const char16_t* name;
    LONG width;   // micrometres
    LONG height;  // micrometres
};

std::span<const BuiltinForm> BuiltinForms();

}  // namespace platform::spooler
