// The Advanced page's configuration in the page configuration file of the driver
// folder: the order of the icon bar and of the device-function list.
#pragma once

#include <string>

#include "core/ui_context.h"

namespace sheets {

// A numbered order of a section: "NUM" entries in 1..`most`, keys "0".."NUM-1" each
// holding an entry. False, with `entries` untouched, when "NUM" is missing or out of
// range or any key is missing.
bool ReadNumberedOrder(const std::u16string& file, const std::u16string& section, int most,
                       WORD* entries, WORD& count);

// The icon bar in the standard order: six icons, kind i on icon i, the first current.
void ResetIconBar(core::UiContext& context);
// The icon bar: the standard order unless section "ICONDLG" of `file` gives a
// complete one. currentIcon goes back to the first icon.
void ReadIconBar(core::UiContext& context, const std::u16string& file);

// The device-function list: the built-in order unless section "DEVICEDLG" of `file`
// gives one; without the TrueType entry on a double-byte language.
void ReadDeviceFunctions(core::UiContext& context, const std::u16string& file);

// The page configuration file: "KP735def.dat" in the driver folder's subfolder "3".
std::u16string PageConfigurationFile();

}  // namespace sheets
