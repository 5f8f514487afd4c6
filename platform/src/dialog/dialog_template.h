// Reading a binary dialog template (classic or extended form) into a description.
#pragma once

#include <cstddef>
#include <optional>

#include "platform/dialog_source.h"

namespace platform::dialog {

// Reads at most `size` bytes. Checks every length; returns nothing for a damaged
// template. Class names given by atom come back as the predefined class names.
std::optional<ppdui::ui::DialogSource> ReadTemplate(const void* data, std::size_t size);

}  // namespace platform::dialog
