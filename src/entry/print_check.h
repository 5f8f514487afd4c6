// The print-time check: whether a queued job's settings can be printed with the
// printer as it is set up, with a message for the user when they cannot.
#pragma once

#include <initializer_list>

#include "platform/printer_driver_ui.h"
#include "settings/driver_devmode.h"

namespace entry {

// One argument of FormatMessageText: a number or a text.
struct MessageArgument {
    MessageArgument(long n) : number(n) {}
    MessageArgument(const WCHAR* t) : text(t) {}
    long number = 0;
    const WCHAR* text = nullptr;
};

// Copies format into buffer, replacing "%!" by the module's string numbered by the
// next argument, "%s" by its text, "%c" by it as a character, "%d", "%u", "%x" and
// "%X" by it as a number, and "%" before any other character by that character.
// At most capacity - 1 characters are stored and the text is terminated; needed
// receives the whole length plus one. Returns the characters stored.
int FormatMessageText(HINSTANCE module, WCHAR* buffer, DWORD capacity, DWORD* needed,
                      const WCHAR* format, std::initializer_list<MessageArgument> arguments);

// The print-time check of the query; FALSE with a message in its buffer when the
// job cannot be printed.
BOOL QueryPrint(DEVQUERYPRINT_INFO& query);

}  // namespace entry
